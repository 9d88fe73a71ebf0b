/*
 * Turns the club results of a list of races into award rows for single birds and for lofts, then
 * derives the "All" tables from them. For each race the rows are read, walked member by member and
 * collected in a shared AwardWrites, which is flushed before the next race starts. The per-race
 * tables must be emptied before the first race and filled completely before the rebuild, because
 * the rebuild takes them as its sources.
 */
#include "crpu_awards.h"

#include "award_race_rows.h"
#include "award_rules.h"
#include "award_tables.h"
#include "award_writes.h"
#include "store/table.h"

#include <map>
#include <utility>

namespace schemes {

namespace {

// Table names by age (young, yearling, old) and class (short, mid, long).
const char* const birdTables[3][3] = {
    {"YoungBirdShort", "YoungBirdMid", "YoungBirdLong"},
    {"YearBirdShort", "YearBirdMid", "YearBirdLong"},
    {"OldBirdShort", "OldBirdMid", "OldBirdL"},
};
// By loft group (young, old): yearlings count for the old lofts.
const char* const loftTables[2][3] = {
    {"YoungLoftShort", "YoungLoftMid", "YoungLoftLong"},
    {"OldLoftShort", "OldLoftMid", "OldLoftL"},
};

// Gives the row of birdTables, so the numbers must follow the order of that array. Yearlings have
// bird tables of their own here, while loftIndex puts them with the old birds.
int ageIndex(AwardAge age) { return age == AwardAge::Young ? 0 : age == AwardAge::Yearling ? 1 : 2; }
int loftIndex(AwardAge age) { return age == AwardAge::Young ? 0 : 1; }

// Points into the `rows` vector of awardRace, so it is valid only while that vector lives
// unchanged.
struct AwardedBird {
    const AwardRaceRow* row;
    double points;
};

// A loft row of one race: its first three awarded birds, fastest first.
struct LoftRow {
    const char* table;
    std::vector<AwardedBird> birds;
};

// Position and both counts are the club's own, not those of the level the race file belongs to.
store::FieldValues birdFields(const AwardRaceRow& r, const std::string& race, double points)
{
    return {{"Clubname", r.clubName},   {"RaceName", race},          {"BandNo", r.bandNo()},
            {"Letters", r.letters},     {"Year", r.year},            {"Distance", r.distance},
            {"RaceDate", r.releaseDate}, {"Flyers", r.clubMembers},  {"Birds", r.clubPigeons},
            {"Position", r.clubPosition}, {"Flyer", r.memberName},   {"Points", points}};
}

// Needs at least one bird in the loft. The first bird fills the plain columns and also supplies
// the club, flyer and race data of the whole row.
store::FieldValues loftFields(const LoftRow& loft, const std::string& race)
{
    const AwardRaceRow& first = *loft.birds[0].row;
    double sum = 0;
    for (const AwardedBird& b : loft.birds)
        sum += b.points;
    // Only the total is rounded here; the points of each bird go in as they were calculated.
    store::FieldValues f = {{"Clubname", first.clubName},    {"RaceName", race},
                            {"Flyer", first.memberName},     {"BandNo", first.bandNo()},
                            {"Letters", first.letters},      {"Year", first.year},
                            {"Distance", first.distance},    {"RaceDate", first.releaseDate},
                            {"Position", first.clubPosition}, {"Flyers", first.clubMembers},
                            {"Birds", first.clubPigeons},    {"PointsA", loft.birds[0].points},
                            {"Points", roundedTo(sum, 2)}};
    static const char* const suffix[] = {"", "1", "2"};
    static const char* const points[] = {"PointsA", "PointsB", "PointsC"};
    // Starts at the second bird, as the first is already in the row. Bird 1 goes to `BandNo1` and
    // `PointsB`, bird 2 to `BandNo2` and `PointsC`; a loft with fewer birds leaves those columns
    // out of the values. Both arrays have three entries, so a loft must not hold more than three
    // birds.
    for (std::size_t i = 1; i < loft.birds.size(); ++i) {
        const AwardedBird& b = loft.birds[i];
        f.emplace_back(std::string("BandNo") + suffix[i], b.row->bandNo());
        f.emplace_back(std::string("Letters") + suffix[i], b.row->letters);
        f.emplace_back(std::string("Year") + suffix[i], b.row->year);
        f.emplace_back(std::string("Pos") + suffix[i], b.row->clubPosition);
        f.emplace_back(points[i], b.points);
    }
    return f;
}

void awardRace(const std::string& database, const std::string& race, int currentYear, AwardWrites& writes)
{
    const std::vector<AwardRaceRow> rows = readAwardRaceRows(database, race, race::Level::Club);
    // Loft rows by table, club and member name: two members of one club with one
    // name share a row, as the key says.
    std::map<std::vector<store::Value>, LoftRow> lofts;
    // The map sorts by key, so this list keeps the order in which the lofts first appeared, and
    // the rows are put in that order.
    std::vector<std::vector<store::Value>> loftOrder;
    for (const MemberSpan& span : memberSpans(rows)) {
        // Starts at zero for each member and counts awarded birds by loft group and class. Old
        // birds and yearlings share a counter: with two of each in the mid class, only the first
        // three reach `OldLoftMid`.
        int counters[2][3] = {};
        for (std::size_t i = span.begin; i < span.end; ++i) {
            const AwardRaceRow& r = rows[i];
            const int places = crpuAwardPlaces(r.clubMembers);
            // A bird refused here or for its age below moves no counter, so it does not use up one
            // of the member's three loft places.
            if (!r.valid() || places == 0 || r.clubPosition < 1 || r.clubPosition > places)
                continue;
            const auto age = crpuAge(r.year, currentYear);
            if (!age)
                continue;
            const double points = crpuAwardPoints(places, r.clubPosition, r.distance, r.clubPigeons);
            const ClassSet classes = crpuClasses(*age, r.distance);
            // Bird rows have no limit per member: five awarded young birds in the short class give
            // five rows here, but only three of them count for the loft.
            for (std::size_t c = 0; c < 3; ++c)
                if (classes[c])
                    writes.put(birdTables[ageIndex(*age)][c],
                               {r.clubName, race, r.bandNo(), r.letters, r.year}, birdFields(r, race, points));
            for (std::size_t c = 0; c < 3; ++c) {
                if (!classes[c])
                    continue;
                int& counter = counters[loftIndex(*age)][c];
                // The counter is compared before it grows, so the values 0, 1 and 2 let a bird in
                // and the fourth bird is passed over.
                if (counter++ >= 3)
                    continue;
                const char* table = loftTables[loftIndex(*age)][c];
                std::vector<store::Value> key = {std::string(table), r.clubName, r.memberName};
                auto [at, added] = lofts.try_emplace(key, LoftRow{table, {}});
                if (added)
                    loftOrder.push_back(key);
                // Members who share a row each have their own counters, so together they could
                // bring more than three birds. The row's own size is therefore checked as well.
                if (at->second.birds.size() < 3)
                    at->second.birds.push_back({&r, points});
            }
        }
    }
    for (const auto& key : loftOrder) {
        const LoftRow& loft = lofts.at(key);
        // The key holds table, club and member name in that order, so entries 1 and 2 are the club
        // and the flyer.
        writes.put(loft.table, {key[1], race, key[2]}, loftFields(loft, race));
    }
    writes.flush(database);
}

const AllRebuild crpuAllTables[] = {
    {"OldBirdAll", AwardKind::Bird,
     {{{"OldBirdShort", "OldBSRing", 2}, {"OldBirdMid", "OldBMRing", 2}, {"OldBirdL", "OldBLRing", 2}}}},
    {"YoungBirdAll", AwardKind::Bird,
     {{{"YoungBirdShort", "YoungBSRing", 2}, {"YoungBirdMid", "YoungBMRing", 2},
       {"YoungBirdLong", "YoungBLRing", 1}}}},
    {"YearBirdAll", AwardKind::Bird,
     {{{"YearBirdShort", "YearBSRing", 2}, {"YearBirdMid", "YearBMRing", 2}, {"YearBirdLong", "YearBLRing", 2}}}},
    {"OldLoftAll", AwardKind::Loft,
     {{{"OldLoftShort", "OldLSFly", 2}, {"OldLoftMid", "OldLMFly", 2}, {"OldLoftL", "OldLLFly", 2}}}},
    {"YoungLoftAll", AwardKind::Loft,
     {{{"YoungLoftShort", "YoungLSFly", 2}, {"YoungLoftMid", "YoungLMFly", 2},
       {"YoungLoftLong", "YoungLLFly", 1}}}},
};

}

void crpuAwards(const std::string& database, const std::vector<std::string>& races, int currentYear)
{
    // Must come before the first race is written, or the emptying would remove rows of this run.
    emptyCrpuAwardTables(database);
    AwardWrites writes;
    for (const std::string& race : races)
        awardRace(database, race, currentYear, writes);
    for (const AllRebuild& rebuild : crpuAllTables)
        rebuildAllTable(database, rebuild);
}

// Compares the scheme name exactly and returns after the first match, so a second row of that name
// does not repeat the work.
void crpuAwardPass(EngineRun& run)
{
    for (const SchemeRow& scheme : run.schemes)
        if (scheme.name == crpuAwardsScheme) {
            crpuAwards(run.params.database, run.races, run.params.currentYear);
            return;
        }
}

}
