/*
 * Rebuilds the four season sum tables from the three performance tables in one run. The rows go
 * from the tables into vectors, through `categorySums` and `allDistances` into `SumRows`, and back
 * through `writeFlags` and `writeSums`. Transactions on all seven tables are open before the first
 * read, because that read can already delete rows.
 */
#include "season_sums.h"

#include "all_distances.h"
#include "category_sums.h"
#include "league_tables.h"
#include "sum_rows.h"

#include "store/bound_table.h"
#include "store/table.h"

#include <array>
#include <optional>

namespace league {

namespace {

constexpr std::size_t sumTables = 4;   // Short, Middle, Long, All

// Index 3 lies past the three categories and so names the All Distances table.
const char* sumTableName(std::size_t i)
{
    return i < allCategories.size() ? tablesOf(allCategories[i]).sumTable : allSumTable;
}

// Writes the flags the arbitration changed, each row found by its key.
void writeFlags(store::Table& table, const std::vector<Performance>& rows)
{
    table.setIndexName("");
    for (const Performance& p : rows) {
        if (p.flag == p.storedFlag)
            continue;
        // A row whose key is not found is passed over without an error.
        if (!table.findKey({p.ring.letters, p.ring.year, p.ring.ringNo, p.race}))
            continue;
        table.edit();
        // `noFlag` goes out as an empty string, which `takePerformances` reads back as `noFlag`. A
        // string built from the character itself would have length 1.
        table.setString("Flag", p.flag == noFlag ? std::string() : std::string(1, p.flag));
        table.post();
    }
}

}

void rebuildSeasonSums(const std::string& database)
{
    std::array<store::Table, 3> performances;
    std::array<store::Table, sumTables> sums;
    for (Category c : allCategories)
        store::openBound(performances[static_cast<std::size_t>(c)], database, tablesOf(c).table, tablesOf(c).birdIndex);
    for (std::size_t i = 0; i < sums.size(); ++i)
        store::openBound(sums[i], database, sumTableName(i));

    // Declared after the tables, so they roll back before the tables close.
    std::array<std::optional<store::Transaction>, 3> performanceUnits;
    std::array<std::optional<store::Transaction>, sumTables> sumUnits;
    for (std::size_t i = 0; i < performances.size(); ++i)
        performanceUnits[i].emplace(performances[i]);
    for (std::size_t i = 0; i < sums.size(); ++i)
        sumUnits[i].emplace(sums[i]);

    CategoryPerformances rows{takePerformances(performances[0]), takePerformances(performances[1]),
                              takePerformances(performances[2])};
    const std::array<SumRows, 3> categories{categorySums(rows.shortRows, tablesOf(Category::Short).counted),
                                            categorySums(rows.middleRows, tablesOf(Category::Middle).counted),
                                            categorySums(rows.longRows, tablesOf(Category::Long).counted)};
    // Has to come before `writeFlags`, which stores the flags that the sums leave in `rows`.
    const SumRows all = allDistances(rows, categories[1], categories[2]);

    // Only the middle and long tables get flags written back; those stored in the short table stay
    // as they are.
    writeFlags(performances[1], rows.middleRows);
    writeFlags(performances[2], rows.longRows);
    for (std::size_t i = 0; i < sums.size(); ++i) {
        sums[i].emptyTable();
        writeSums(sums[i], i < categories.size() ? categories[i] : all);
    }

    // No unit is committed until every table has been written, so an error in the work above still
    // undoes all of it.
    for (auto& unit : performanceUnits)
        unit->commit();
    for (auto& unit : sumUnits)
        unit->commit();
}

}
