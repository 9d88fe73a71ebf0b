/*
 * Walks the race file row by row, changing only rows that need it, and keeps its writes in one
 * transaction. The tidying pass also gathers the clock details it meets in memory and looks them
 * up in their own table once the walk is over. Both public functions write counts through the same
 * helper, so a row that already agrees is never put into edit.
 */
#include "race_file_upkeep.h"

#include "calc_tables.h"

#include "race/clock_detail.h"
#include "race/failed_to_ring_out.h"
#include "store/table.h"

#include <set>
#include <vector>

namespace racecalc {

namespace {

// The two count columns of one level, named once before a walk and used for every row of it.
struct CountFields {
    std::string members, pigeons;
};

CountFields countFields(race::Level level)
{
    return {race::levelField(level, "Members"), race::levelField(level, "Pigeons")};
}

// Puts the counts into the current row where they differ; true when it was written.
bool stageCounts(store::Table& raceFile, const CountFields& fields, const RaceCounts& counts)
{
    // A null field differs from every count, even 0, so a row never given its counts is written
    // when the race has none.
    const auto differs = [&raceFile](const std::string& field, std::int64_t want) {
        return raceFile.isNull(field) || raceFile.asInteger(field) != want;
    };
    if (!differs(fields.members, counts.members) && !differs(fields.pigeons, counts.pigeons))
        return false;
    // Both fields are set even when only one differs; the row is posted once and counted once by
    // the callers.
    raceFile.edit();
    raceFile.setInteger(fields.members, counts.members);
    raceFile.setInteger(fields.pigeons, counts.pigeons);
    raceFile.post();   // counts are in no index: the walk keeps its place
    return true;
}

// One empty part of the three is enough: a row with a number and letters but no year is blank too.
bool blankRing(const store::Table& raceFile)
{
    return raceFile.asString("RingNo").empty() || raceFile.asString("Letters").empty()
        || raceFile.asString("Year").empty();
}

// A clock detail as a bird's row holds it, with what a rebuilt detail copies besides its key.
struct ClockedUnder {
    race::ClockDetailKey key;
    store::Value releaseDate, releaseTime;
};

// Adds a row for each detail whose key the table lacks and returns how many were added. A detail
// already there keeps its stored values, its member and bird numbers included.
std::int64_t addMissingDetails(const std::string& database, const std::vector<ClockedUnder>& details,
                               const RaceCounts& counts)
{
    // With no clocked birds the clock detail table is not even opened.
    if (details.empty())
        return 0;
    store::Table clockDetails(database, clockDetailsTable);
    clockDetails.open();
    std::int64_t added = 0;
    store::Transaction unit(clockDetails);
    for (const ClockedUnder& detail : details) {
        if (clockDetails.findKey(detail.key.values()))
            continue;
        clockDetails.append();
        clockDetails.setString("RaceName", detail.key.race);
        clockDetails.setValue("StartDateTime", detail.key.start);
        clockDetails.setValue("EndDateTime", detail.key.stop);
        clockDetails.setValue("BirdClockDate", detail.key.clockedDate);
        clockDetails.setValue("ReleaseDateTime", detail.key.release);
        clockDetails.setString("NightTimeN", detail.key.night);
        clockDetails.setString("Used", "Y");
        clockDetails.setValue("ReleaseDate", detail.releaseDate);
        clockDetails.setValue("ReleaseTime", detail.releaseTime);
        clockDetails.setInteger("MemberNumber", counts.members);
        clockDetails.setInteger("BirdNumber", counts.pigeons);
        clockDetails.post();
        ++added;
    }
    unit.commit();
    return added;
}

}

// The order matters within a row: blank rows are dealt with first, so they give no clock detail
// and get no counts.
RaceFileUpkeep tidyRaceFile(const std::string& database, const std::string& raceName, race::Level level,
                            const RaceCounts& counts)
{
    store::Table raceFile(database, raceName);
    raceFile.open();
    const CountFields fields = countFields(level);

    RaceFileUpkeep out;
    // A race file only read is shown as it is stored; its clock details still
    // come back, into a table of their own.
    const bool tidied = !raceFile.onlyRead();
    // Each distinct clock detail once, in the order first met.
    std::set<std::vector<store::Value>> seen;
    std::vector<ClockedUnder> details;
    store::Transaction unit(raceFile);
    // The loop header has no step because a deletion already moves to the following row; a further
    // next() there would skip that row unread.
    for (raceFile.first(); !raceFile.eof();) {
        if (blankRing(raceFile)) {
            // In a file only read, the blank row stays and must be stepped over by hand, or the
            // loop would never end.
            if (!tidied) {
                raceFile.next();
                continue;
            }
            raceFile.deleteRow();   // on to the row that followed
            ++out.blankRowsDeleted;
            continue;
        }
        if (raceFile.asFloat("Velocity") != 0 && !race::isFailedToRingOut(raceFile.asString("Letters"))) {
            ClockedUnder detail{race::ClockDetailKey::ofRaceRow(raceFile, raceName), raceFile.value("ReleaseDate"),
                                raceFile.value("ReleaseTime")};
            // The set only answers whether the key is new, while the vector keeps the order: 200
            // birds clocked under 3 details leave 3 elements.
            if (seen.insert(detail.key.values()).second)
                details.push_back(std::move(detail));
        }
        if (tidied && stageCounts(raceFile, fields, counts))
            ++out.countsWritten;
        raceFile.next();
    }
    // The race file's transaction ends before the details get one of their own; selectRace runs
    // both inside its job unit.
    unit.commit();
    out.clockDetailsAdded = addMissingDetails(database, details, counts);
    return out;
}

std::int64_t writeLevelCounts(const std::string& database, const std::string& raceName, race::Level level,
                              const RaceCounts& counts)
{
    store::Table raceFile(database, raceName);
    raceFile.open();
    const CountFields fields = countFields(level);
    std::int64_t written = 0;
    // Returns before any transaction is begun on a file that cannot be written.
    if (raceFile.onlyRead())
        return written;
    store::Transaction unit(raceFile);
    // Unlike tidyRaceFile this pass deletes nothing, so a row with a blank ring gets the counts as
    // well.
    for (raceFile.first(); !raceFile.eof(); raceFile.next())
        if (stageCounts(raceFile, fields, counts))
            ++written;
    unit.commit();
    return written;
}

}
