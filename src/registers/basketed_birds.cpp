/*
 * Finds, counts, copies and deletes rows of a member's registered or basketed birds. The walks
 * share one pattern: go to the first row by the leading key fields, then move on while rows still
 * belong to the member, which relies on primary order keeping those rows together. refillWith
 * applies it to the two work tables, replacing their contents in one transaction.
 */
#include "basketed_birds.h"

#include "register_tables.h"
#include "store/bound_table.h"

#include <vector>

namespace registers {

namespace {

// Fields are copied by name, so each of these must exist in both the birds table and the member's
// work table.
const std::vector<std::string> copiedBirdFields = {"RingNo", "Letters", "Year", "MemberName", "Sex", "Colour", "MemNo"};

// On the first row whose leading key fields hold these values; false when none does.
bool firstOf(store::Table& table, const std::vector<store::Value>& key)
{
    table.setIndexName("");
    return table.findKey(key);
}

// The end is tested first, as past the last row there are no values to compare.
bool stillOf(const store::Table& basket, const std::string& race, const std::string& memNo)
{
    return !basket.eof() && basket.asString("RaceName") == race && basket.asString("MemNo") == memNo;
}

// The work table `copies` emptied and given, in one unit, the `fields` of each row
// of `source` from the first of `key` on while `still` holds. Returns the rows copied.
template <class Still>
int refillWith(store::Table& copies, store::Table& source, const std::vector<store::Value>& key, Still still,
               const std::vector<std::string>& fields)
{
    store::Transaction unit(copies);
    copies.emptyTable();
    int copied = 0;
    // When no row has the key, the commit below still runs: the work table ends up empty and 0 is
    // returned.
    if (firstOf(source, key))
        for (; still(); source.next()) {
            copies.append();
            for (const std::string& field : fields)
                copies.setValue(field, source.value(field));
            copies.post();
            ++copied;
        }
    unit.commit();
    return copied;
}

}

bool memberHasBirds(const std::string& database, const std::string& memNo)
{
    store::Table birds(database, birdsTable);
    birds.open();
    return firstOf(birds, {memNo});
}

int fillMemberBirds(const std::string& database, const std::string& memNo)
{
    store::Table birds(database, birdsTable);
    birds.open();
    store::Table copies(database, memberBirdsTable);
    copies.open();
    // The condition captures birds by reference and so sees each new row as refillWith moves the
    // table on.
    return refillWith(copies, birds, {memNo}, [&] { return !birds.eof() && birds.asString("MemNo") == memNo; },
                      copiedBirdFields);
}

void goNearestRing(store::Table& memberBirds, const std::string& ring)
{
    if (!memberBirds.indexName().empty())
        memberBirds.setIndexName("");
    // Only the leading key field is given, so letters and year play no part in the search.
    memberBirds.findNearest({ring});
}

std::optional<BasketBird> birdOf(const store::Table& memberBirds)
{
    if (!memberBirds.hasRow())
        return std::nullopt;
    // The values are held as strings of their own and stay the same when the cursor moves.
    return BasketBird{memberBirds.asString("RingNo"), memberBirds.asString("Letters"), memberBirds.asString("Year"),
                      memberBirds.asString("Sex"), memberBirds.asString("Colour")};
}

std::optional<BasketMember> memberOf(const store::Table& shortList)
{
    if (!shortList.hasRow())
        return std::nullopt;
    return BasketMember{shortList.asString("MemNo"), shortList.asString("MemberName")};
}

void openBasketed(store::Table& basket, const std::string& database, const std::string& race)
{
    store::closeAndUnbind(basket);
    basket.setFilter("RaceName", race);
    store::openBound(basket, database, basketTable);
}

bool goToFirstBasketed(store::Table& basket, const std::string& race, const std::string& memNo)
{
    return firstOf(basket, {race, memNo});
}

int countBasketed(const std::string& database, const std::string& race, const std::string& memNo)
{
    // Counting walks a table object of its own, so a grid's table is not moved.
    store::Table basket(database, basketTable);
    basket.open();
    int count = 0;
    if (firstOf(basket, {race, memNo}))
        for (; stillOf(basket, race, memNo); basket.next())
            ++count;
    return count;
}

int fillBasketList(const std::string& database, const std::string& race, const std::string& memNo)
{
    store::Table basket(database, basketTable);
    basket.open();
    store::Table list(database, basketListTable);
    list.open();
    std::vector<std::string> fields;
    // The list's own definition names the fields, so each of its fields must also exist in the
    // basket table.
    for (const auto& field : list.definition().fields)
        fields.push_back(field.name);
    return refillWith(list, basket, {race, memNo}, [&] { return stillOf(basket, race, memNo); }, fields);
}

std::string basketListTitle(const std::string& database, const std::string& race)
{
    store::Table list(database, basketListTable);
    list.open();
    // The list is filled for one member, so its first row can name them all. An empty list gives "
    // () - " followed by the race.
    list.first();
    const std::string name = list.hasRow() ? list.asString("MemberName") : std::string();
    const std::string memNo = list.hasRow() ? list.asString("MemNo") : std::string();
    return name + " (" + memNo + ") - " + race;
}

// No filter is set on this table object, so the birds of all races go, not just those of the race
// shown.
void clearBasketed(const std::string& database) { store::Table(database, basketTable).emptyTable(); }

std::optional<BasketKey> deleteBasketed(store::Table& basket)
{
    if (!basket.hasRow())
        return std::nullopt;
    // The key is read before the row goes, since afterwards the table no longer stands on it. The
    // caller can compare it with a key it still holds.
    const BasketKey gone = basketKeyOf(basket);
    basket.deleteRow();
    return gone;
}

}
