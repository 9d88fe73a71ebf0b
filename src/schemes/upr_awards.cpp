/*
 * Rates the members race by race and fills the UPR tables. The engine's step starts uprAwards,
 * which hands each race to rateRace; that walks the rows member by member, collects bird and loft
 * rows in one shared AwardWrites and flushes them before the next race. The "All" tables are
 * rebuilt after the last race, because they draw on the class tables those flushes fill. Table
 * names are looked up by age first and class second, so both name arrays must keep that order.
 */
#include "upr_awards.h"

#include "award_race_rows.h"
#include "award_rules.h"
#include "award_tables.h"
#include "award_writes.h"
#include "store/table.h"

#include <algorithm>
#include <set>

namespace schemes {

namespace {

// By age (young, old) and class (short, mid, long).
const char* const birdTables[2][3] = {
    {"UYoungBirdShort", "UYoungBirdMid", "UYoungBirdLong"},
    {"UOldBirdShort", "UOldBirdMid", "UOldBirdL"},
};
const char* const loftTables[2][3] = {
    {"UYoungLoftShort", "UYoungLoftMid", "UYoungLoftLong"},
    {"UOldLoftShort", "UOldLoftMid", "UOldLoftL"},
};

// The smallest top-fifth percentage from the club up to the organisation's level;
// 0 unless the bird has one at that level itself.
double birdValue(const AwardRaceRow& r, race::Level level)
{
    // The level's numeric value doubles as the index into positions and pigeons, with the lower
    // levels before it.
    const auto top = static_cast<std::size_t>(level);
    const auto own = topFifthPercentage(r.positions[top], r.pigeons[top]);
    if (!own)
        return 0;
    // A bird with 12 at its own level and 5 at the club is worth 5; a lower level without a
    // percentage is passed over and does not make the value 0.
    double value = *own;
    for (std::size_t i = 0; i < top; ++i)
        if (const auto p = topFifthPercentage(r.positions[i], r.pigeons[i]))
            value = std::min(value, *p);
    return value;
}

void rateRace(const std::string& database, const std::string& race, race::Level level, int currentYear,
              AwardWrites& writes)
{
    const std::vector<AwardRaceRow> rows = readAwardRaceRows(database, race, level);
    // Loft rows already written in this race: a later bird rewrites them with two decimals.
    std::set<std::vector<store::Value>> loftsMet;
    // Sum, counter and age start afresh for each member, so nothing carries over from one span to
    // the next.
    for (const MemberSpan& span : memberSpans(rows)) {
        const AwardRaceRow& head = rows[span.begin];
        if (crpuAwardPlaces(head.clubMembers) == 0)
            continue;   // a club race of two or fewer members rates nobody
        const int q = uprCountingBirds(head.birdsShipped);
        double w = 0;
        int i = 1;
        std::optional<AwardAge> age;
        for (std::size_t at = span.begin; at < span.end; ++at) {
            const AwardRaceRow& r = rows[at];
            // Invalid rows are skipped before the counter moves, so they use up none of the Q
            // counting places.
            if (!r.valid())
                continue;
            // Birds after the Q-th add nothing but still get rows. With Q = 2 and values 10, 6 and
            // 4 the running sum, and so the Points of the three bird rows, is 10, 16 and 16.
            if (i <= q)
                w += birdValue(r, level);
            if (i == 1)
                age = uprAge(r.year, currentYear);
            // Counts before the age test: if the first valid bird has no age, the second is
            // already number 2 and cannot set the age in its place.
            ++i;
            if (!age)
                continue;
            const int a = *age == AwardAge::Young ? 0 : 1;
            // The age comes from the member's first valid bird but the distance from this row; one
            // bird can fall into several classes and then gets a row in each table.
            const ClassSet classes = uprClasses(*age, r.distance);
            for (std::size_t c = 0; c < 3; ++c) {
                if (!classes[c])
                    continue;
                writes.put(birdTables[a][c], {r.clubName, race, r.bandNo(), r.letters, r.year},
                           {{"Clubname", r.clubName},
                            {"RaceName", race},
                            {"BandNo", r.bandNo()},
                            {"Letters", r.letters},
                            {"Year", r.year},
                            {"Distance", r.distance},
                            {"RaceDate", r.releaseDate},
                            {"Flyers", r.clubMembers},
                            {"BirdsShipped", r.birdsShipped},
                            {"Birds", r.clubPigeons},
                            {"Position", r.clubPosition},
                            {"Flyer", r.memberName},
                            {"Points", roundedTo(w, 3)}});
            }
            // Divides by the full Q even when fewer birds have counted so far: with Q = 4, a first
            // bird worth 8 gives 2.
            const double rating = w / q;
            for (std::size_t c = 0; c < 3; ++c) {
                if (!classes[c])
                    continue;
                const char* table = loftTables[a][c];
                // insert reports false in second when the key was there already, so found means
                // that this member's row in this table was met earlier in the race.
                const bool found = !loftsMet.insert({std::string(table), r.clubName, r.memberName}).second;
                // Three decimals are kept only for the first write to the short table: a rating of
                // 5.1236 goes in as 5.124 there, and as 5.12 in the other classes or on a later
                // bird.
                const int decimals = !found && c == 0 ? 3 : 2;
                writes.put(table, {r.clubName, race, r.memberName},
                           {{"Clubname", r.clubName},
                            {"RaceName", race},
                            {"Flyer", r.memberName},
                            {"Distance", r.distance},
                            {"RaceDate", r.releaseDate},
                            {"Flyers", r.clubMembers},
                            {"Birds", r.clubPigeons},
                            {"Points", roundedTo(rating, decimals)}});
            }
        }
    }
    writes.flush(database);
}

// Each entry names the "All" table, whether it ranks birds or lofts, and its source tables in the
// order short, mid, long.
const AllRebuild uprAllTables[] = {
    {"UOldBirdAll", AwardKind::Bird,
     {{{"UOldBirdShort", "UOldBSRing", 2}, {"UOldBirdMid", "UOldBMRing", 2}, {"UOldBirdL", "UOldBLRing", 2}}}},
    {"UYoungBirdAll", AwardKind::Bird,
     {{{"UYoungBirdShort", "UYoungBSRing", 2}, {"UYoungBirdMid", "UYoungBMRing", 2},
       {"UYoungBirdLong", "UYoungBLRing", 1}}}},
    {"UOldLoftAll", AwardKind::Loft,
     {{{"UOldLoftShort", "UOldLSFly", 2}, {"UOldLoftMid", "UOldLMFly", 2}, {"UOldLoftL", "UOldLLFly", 2}}}},
    {"UYoungLoftAll", AwardKind::Loft,
     {{{"UYoungLoftShort", "UYoungLSFly", 2}, {"UYoungLoftMid", "UYoungLMFly", 2},
       {"UYoungLoftLong", "UYoungLLFly", 1}}}},
};

}

void uprAwards(const std::string& database, const std::vector<std::string>& races, race::Level level,
               int currentYear)
{
    emptyUprAwardTables(database);
    AwardWrites writes;
    for (const std::string& race : races)
        rateRace(database, race, level, currentYear, writes);
    for (const AllRebuild& rebuild : uprAllTables)
        rebuildAllTable(database, rebuild);
}

void uprAwardPass(EngineRun& run)
{
    // Returns at the first match, so the pass runs at most once per engine run.
    for (const SchemeRow& scheme : run.schemes)
        if (scheme.name == uprAwardsScheme) {
            uprAwards(run.params.database, run.races, run.params.level, run.params.currentYear);
            return;
        }
}

}
