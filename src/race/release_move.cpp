/*
 * Moves a race's release to another date, keeping the time of day of each release, and times the
 * birds concerned again. checkReleaseMove only reads: it gives a refusal text, or the old and new
 * releases and the number of birds to time. moveRelease then writes the race file and after it the
 * clock details. It gives no refusal of its own, so the check must have passed first with the same
 * date and rule; a row that yields no velocity there takes the new date and keeps the velocity it
 * had.
 */
#include "release_move.h"

#include "clock_detail.h"
#include "row_velocity.h"
#include "store/table.h"
#include "store/text_format.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace race {

namespace {

double timeOfDay(double days) { return days - std::floor(days); }

// An empty release date moves too: no velocity was ever timed from it.
bool releaseMoves(const store::Table& table, double date)
{
    // The comparison is exact and times of day are added to `date` elsewhere, so `date` must be a
    // whole day count.
    return table.isNull("ReleaseDate") || table.asDateTime("ReleaseDate") != date;
}

// Replaces the release date in the inputs only, not in the row. The check and the move both time a
// bird through here, so the velocity written rests on the same inputs as the one checked.
VelocityInputs movedInputs(const store::Table& raceFile, double date, const VelocityRule& rule)
{
    VelocityInputs in = rowVelocityInputs(raceFile, rule.allowance, rule.unit);
    in.releaseDate = date;
    return in;
}

std::string birdText(const store::Table& raceFile)
{
    return raceFile.asString("Letters") + " " + raceFile.asString("Year") + " " + raceFile.asString("RingNo")
         + " of " + raceFile.asString("MemberName") + " (" + raceFile.asString("MemNo") + ")";
}

// The reason the row cannot be timed from the moved release; nothing when it can.
std::optional<std::string> untimed(const store::Table& raceFile, double date, const VelocityRule& rule)
{
    // The tests with clock times in their messages come before the general one by velocity(), so
    // that the user is told which times clash.
    const VelocityInputs in = movedInputs(raceFile, date, rule);
    const double release = date + timeOfDay(in.releaseTime);
    // An empty start sets no limit. Equal times are refused too: the release has to come after the
    // start.
    if (!raceFile.isNull("StartClockDateTime") && release <= in.clockStart)
        return "puts the release at " + store::formatDateTime(release) + ", not after the clock of bird "
             + birdText(raceFile) + " was started at " + store::formatDateTime(in.clockStart) + ".";
    const double clocked = in.clockedDate + timeOfDay(in.clockTime);
    // A date of 45001 with a release time of 0.25 gives 45001.25; a bird clocked at 45000.75 would
    // have arrived before it was released, so the move is refused.
    if (release >= clocked)
        return "puts the release at " + store::formatDateTime(release) + ", not before bird " + birdText(raceFile)
             + " was clocked at " + store::formatDateTime(clocked) + ".";
    // No flying time at all is not judged here; such a row goes on to velocity(), whose reason
    // then fills the message.
    const std::optional<double> flown = minutesFlown(in);
    if (flown && *flown <= 0)
        return "leaves bird " + birdText(raceFile)
             + " a flying time of zero or less once its clock variation and dark hours are taken off.";
    const VelocityOutcome outcome = velocity(in);
    if (!outcome.velocity)
        return "leaves bird " + birdText(raceFile) + " without a velocity: " + noVelocityText(outcome.reason) + ".";
    return std::nullopt;
}

// The time of day of the current clock detail's release; its key's when the
// time itself was never stored.
double detailReleaseTime(const store::Table& details)
{
    return timeOfDay(details.asDateTime(details.isNull("ReleaseTime") ? "ReleaseDateTime" : "ReleaseTime"));
}

// `why` continues the sentence begun with the date, so it starts with a verb and ends with its own
// full stop.
std::string refusedMove(double date, const std::string& why)
{
    return "RaceDate " + store::formatDate(date) + " " + why
         + " Nothing was stored. Type the date the birds were released, or correct the release in the"
           " Clock Detail of \"Calculate Races\".";
}

// The keys first: a detail whose release moves moves in the key order the walk follows.
void moveClockDetails(store::Table& details, const std::string& raceName, double date)
{
    std::vector<ClockDetailKey> moving;
    if (details.findKey({raceName}))
        for (; !details.eof() && details.asString("RaceName") == raceName; details.next())
            if (releaseMoves(details, date))
                moving.push_back(ClockDetailKey::ofClockDetail(details));
    for (const ClockDetailKey& old : moving) {
        if (!details.findKey(old.values()))
            continue;
        const double time = detailReleaseTime(details);
        ClockDetailKey moved = old;
        moved.release = date + time;
        // Two details alike in the rest of their key can meet at one release: with 45000.25 and
        // 45001.25 both moved to 45002, the first becomes 45002.25 and the second, finding that
        // key taken, is deleted.
        if (details.containsKey(moved.values())) {
            details.deleteRow();
            continue;
        }
        details.edit();
        details.setDateTime("ReleaseDate", date);
        details.setDateTime("ReleaseDateTime", date + time);
        details.post();
    }
}

}

// A refusal returns at once, so `moves` and `retimed` are then only partly filled, and `moves` is
// unsorted with repeats. The clock details are looked at before the birds, so a clash with a
// detail's start is the one reported.
ReleaseMoveCheck checkReleaseMove(store::Table& raceFile, store::Table& clockDetails, const std::string& raceName,
                                  double date, const VelocityRule& rule)
{
    ReleaseMoveCheck out;
    if (clockDetails.findKey({raceName}))
        for (; !clockDetails.eof() && clockDetails.asString("RaceName") == raceName; clockDetails.next()) {
            if (!releaseMoves(clockDetails, date))
                continue;
            const double time = detailReleaseTime(clockDetails);
            const double moved = date + time;
            const double start = clockDetails.asDateTime("StartDateTime");
            if (!clockDetails.isNull("StartDateTime") && moved <= start) {
                out.refusal = refusedMove(date, "puts the release at " + store::formatDateTime(moved)
                                                    + ", not after the clocks were started at "
                                                    + store::formatDateTime(start) + ".");
                return out;
            }
            // A detail with no release date has no old release to list, though it is still moved.
            if (!clockDetails.isNull("ReleaseDate"))
                out.moves.push_back({clockDetails.asDateTime("ReleaseDate") + time, moved});
        }
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        if (!releaseMoves(raceFile, date))
            continue;
        const double time = timeOfDay(raceFile.asDateTime("ReleaseTime"));
        if (!raceFile.isNull("ReleaseDate"))
            out.moves.push_back({raceFile.asDateTime("ReleaseDate") + time, date + time});
        // A bird never clocked takes the new date but has no flight to time, so it can neither
        // refuse the move nor add to the count.
        if (neverClocked(raceFile))
            continue;
        if (auto why = untimed(raceFile, date, rule)) {
            out.refusal = refusedMove(date, *why);
            return out;
        }
        ++out.retimed;
    }
    // std::unique drops only neighbouring equals, hence the sort first. Forty birds and one clock
    // detail with the same release leave a single entry.
    std::sort(out.moves.begin(), out.moves.end());
    out.moves.erase(std::unique(out.moves.begin(), out.moves.end()), out.moves.end());
    return out;
}

std::int64_t moveRelease(store::Table& raceFile, store::Table& clockDetails, const std::string& raceName,
                         double date, const VelocityRule& rule)
{
    std::int64_t timed = 0;
    store::Transaction unit(raceFile);
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        // Settled before the row is edited: once `ReleaseDate` holds the new date, releaseMoves
        // would answer false and the bird would not be timed again.
        const bool retime = releaseMoves(raceFile, date) && !neverClocked(raceFile);
        const double releaseTime = raceFile.asDateTime("ReleaseTime");
        // A row released at the date already is left as it is, so that a race
        // file only read prints under its own date.
        if (!releaseMoves(raceFile, date) && !raceFile.isNull("ReleaseDateTime")
            && raceFile.asDateTime("ReleaseDateTime") == date + timeOfDay(releaseTime))
            continue;
        // A plain value, not an optional: the optimiser takes an optional's value
        // as maybe unset here.
        double moved = 0;
        bool timedAgain = false;
        if (retime)
            if (const std::optional<double> v = velocity(movedInputs(raceFile, date, rule)).velocity) {
                moved = *v;
                timedAgain = true;
            }
        // A row whose date is right but whose `ReleaseDateTime` is empty or differs also gets
        // here. It is put in order without a new velocity, as `retime` is false for it, and it is
        // not counted.
        raceFile.edit();
        raceFile.setDateTime("ReleaseDate", date);
        raceFile.setDateTime("ReleaseDateTime", date + timeOfDay(releaseTime));
        if (timedAgain) {
            putVelocity(raceFile, moved);
            ++timed;
        }
        raceFile.post();
    }
    unit.commit();
    // The details follow only once the race file's rows are committed, so an error before that
    // leaves them as they were.
    moveClockDetails(clockDetails, raceName, date);
    return timed;
}

}
