/*
 * Marks birds beyond a member's or a club's limit directly in the race files. For each race of the
 * run the member limit goes first and the club limits second, because the club count passes over
 * rows that already carry the excluded position. Both counts depend on the order of an index: rows
 * of one member or club must lie together, with the birds to keep at the front. The member step
 * ends by renumbering the race, while the club step only marks rows.
 */
#include "bird_limits.h"

#include "catalogue/race_file.h"
#include "race/failed_to_ring_out.h"
#include "race/member_limits.h"
#include "race/positions.h"
#include "store/column_walk.h"
#include "store/table.h"

namespace schemes {

namespace {

// The null test comes first, so a row with no `SpesPosition` counts as not excluded.
bool isExcluded(const store::Table& raceFile)
{
    return !raceFile.isNull("SpesPosition") && raceFile.asInteger("SpesPosition") == race::excludedPosition;
}

void exclude(store::Table& raceFile)
{
    raceFile.edit();
    raceFile.setString("MarLimit", "N");
    raceFile.setInteger("SpesPosition", race::excludedPosition);
    raceFile.post();
}

struct ClubLimit {
    std::string club;
    std::int64_t limit = 0;
};

// Reads the whole list before the race file is opened. An empty `Limit` becomes 0, which keeps
// none of that club's birds.
std::vector<ClubLimit> clubLimitsOf(const std::string& database, const std::string& raceName)
{
    store::Table limits(database, clubLimitsTable);
    limits.setFilter("RaceName", raceName);
    limits.open();
    std::vector<ClubLimit> out;
    for (limits.first(); !limits.eof(); limits.next())
        out.push_back({limits.asString("Clubname"), limits.isNull("Limit") ? 0 : limits.asInteger("Limit")});
    return out;
}

std::string limitNote(const char* what, std::int64_t limit, const std::string& where)
{
    return std::string(what) + " " + std::to_string(limit) + where + " is below 0 and was not applied.";
}

}

// The inner block closes the walk and the race file, with the marks committed, before the
// renumbering works on the same race.
void applyMemberLimit(const std::string& database, const std::string& raceName, std::int64_t limit)
{
    {
        store::Table raceFile(database, raceName);
        raceFile.open();
        enum Field : std::size_t { Letters, MemNo, Mark, Spes };
        // Neither field written is part of the member order, so marking keeps the walk's place.
        store::ColumnWalk walk(database, raceName, catalogue::raceIndexNames(raceName).member,
                               {"Letters", "MemNo", "MarLimit", "SpesPosition"});
        store::Transaction unit(raceFile);
        std::string member;
        std::int64_t k = 0;
        for (walk.first(); !walk.eof(); walk.next()) {
            // Skipped before the member comparison, so such a row neither resets nor advances the
            // count.
            if (race::isFailedToRingOut(walk.asString(Letters)))
                continue;
            const std::string memNo = walk.asString(MemNo);
            if (memNo != member) {
                member = memNo;
                k = 0;
            }
            // `k` is the number of the member's birds already passed. With a limit of 2 the first
            // two see 0 and 1 and stay; the third sees 2 and is marked.
            if (k++ >= limit)
                walk.write({{Mark, std::string("N")}, {Spes, std::int64_t{race::excludedPosition}}});
        }
        unit.commit();
    }
    race::renumberPositions(database, raceName, race::Numbering::SpesPositionKeepingExcluded);
}

std::vector<std::string> applyClubLimits(const std::string& database, const std::string& raceName, race::Level level)
{
    const std::vector<ClubLimit> limits = clubLimitsOf(database, raceName);
    std::vector<std::string> notes;
    if (limits.empty())
        return notes;
    const char* unitField = level == race::Level::Combine ? "FedName" : "ClubName";
    store::Table raceFile(database, raceName);
    raceFile.setIndexName(catalogue::raceIndexNames(raceName).club);
    raceFile.open();

    store::Transaction unit(raceFile);
    for (const ClubLimit& limit : limits) {
        if (limit.limit < 0) {
            notes.push_back(limitNote("Club bird limit", limit.limit, " of " + limit.club + " in " + raceName));
            continue;
        }
        if (!raceFile.findKey({limit.club}))
            continue;
        std::int64_t kept = 0;
        // The first row of another club ends the walk, so the index must keep a club's rows
        // adjacent. With a limit of 2 and birds A (already excluded), B, C and D, B and C are kept
        // and D is excluded.
        for (; !raceFile.eof() && raceFile.asString(unitField) == limit.club; raceFile.next()) {
            if (race::isFailedToRingOut(raceFile.asString("Letters")) || isExcluded(raceFile))
                continue;
            if (kept < limit.limit) {
                ++kept;
                // A row already marked "Y" is not written again.
                if (raceFile.asString("MarLimit") != "Y") {
                    raceFile.edit();
                    raceFile.setString("MarLimit", "Y");
                    raceFile.post();
                }
            } else {
                exclude(raceFile);
            }
        }
    }
    unit.commit();
    return notes;
}

// Negative limits are noted once per run, ahead of the races, not once for each race.
void birdLimitPass(EngineRun& run)
{
    const auto& p = run.params;
    const auto& limits = p.memberLimits;
    const bool negativeDay = limits && limits->day && *limits->day < 0;
    const bool negativeNight = limits && limits->night < 0;
    if (negativeDay)
        run.notes.push_back(limitNote("Member bird limit", *limits->day, ""));
    if (negativeNight)
        run.notes.push_back(limitNote("Overnight member bird limit", limits->night, ""));

    for (const std::string& race : run.races) {
        // Without a day limit no member limit is applied, not even the night limit in an overnight
        // race.
        if (limits && limits->day) {
            const auto limit = race::raceMemberLimit(*limits, race::isOvernightRace(p.database, race));
            // A negative limit must stop here: in `applyMemberLimit` it would exclude every bird
            // it counts.
            if (limit && *limit >= 0)
                applyMemberLimit(p.database, race, *limit);
        }
        for (auto& note : applyClubLimits(p.database, race, p.level))
            run.notes.push_back(std::move(note));
    }
}

}
