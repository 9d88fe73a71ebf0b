/*
 * Adds clock details to a race and stores its weather, wind and counts, working on the race's
 * programme row and on the clock detail table the caller holds open. addClockDetail makes its
 * checks in turn and returns at the first refusal, before the new detail or the programme is
 * written. storeReleaseDetails likewise reads the typed counts before it writes. The two meet in
 * the counts-only row, which storeReleaseDetails appends to an empty table and addClockDetail
 * deletes at its start, even if the new detail is then refused.
 */
#include "clock_detail_entry.h"

#include "entry_conversions.h"

#include "clocks/clock_lines.h"
#include "race/settled_races.h"
#include "store/table.h"

#include <cmath>

namespace racecalc {

namespace {

// The counts-only row sorts first: its race name is empty.
void dropCountsOnlyRow(store::Table& clockDetails)
{
    clockDetails.setIndexName("");
    clockDetails.first();
    // A null `StartDateTime` is what marks the counts-only row; addClockDetail fills that field,
    // so a real detail in first place is kept.
    if (clockDetails.hasRow() && clockDetails.isNull("StartDateTime"))
        clockDetails.deleteRow();
}

struct ReadTimes {
    double start = 0, release = 0, stop = 0;
    std::string message;
};

// Stops at the first group that does not read, in the order start, release, stop, and a message
// that is not empty tells the caller so. The night group is not read here, as it is stored as
// text.
ReadTimes readTimes(const NewClockDetail& e)
{
    ReadTimes out;
    const std::pair<const TimeFields*, double*> groups[] = {
        {&e.start, &out.start}, {&e.release, &out.release}, {&e.stop, &out.stop}};
    for (const auto& [fields, into] : groups) {
        const Reading time = readTime(clocks::joinedTime(fields->hours, fields->minutes, fields->seconds));
        if (!time.value) {
            out.message = time.message;
            return out;
        }
        *into = *time.value;
    }
    return out;
}

// Drops the time of day from a picked date so that a typed time can be added: 45000.75 becomes
// 45000, and with 0.5 for noon gives 45000.5.
double dayOf(double picked) { return std::floor(picked); }

bool findRaceRow(store::Table& races, const registers::RaceKey& race)
{
    races.open();
    return races.findKey({race.name, race.type});
}

}

ClockDetailAdding addClockDetail(store::Table& clockDetails, const std::string& database,
                                 const registers::RaceKey& race, const NewClockDetail& entry)
{
    ClockDetailAdding out;
    dropCountsOnlyRow(clockDetails);

    const ReadTimes times = readTimes(entry);
    if (!times.message.empty()) {
        out.result = ClockDetailResult::Unreadable;
        out.message = times.message;
        return out;
    }
    const double start = dayOf(entry.startDate) + times.start;
    const double stop = dayOf(entry.stopDate) + times.stop;
    const double release = dayOf(entry.releaseDate) + times.release;
    const double clockedDate = dayOf(entry.clockedDate);
    const std::string night = clocks::joinedTime(entry.night.hours, entry.night.minutes, entry.night.seconds);
    const race::ClockDetailKey key{race.name, start, stop, clockedDate, release, night};

    // Tested before the release is compared with the stop, so an entry that fails both is reported
    // as a duplicate.
    if (clockDetails.findKey(key.values())) {
        out.result = ClockDetailResult::Duplicate;
        out.message = clockDetailUsedText;
        return out;
    }
    // Both sides hold day and time, so a release at 45000.9 passes against a stop at 45001.1
    // although its time of day is later.
    if (release > stop) {
        out.result = ClockDetailResult::ReleaseAfterStop;
        out.message = releaseAfterStopText;
        return out;
    }

    store::Table races(database, race::raceProgrammeTable);
    // A race without a programme row still gets its detail; the counts then keep their defaults.
    if (findRaceRow(races, race)) {
        out.counts = {races.asInteger("Members"), races.asInteger("Pigeons")};
        // Begun first: a programme that may only be read refuses the detail by
        // name before it is added.
        races.edit();
    }

    clockDetails.append();
    clockDetails.setString("RaceName", race.name);
    // The release is stored in three forms: for 45000.5 this field takes 45000, `ReleaseDateTime`
    // 45000.5 and `ReleaseTime` 0.5.
    clockDetails.setFloat("ReleaseDate", dayOf(entry.releaseDate));
    clockDetails.setFloat("StartDateTime", start);
    clockDetails.setFloat("EndDateTime", stop);
    clockDetails.setFloat("ReleaseDateTime", release);
    clockDetails.setFloat("BirdClockDate", clockedDate);
    clockDetails.setString("NightTimeN", night);
    clockDetails.setFloat("ReleaseTime", times.release);
    clockDetails.setInteger("MemberNumber", out.counts.members);
    clockDetails.setInteger("BirdNumber", out.counts.pigeons);
    clockDetails.post();
    // Finds the posted row again by its key, so that `added` is read from the table and the
    // caller's cursor rests on the new detail.
    clockDetails.findKey(key.values());
    out.added = race::ClockDetailValues::ofClockDetail(clockDetails);

    if (races.hasRow()) {
        races.setFloat("RaceDate", dayOf(entry.releaseDate));
        races.post();
    }
    return out;
}

ReleaseStoring storeReleaseDetails(store::Table& clockDetails, const std::string& database,
                                   const registers::RaceKey& race, race::Level level, const ReleaseDetails& entry,
                                   bool organisationNamed)
{
    ReleaseStoring out;
    const bool club = level == race::Level::Club;
    // Filled only at club level, once both counts have been read; the writes below test it instead
    // of the level.
    std::optional<RaceCounts> counts;
    if (club) {
        if (entry.members.empty() || entry.birds.empty()) {
            // With both counts missing both messages are given and the focus ends on Birds, the
            // later one. Without a named organisation the return is silent, and `stored` stays
            // false.
            if (organisationNamed && entry.members.empty()) {
                out.messages.push_back(membersNeededText);
                out.focus = ReleaseField::Members;
            }
            if (organisationNamed && entry.birds.empty()) {
                out.messages.push_back(birdsNeededText);
                out.focus = ReleaseField::Birds;
            }
            return out;
        }
        const Reading members = readWholeNumber(entry.members);
        const Reading birds = readWholeNumber(entry.birds);
        // Both counts are read before either is used, since the lines below take their values
        // without another test.
        if (auto refusal = firstRefusal({members, birds})) {
            out.messages.push_back(std::move(*refusal));
            return out;
        }
        counts = RaceCounts{static_cast<std::int64_t>(*members.value), static_cast<std::int64_t>(*birds.value)};
    }

    store::Table races(database, race::raceProgrammeTable);
    if (findRaceRow(races, race)) {
        races.edit();
        races.setString("Weather", entry.weather);
        races.setString("Wind", entry.wind);
        if (counts) {
            races.setInteger("Members", counts->members);
            races.setInteger("Pigeons", counts->pigeons);
        }
        races.post();
    }
    if (counts) {
        // An existing table takes the counts in the row the caller left current, and in its first
        // row only when there is no current one.
        if (clockDetails.isEmpty()) {
            clockDetails.append();   // a row of counts only, until a clock detail is added
        } else {
            if (!clockDetails.hasRow())
                clockDetails.first();
            clockDetails.edit();
        }
        clockDetails.setInteger("MemberNumber", counts->members);
        clockDetails.setInteger("BirdNumber", counts->pigeons);
        clockDetails.post();
        out.focus = ReleaseField::BirdsShipped;
    }
    out.stored = true;
    return out;
}

}
