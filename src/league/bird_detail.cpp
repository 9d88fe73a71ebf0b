/*
 * Refills the work table with one bird's performances. Both fill functions first empty it, then
 * find the bird's first row through the category's bird index and walk on while the ring stays the
 * same. A bird without rows therefore leaves the work table empty rather than showing the previous
 * bird.
 */
#include "bird_detail.h"

#include "cents.h"

#include "store/bound_table.h"
#include "store/table.h"

namespace league {

namespace {

constexpr int perCategory = 2;

// The copied fields besides the ring and the co-efficient.
constexpr const char* copied[] = {"RaceName", "MemberName", "Distance", "ReleaseDate", "BirdSex",
                                  "ClubPosition", "ClubMembers", "ClubPigeons"};

struct BirdRows {
    store::Table table;
    BirdRows(const std::string& database, Category category)
    {
        store::openBound(table, database, tablesOf(category).table, tablesOf(category).birdIndex);
    }
    // The bird's first row: false when it has none.
    bool first(const Ring& bird)
    {
        // The ring found is compared exactly once more, so a hit on a ring written differently
        // counts as none.
        return table.findKey({bird.letters, bird.year, bird.ringNo}) && ringOf(table) == bird;
    }
    // The end is tested first, so the ring is read only from an existing row.
    bool onBird(const Ring& bird) const { return !table.eof() && ringOf(table) == bird; }
};

void openEmptied(store::Table& temp, const std::string& database, const char* index)
{
    store::openBound(temp, database, tempTable, index);
    temp.emptyTable();
}

void copyPerformance(const store::Table& from, store::Table& temp)
{
    temp.append();
    setRing(temp, ringOf(from));
    for (const char* field : copied)
        temp.setValue(field, from.value(field));
    // Rounded here, so an average taken later from the work table is built from the two-decimal
    // values on display, not the stored ones.
    temp.setFloat("ClubEfficient", roundToCents(from.asFloat("ClubEfficient")));
    temp.post();
}

}

void fillCategoryDetail(const std::string& database, Category category, const Ring& bird)
{
    store::Table temp;
    openEmptied(temp, database, "");
    BirdRows rows(database, category);
    if (!rows.first(bird))
        return;
    for (; rows.onBird(bird); rows.table.next())
        copyPerformance(rows.table, temp);
}

void fillAllDistancesDetail(const std::string& database, const Ring& bird)
{
    store::Table temp;
    // The index is needed by the findKey call below, which searches by ring and race name.
    openEmptied(temp, database, tempBirdIndex);
    struct Source {
        Category category;
        const char* passedOver;   // the flag whose rows are not shown
    };
    const Source sources[] = {{Category::Short, "M"}, {Category::Middle, "M"}, {Category::Long, "L"}};
    for (const Source& source : sources) {
        BirdRows rows(database, source.category);
        if (!rows.first(bird))
            continue;
        // Only copied rows count: if the first of three rows is passed over, the second and third
        // are still shown.
        int taken = 0;
        for (; rows.onBird(bird) && taken < perCategory; rows.table.next()) {
            if (rows.table.asString("Flag") == source.passedOver)
                continue;
            // A race shown from an earlier category is the same flight: not again.
            if (temp.findKey({bird.letters, bird.year, bird.ringNo, rows.table.asString("RaceName")}))
                continue;
            copyPerformance(rows.table, temp);
            ++taken;
        }
    }
}

}
