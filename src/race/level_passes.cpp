/*
 * Works on the rows of a race file in place: incomplete rows go, unit totals are collected or
 * summed, totals are written onto the rows, and places, co-efficients and distance categories
 * follow from them. The functions share no state but the tables, so their order matters: both
 * co-efficient passes read the level's members and birds off each row, and those fields must be
 * filled before they run. The sum that sumUnitTotals or writeUnitTotals returns has the form
 * writeLevelTotals and writeProgrammeTotals take. A walk uses a named index where row order
 * affects the result, and the primary order where it does not.
 */
#include "level_passes.h"

#include "catalogue/race_file.h"
#include "failed_to_ring_out.h"
#include "settled_races.h"
#include "staged_row.h"
#include "store/column_walk.h"
#include "store/table.h"

#include <set>

namespace race {

namespace {

bool ringIncomplete(const store::Table& raceFile)
{
    return raceFile.asString("RingNo").empty() || raceFile.asString("Letters").empty()
        || raceFile.asString("Year").empty();
}

// A null count reads as 0, so a row whose totals were never filled in meets neither co-efficient
// rule.
std::int64_t integerOrZero(const store::Table& table, const std::string& field)
{
    return table.isNull(field) ? 0 : table.asInteger(field);
}

Totals rowTotals(const store::Table& raceFile, const std::string& members, const std::string& pigeons)
{
    return {integerOrZero(raceFile, members), integerOrZero(raceFile, pigeons)};
}

// Both minimums are inclusive and both must hold: 8 members with 100 birds meet the level rule, 7
// members with 900 birds do not.
bool meetsRule(CoefficientRule rule, Totals level)
{
    return level.members >= rule.minMembers && level.pigeons >= rule.minPigeons;
}

// An absent category is not staged at all; staging an empty text instead would wipe what the field
// holds. At 250 only `CatagoryA` is set, at 700 only `CatagoryB`.
void stageCategories(StagedRow& row, double distance)
{
    const DistanceCategories categories = distanceCategories(distance);
    if (categories.a)
        row.setString("CatagoryA", *categories.a);
    if (categories.b)
        row.setString("CatagoryB", *categories.b);
}

// The race file open in the order of one of its named indexes.
void openOrdered(store::Table& raceFile, const std::string& indexName)
{
    raceFile.setIndexName(indexName);
    raceFile.open();
}

}

// Only a combine counts by federation; a division and a federation count by club, just as a club
// does.
UnitFields unitFields(Level level)
{
    if (level == Level::Combine)
        return {"FedName", "FedMembers", "FedPigeons"};
    return {"ClubName", "ClubMembers", "ClubPigeons"};
}

LevelFieldSet levelFieldSet(Level level)
{
    return {levelField(level, "Members"), levelField(level, "Pigeons"), levelField(level, "Efficient"),
            levelField(level, "Position")};
}

std::vector<UnitTotals> collectUnitTotals(const std::string& database, const std::string& raceName, Level level)
{
    const UnitFields unit = unitFields(level);
    store::Table raceFile(database, raceName);
    openOrdered(raceFile, catalogue::raceIndexNames(raceName).club);

    std::vector<UnitTotals> out;
    store::Transaction tx(raceFile);
    raceFile.first();
    while (!raceFile.eof()) {
        if (ringIncomplete(raceFile)) {
            raceFile.deleteRow();   // moves on to the row that followed
            continue;
        }
        const std::string name = raceFile.asString(unit.name);
        const Totals totals = rowTotals(raceFile, unit.members, unit.pigeons);
        // Only the last entry of the list is compared, which relies on the index keeping a unit's
        // rows together. Rows of one unit with 40, 55 and 0 birds give the totals of the 55 row:
        // the 0 row fails this test and overwrites nothing.
        if (totals.pigeons > 0 && !name.empty()) {
            if (out.empty() || out.back().name != name)
                out.push_back({name, totals});
            else
                out.back().totals = totals;   // the unit's last row decides
        }
        raceFile.next();
    }
    tx.commit();
    return out;
}

Totals sumUnitTotals(const std::string& database, const std::string& raceName, Level level)
{
    const UnitFields unit = unitFields(level);
    store::Table raceFile(database, raceName);
    openOrdered(raceFile, catalogue::raceIndexNames(raceName).club);
    store::Table members(database, "MembersList1");
    members.open();

    Totals out;
    std::set<std::string> counted;
    // A repaired row moves within the unit order, so repairs wait for the walk's end.
    std::vector<store::Bookmark> toRepair;
    store::Transaction tx(raceFile);
    raceFile.first();
    while (!raceFile.eof()) {
        if (ringIncomplete(raceFile)) {
            // The delete already leaves the table on the following row, so a next() here would
            // skip that row unread.
            raceFile.deleteRow();
            continue;
        }
        const std::string name = raceFile.asString(unit.name);
        // The set decides whether a unit was seen, so a name counts once wherever its rows lie.
        // The first row is taken even when its totals are 0, and later rows of the unit add
        // nothing.
        if (name.empty())
            toRepair.push_back(raceFile.bookmark());
        else if (counted.insert(name).second) {
            const Totals totals = rowTotals(raceFile, unit.members, unit.pigeons);
            out.members += totals.members;
            out.pigeons += totals.pigeons;
        }
        raceFile.next();
    }
    for (const store::Bookmark& mark : toRepair) {
        // A row that cannot be found again, or whose member is not registered, is left as it is.
        // The findKey also places `members` on the row whose `OrgName` is read next.
        if (!raceFile.gotoBookmark(mark) || !members.findKey({raceFile.asString("MemNo")}))
            continue;
        const std::string organisation = members.asString("OrgName");
        raceFile.edit();
        raceFile.setString(unit.name, organisation);
        if (level == Level::Combine)
            raceFile.setString("OrgName", organisation);
        raceFile.post();
    }
    tx.commit();
    return out;
}

Totals writeUnitTotals(const std::string& database, const std::string& raceName, Level level,
                       const std::map<std::string, Totals>& units)
{
    const UnitFields unit = unitFields(level);
    store::Table raceFile(database, raceName);
    raceFile.open();   // primary order: the unit fields written are no part of it

    Totals out;
    std::set<std::string> added;
    store::Transaction tx(raceFile);
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        const std::string name = raceFile.asString(unit.name);
        const auto found = units.find(name);
        const Totals totals = found == units.end() ? Totals{} : found->second;
        // The sum follows the rows, not the map: a unit in `units` without a row in the race file
        // adds nothing. With A at 10 members and 80 birds, B at 5 and 40, and rows A, A, B, the
        // result is 15 and 120.
        if (found != units.end() && added.insert(name).second) {
            out.members += totals.members;
            out.pigeons += totals.pigeons;
        }
        StagedRow row(raceFile);
        row.setInteger(unit.members, totals.members);
        row.setInteger(unit.pigeons, totals.pigeons);
        row.post();
    }
    tx.commit();
    return out;
}

void writeLevelTotals(const std::string& database, const std::string& raceName, Level level, Totals totals)
{
    // At a club these are the same two columns that unitFields names, so this write replaces the
    // unit totals there. At the other levels the two pairs are separate.
    const LevelFieldSet fields = levelFieldSet(level);
    store::Table raceFile(database, raceName);
    raceFile.open();
    // Primary order: the totals written are no part of it.
    store::ColumnWalk walk(database, raceName, "", {fields.members, fields.pigeons});

    store::Transaction tx(raceFile);
    // 0 and 1 are positions in the column list given to the walk above, so the list and these
    // numbers must change together.
    for (walk.first(); !walk.eof(); walk.next())
        walk.write({{0, totals.members}, {1, totals.pigeons}});
    tx.commit();
}

bool writeProgrammeTotals(const std::string& database, const std::string& raceName, Totals totals)
{
    store::Table races(database, raceProgrammeTable);
    races.open();
    if (!races.findKey({raceName}))
        return false;
    StagedRow row(races);
    row.setInteger("Members", totals.members);
    row.setInteger("Pigeons", totals.pigeons);
    row.post();
    return true;
}

// Place 3 among 240 birds gives 3 x 1000 / 240 = 12.5. Place 10 among 8000 birds is divided by
// 5000 and gives 2. With the two rules in use, the rule test also rules out a division by 0, since
// both ask for a positive number of birds.
double coefficient(CoefficientRule rule, Totals level, std::int64_t place)
{
    if (!meetsRule(rule, level))
        return 0;
    const std::int64_t birds = level.pigeons > coefficientBirdCap ? coefficientBirdCap : level.pigeons;
    return static_cast<double>(place) * 1000.0 / static_cast<double>(birds);
}

// 350 passes the first two tests: "S" and "M" are set, then replaced by "M" and "L". 700 passes
// only the last, so `a` stays empty.
DistanceCategories distanceCategories(double d)
{
    // Three tests one after the other, a later one overwriting an earlier.
    DistanceCategories out;
    if (d > 100 && d < 401) {
        out.a = "S";
        if (d > 300)
            out.b = "M";
    }
    if (d > 300 && d < 601) {
        out.a = "M";
        out.b = "L";
    }
    if (d > 500)
        out.b = "L";
    return out;
}

PassCount levelCoefficientPass(const std::string& database, const std::string& raceName, Level level,
                               RowsWithoutMember rowsWithoutMember)
{
    const LevelFieldSet fields = levelFieldSet(level);
    store::Table raceFile(database, raceName);
    raceFile.open();
    // These names index the walk's column list below, for reading and writing alike, so both must
    // keep the same order.
    enum Field : std::size_t { Members, Pigeons, MemNo, Letters, Distance, Efficient, Position, Spes, Mark, CatA, CatB };
    // No field written is part of the velocity order, so the walk keeps its place.
    store::ColumnWalk walk(database, raceName, catalogue::raceIndexNames(raceName).velocity,
                           {fields.members, fields.pigeons, "MemNo", "Letters", "Distance", fields.efficient,
                            fields.position, "SpesPosition", "MarLimit", "CatagoryA", "CatagoryB"});
    const auto integerOrZero = [&](std::size_t f) { return walk.isNull(f) ? 0 : walk.asInteger(f); };

    PassCount out;
    // A row that goes takes no place, so the deletes wait for the walk's end.
    std::vector<store::Bookmark> toDelete;
    store::Transaction tx(raceFile);
    for (walk.first(); !walk.eof(); walk.next()) {
        const Totals totals{integerOrZero(Members), integerOrZero(Pigeons)};
        const bool qualifies = meetsRule(levelCoefficientRule, totals);
        // Tested before the ring letters, so a failed row without a member goes too. Leaving the
        // loop here keeps it out of the numbering.
        if (!qualifies && rowsWithoutMember == RowsWithoutMember::Delete && walk.asString(MemNo).empty()) {
            toDelete.push_back(walk.bookmark());
            continue;
        }
        std::vector<std::pair<std::size_t, store::Value>> values;
        std::optional<std::int64_t> place;
        if (!isFailedToRingOut(walk.asString(Letters))) {
            // A row takes its number even when its totals miss the rule; only its co-efficient is
            // then 0. With 10 members and 120 birds, three rows of which the second failed get
            // places 1, none, 2 and co-efficients of about 8.33, 0 and 16.67.
            place = ++out.numbered;
            if (qualifies) {
                const DistanceCategories categories = distanceCategories(walk.asFloat(Distance));
                if (categories.a)
                    values.emplace_back(CatA, *categories.a);
                if (categories.b)
                    values.emplace_back(CatB, *categories.b);
            }
        }
        const store::Value number = place ? store::Value(*place) : store::Value{};
        values.emplace_back(Efficient, place ? coefficient(levelCoefficientRule, totals, *place) : 0.0);
        values.emplace_back(Position, number);
        values.emplace_back(Spes, number);
        values.emplace_back(Mark, std::string("Y"));
        if (walk.write(values))
            ++out.written;
    }
    // The bookmarks come from the walk but are used on `raceFile`, so both must stand for the same
    // race file. A row not found again is not counted as deleted.
    for (const store::Bookmark& mark : toDelete)
        if (raceFile.gotoBookmark(mark)) {
            raceFile.deleteRow();
            ++out.deleted;
        }
    tx.commit();
    return out;
}

PassCount clubCoefficientPass(const std::string& database, const std::string& raceName, Level level)
{
    const LevelFieldSet fields = levelFieldSet(level);
    store::Table raceFile(database, raceName);
    openOrdered(raceFile, catalogue::raceIndexNames(raceName).velocity);

    PassCount out;
    std::map<std::string, std::int64_t> placesInClub;
    store::Transaction tx(raceFile);
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        const Totals totals = rowTotals(raceFile, fields.members, fields.pigeons);
        StagedRow row(raceFile);
        double value = 0;
        if (!isFailedToRingOut(raceFile.asString("Letters"))) {
            // One velocity walk numbers all clubs at once, with a counter per club name that
            // starts at 0. Rows of clubs A, B, A get h 1, 1, 2; with 30 members and 400 birds on
            // each row that gives 2.5, 2.5 and 5. Rows with an empty club name share one counter.
            const std::int64_t h = ++placesInClub[raceFile.asString("ClubName")];
            ++out.numbered;
            value = coefficient(clubCoefficientRule, totals, h);
            if (meetsRule(clubCoefficientRule, totals))
                stageCategories(row, raceFile.asFloat("Distance"));
        }
        // Staged for a failed row too, so a value from an earlier run is set back to 0.
        row.setFloat("ClubEfficient", value);
        if (row.post())
            ++out.written;
    }
    tx.commit();
    return out;
}

}
