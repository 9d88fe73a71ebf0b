/*
 * Works velocities out again after a correction to a clock variation, a clock detail or the
 * members' distances, then renumbers the positions. The public functions share one path: read the
 * typed texts, open the tables, start a job unit, walk the race file in a transaction, renumber,
 * commit the job. The walks test a row's velocity before editing it, so a row without one is
 * reported and keeps all its values. Rows are changed before renumbering because positions follow
 * from velocities, and the job is committed last so that both stand or fall together.
 */
#include "recalculation.h"

#include "bird_entry.h"
#include "calc_tables.h"
#include "clocked_bird.h"
#include "entry_conversions.h"

#include "race/positions.h"
#include "race/row_velocity.h"
#include "race/settled_races.h"
#include "registers/register_tables.h"
#include "store/job_unit.h"
#include "store/table.h"
#include "store/text_format.h"

#include <memory>

namespace racecalc {

namespace {

// Reads the row the table is on, so call it before the walk moves on.
NotRecalculated named(const store::Table& raceFile, const std::string& raceName)
{
    return {raceName,
            raceFile.asString("MemNo"),
            raceFile.asString("MemberName"),
            raceFile.asString("Letters"),
            raceFile.asString("Year"),
            raceFile.asString("RingNo")};
}

std::optional<double> velocityOf(const race::VelocityInputs& in) { return race::velocity(in).velocity; }

// Works by race name, not through the caller's open table. Call it after the row changes and
// before the job's commit; the race is listed only once the renumbering has returned.
void renumber(const std::string& database, const std::string& raceName, Recalculated& out)
{
    race::renumberPositions(database, raceName, race::Numbering::Position);
    out.races.push_back(raceName);
}

// The two variations once read as whole numbers: the one a row must hold to be changed, and the
// one it takes.
struct Variations {
    std::int64_t existing = 0, changed = 0;
};

// Gives back the refusal, or nothing when both texts read. `into` is untouched on a refusal.
std::optional<std::string> readVariations(const VariationChange& change, Variations& into)
{
    const Reading existing = readWholeNumber(change.existing);
    const Reading changed = readWholeNumber(change.changed);
    if (auto refusal = firstRefusal({existing, changed}))
        return refusal;
    into = {static_cast<std::int64_t>(*existing.value), static_cast<std::int64_t>(*changed.value)};
    return std::nullopt;
}

// With existing 5 and changed -3, the member's rows holding 5 become -3 and a row holding 2 is
// passed over.
void changeInRace(store::Table& raceFile, const std::string& raceName, const std::string& memNo,
                  const Variations& v, const EntrySettings& settings, Recalculated& out)
{
    store::Transaction unit(raceFile);
    if (raceFile.findKey({memNo})) {
        // findKey lands on the member's first row and the walk stops at the first other member,
        // which relies on the key order keeping a member's rows together.
        for (; !raceFile.eof() && raceFile.asString("MemNo") == memNo; raceFile.next()) {
            if (raceFile.asInteger("ClockVar") != v.existing)
                continue;
            // Tested before the velocity, so a row that was never clocked is not listed among the
            // birds without a flying time.
            if (race::neverClocked(raceFile))
                continue;
            // The last argument overrides the row's own values: distance first, then variation. An
            // empty distance keeps the stored one.
            const auto velocity = velocityOf(race::rowVelocityInputs(raceFile, settings.varLimit, settings.measure,
                                                                     {std::nullopt, v.changed}));
            // Decided before edit(), so the row keeps its old `ClockVar` along with its old
            // velocity.
            if (!velocity) {
                out.notRecalculated.push_back(named(raceFile, raceName));
                continue;
            }
            raceFile.edit();
            raceFile.setInteger("ClockVar", v.changed);
            race::putVelocity(raceFile, *velocity);
            raceFile.post();   // neither field is in the key the walk follows
            ++out.rowsWritten;
        }
    }
    unit.commit();
}

// The typed clock detail once read: the timing values, and the level's counts that go into the
// race rows.
struct NewDetail {
    race::ClockDetailValues values;
    std::int64_t members = 0, birds = 0;
};

// Blank, or a time written out "hh:mm:ss".
Reading readNight(const std::string& night)
{
    // The length and colons are checked as well as the time, because the text itself is stored and
    // is part of the detail's key. "01:30:00" passes, "1:30:00" is refused for its seven
    // characters. The 0.0 only marks success; readEdits keeps the text.
    if (night.empty() || (night.size() == 8 && night[2] == ':' && night[5] == ':' && store::parseTime(night)))
        return {0.0, {}};
    return {std::nullopt, "'" + night + "' is not a valid time"};
}

// Reads all eight inputs before judging them, and fills `into` only when none is refused, so the
// dereferences below always have a value.
std::optional<std::string> readEdits(const ClockDetailEdits& edits, NewDetail& into)
{
    const Reading start = readDateTime(edits.start, edits.thisYear);
    const Reading stop = readDateTime(edits.stop, edits.thisYear);
    const Reading clocked = readDate(edits.clockedDate, edits.thisYear);
    const Reading releaseDate = readDate(edits.releaseDate, edits.thisYear);
    const Reading releaseTime = readTime(edits.releaseTime);
    const Reading night = readNight(edits.night);
    const Reading members = readWholeNumber(edits.members);
    const Reading birds = readWholeNumber(edits.birds);
    if (auto refusal = firstRefusal({start, stop, clocked, releaseDate, releaseTime, night, members, birds}))
        return refusal;

    race::ClockDetailValues& v = into.values;
    v.start = *start.value;
    v.stop = *stop.value;
    v.clockedDate = *clocked.value;
    v.releaseDate = *releaseDate.value;
    v.releaseTime = *releaseTime.value;
    // Dates count in days and times are fractions of a day, so day 45000 released at 06:00 (0.25)
    // gives 45000.25.
    v.release = *releaseDate.value + *releaseTime.value;
    v.night = edits.night;
    into.members = static_cast<std::int64_t>(*members.value);
    into.birds = static_cast<std::int64_t>(*birds.value);
    return std::nullopt;
}

void setNight(store::Table& raceFile, const std::string& night)
{
    // Race files differ in how they hold the dark hours: the text field is used where the file has
    // it.
    if (raceFile.hasField("NightTimeN"))
        raceFile.setString("NightTimeN", night);
    else
        raceFile.setValue("NightTime", night);   // the text, read as a time
}

// The birds clocked under the old detail take the new one.
void moveBirds(store::Table& raceFile, store::Table& distances, const std::string& raceName, race::Level level,
               const std::string& station, const race::ClockDetailTexts& oldTexts, const NewDetail& fresh,
               const EntrySettings& settings, DetailRecalculated& out)
{
    const race::ClockDetailValues& v = fresh.values;
    const std::string newClockedText = race::dateText(v.clockedDate);
    const std::string membersField = race::levelField(level, "Members");
    const std::string pigeonsField = race::levelField(level, "Pigeons");
    store::Transaction unit(raceFile);
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        // Rows carry no reference to their clock detail; they belong to it when their own timing
        // values give the same texts. That is why the old texts must be taken before anything is
        // rewritten.
        if (race::ClockDetailTexts::ofRaceRow(raceFile) != oldTexts)
            continue;
        if (race::neverClocked(raceFile))
            continue;
        std::optional<double> distance;
        // Without a distance row, or with a distance of 0, `distance` stays empty: the velocity
        // uses the row's stored distance and the field is not written.
        if (distances.findKey({raceFile.asString("MemNo"), station}) && distances.asFloat("Distance") != 0)
            distance = distances.asFloat("Distance");
        const bool clockedDateMoves = race::dateText(raceFile.value("BirdClockDate")) != newClockedText;
        // The time of day is read before the edit and kept; only the day moves. A bird clocked at
        // 18:00 (0.75) on day 45000, moved to day 45001, gets 45001.75, both in the velocity and
        // in `BirdClockDateTime`.
        const double clockTime = raceFile.asDateTime("BirdClockTime");

        race::VelocityInputs in =
            race::rowVelocityInputs(raceFile, settings.varLimit, settings.measure, {distance, std::nullopt});
        // The inputs start from the row's stored values, and the new detail then replaces the
        // timing ones, so the velocity is worked out before the row itself changes.
        in.clockStart = race::dayCount(v.start);
        in.clockStop = race::dayCount(v.stop);
        in.releaseDate = race::dayCount(v.releaseDate);
        in.releaseTime = race::dayCount(v.releaseTime);
        in.clockedDate = race::dayCount(v.clockedDate);
        if (clockedDateMoves)
            in.clockedAt = race::dayCount(v.clockedDate) + clockTime;
        in.nightText = v.night;
        // Cleared so that a time taken from the row cannot stand beside the new detail's text.
        in.nightTime = 0;
        const auto velocity = velocityOf(in);
        if (!velocity) {
            out.notRecalculated.push_back(named(raceFile, raceName));
            continue;
        }

        raceFile.edit();
        raceFile.setInteger(membersField, fresh.members);
        raceFile.setInteger(pigeonsField, fresh.birds);
        if (distance)
            raceFile.setFloat("Distance", *distance);
        raceFile.setValue("StartClockDateTime", v.start);
        raceFile.setValue("EndClockDateTime", v.stop);
        raceFile.setValue("BirdClockDate", v.clockedDate);
        setNight(raceFile, v.night);
        raceFile.setValue("ReleaseDateTime", v.release);
        raceFile.setValue("ReleaseDate", v.releaseDate);
        raceFile.setValue("ReleaseTime", v.releaseTime);
        // When the date stays the same, the stored moment is left exactly as it was.
        if (clockedDateMoves)
            raceFile.setFloat("BirdClockDateTime", race::dayCount(v.clockedDate) + clockTime);
        race::putVelocity(raceFile, *velocity);
        raceFile.post();   // none of these is in the key the walk follows
        ++out.rowsWritten;
    }
    unit.commit();
}

// The old detail becomes the new one, or goes when the race has the new one already.
void replaceDetail(store::Table& clockDetails, const race::ClockDetailKey& old, const std::string& newRace,
                   const race::ClockDetailValues& v, DetailRecalculated& out)
{
    // The key the detail will have after the change, with the race name from the edits.
    const race::ClockDetailKey fresh{newRace, v.start, v.stop, v.clockedDate, v.release, v.night};
    if (clockDetails.findKey(fresh.values())) {
        out.merged = true;
        // Read before the next search, which moves the table off this row.
        out.detail = race::ClockDetailValues::ofClockDetail(clockDetails);
        if (clockDetails.findKey(old.values()))
            clockDetails.deleteRow();
        return;
    }
    // The edit applies to the current row, so the old detail is searched for again; if it is gone
    // nothing is written.
    if (clockDetails.findKey(old.values())) {
        clockDetails.edit();
        clockDetails.setString("RaceName", newRace);
        clockDetails.setValue("StartDateTime", v.start);
        clockDetails.setValue("EndDateTime", v.stop);
        clockDetails.setValue("BirdClockDate", v.clockedDate);
        clockDetails.setValue("ReleaseDateTime", v.release);
        clockDetails.setString("NightTimeN", v.night);
        clockDetails.setValue("ReleaseDate", v.releaseDate);
        clockDetails.setValue("ReleaseTime", v.releaseTime);
        clockDetails.post();
    }
    // Reads the stored row back, so the caller gets the detail as the table holds it; the typed
    // values serve if it is not found.
    out.detail = clockDetails.findKey(fresh.values()) ? race::ClockDetailValues::ofClockDetail(clockDetails) : v;
}

// A race without a programme row of that name and type is passed over without an error.
void writeRaceDate(store::Table& races, const registers::RaceKey& race, const store::Value& releaseDate)
{
    if (!races.findKey({race.name, race.type}))
        return;
    races.edit();
    races.setValue("RaceDate", releaseDate);
    races.post();
}

// Returned on the heap, so a plain pointer to the table stays valid while the caller's list of
// race files grows.
std::unique_ptr<store::Table> openedRaceFile(const std::string& database, const std::string& raceName)
{
    auto raceFile = std::make_unique<store::Table>(database, raceName);
    raceFile->open();
    return raceFile;
}

}

std::string variationJob(const std::string& memNo)
{
    return "Change Clock Variation of Member/Flyer " + memNo;
}

// Adds to the single-race name, so the two jobs can be told apart: member 12 gives "Change Clock
// Variation of Member/Flyer 12 in All Races Flown Today".
std::string openRacesVariationJob(const std::string& memNo)
{
    return variationJob(memNo) + " in All Races Flown Today";
}

std::string newDetailJob(const std::string& raceName)
{
    return "Re-Calculate with New Detail of the race " + raceName;
}

std::string raceRecalculationJob(const std::string& raceName)
{
    return "Re-Calculate Race " + raceName;
}

std::string memberNotInDistancesText(const std::string& memberName, const std::string& memNo)
{
    return "Member " + memberName + " " + memNo
         + " not found in Distance Record for this race. This member not recalculated";
}

// One heading, then a line for each bird, such as "RaceA: Smith 12, GB 2020 123".
std::optional<std::string> notRecalculatedText(const std::vector<NotRecalculated>& birds)
{
    if (birds.empty())
        return std::nullopt;
    std::string text = "These birds have no flying time and were left as they were:";
    for (const NotRecalculated& b : birds)
        text += "\n" + b.race + ": " + b.memberName + " " + b.memNo + ", " + b.letters + " " + b.year + " " + b.ringNo;
    return text;
}

Recalculated changeVariation(const std::string& database, const std::string& raceName,
                             const VariationChange& change, const EntrySettings& settings)
{
    Recalculated out;
    Variations v;
    // The assignment inside the condition is intended: it stores the refusal and tests whether
    // there is one.
    if ((out.refusal = readVariations(change, v)))
        return out;
    store::Table raceFile(database, raceName);
    raceFile.open();
    // The velocities and the positions they give commit together.
    store::JobUnit job(database, variationJob(change.memNo));
    job.joinLast(raceFile);
    changeInRace(raceFile, raceName, change.memNo, v, settings, out);
    renumber(database, raceName, out);
    job.commit();
    return out;
}

Recalculated changeVariationInOpenRaces(const std::string& database, const VariationChange& change,
                                        const EntrySettings& settings)
{
    Recalculated out;
    Variations v;
    if ((out.refusal = readVariations(change, v)))
        return out;
    const std::vector<std::string> races = race::raceFilesFlown(database, race::Flown::Open);
    std::vector<std::unique_ptr<store::Table>> raceFiles;
    store::Table* largest = nullptr;
    for (const std::string& raceName : races) {
        raceFiles.push_back(openedRaceFile(database, raceName));
        // Keeps the race file with the most rows, the first of equals: with 40, 90 and 90 rows it
        // is the second. It is the one handed to joinLast below.
        if (!largest || raceFiles.back()->recordCount() > largest->recordCount())
            largest = raceFiles.back().get();
    }
    // Every race or none: a member's variation is one correction, whichever races it reaches.
    store::JobUnit job(database, openRacesVariationJob(change.memNo));
    // With no open race there is no file to join; the loop does nothing and the result is empty
    // but not a refusal.
    if (largest)
        job.joinLast(*largest);
    for (std::size_t i = 0; i < races.size(); ++i) {
        changeInRace(*raceFiles[i], races[i], change.memNo, v, settings, out);
        renumber(database, races[i], out);
    }
    // One commit after the last race, so an error in a later race also undoes the earlier ones.
    job.commit();
    return out;
}

ClockDetailEdits clockDetailEdits(const race::ClockDetailValues& detail, const std::string& raceName,
                                  std::int64_t members, std::int64_t birds)
{
    ClockDetailEdits e;
    e.start = race::dateTimeText(detail.start);
    e.stop = race::dateTimeText(detail.stop);
    e.clockedDate = race::dateText(detail.clockedDate);
    // A detail without a release date shows the date of its release moment instead.
    e.releaseDate = race::dateText(store::isEmpty(detail.releaseDate) ? detail.release : detail.releaseDate);
    e.releaseTime = race::timeText(detail.releaseTime);
    e.night = detail.night;
    e.members = std::to_string(members);
    e.birds = std::to_string(birds);
    e.raceName = raceName;
    return e;
}

DetailRecalculated recalculateWithNewDetail(const std::string& database, const registers::RaceKey& race,
                                            race::Level level, const std::string& station,
                                            const race::ClockDetailKey& old, const ClockDetailEdits& edits,
                                            const EntrySettings& settings)
{
    DetailRecalculated out;
    NewDetail fresh;
    if ((out.refusal = readEdits(edits, fresh)))
        return out;
    store::Table clockDetails(database, clockDetailsTable);
    clockDetails.open();
    // The old detail must still be in the table. This is checked before the job starts, so a
    // refusal writes nothing.
    if (!clockDetails.findKey(old.values())) {
        out.refusal = noClockDetailText;
        return out;
    }
    // Set now so that the old detail comes back when nothing is rewritten; replaceDetail
    // overwrites it otherwise.
    out.detail = race::ClockDetailValues::ofClockDetail(clockDetails);
    const race::ClockDetailTexts oldTexts = race::ClockDetailTexts::of(out.detail);
    store::Table distances(database, registers::distancesTable);
    distances.open();
    store::Table races(database, race::raceProgrammeTable);
    races.open();
    store::Table raceFile(database, race.name);
    raceFile.open();
    // The birds, their detail and the race's date move together.
    store::JobUnit job(database, newDetailJob(race.name));
    job.joinLast(raceFile);
    // Texts are compared, not stored values, so a difference the texts do not show is no change.
    // The counts are not part of the texts: changing just the members or birds rewrites no row.
    if (race::ClockDetailTexts::of(fresh.values) != oldTexts) {
        out.rewritten = true;
        moveBirds(raceFile, distances, race.name, level, station, oldTexts, fresh, settings, out);
        replaceDetail(clockDetails, old, edits.raceName, fresh.values, out);
        writeRaceDate(races, race, fresh.values.releaseDate);
    }
    renumber(database, race.name, out);
    job.commit();
    return out;
}

RaceRecalculated recalculateRace(const std::string& database, const std::string& raceName,
                                 const std::string& station, const EntrySettings& settings)
{
    RaceRecalculated out;
    store::Table distances(database, registers::distancesTable);
    distances.open();
    store::Table raceFile(database, raceName);
    raceFile.open();
    // The velocities and the positions they give commit together.
    store::JobUnit job(database, raceRecalculationJob(raceName));
    job.joinLast(raceFile);
    {
        // The block ends the row transaction before renumber works on the same race file.
        store::Transaction unit(raceFile);
        for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
            const std::string memNo = raceFile.asString("MemNo");
            // Neither message stops the row: the distance search below decides. One row can
            // therefore add three messages, and a blank station adds its message again for each
            // row.
            if (memNo.empty())
                out.messages.push_back(noMemberCodeInRaceText);
            if (station.empty())
                out.messages.push_back(noRaceStationText);
            // Comes before the never-clocked test, so a member who failed to ring out is also
            // named when the distance is missing.
            if (!distances.findKey({memNo, station})) {
                out.messages.push_back(memberNotInDistancesText(raceFile.asString("MemberName"), memNo));
                continue;
            }
            std::optional<double> distance;
            // A distance of 0 counts as none: the velocity is worked out with the row's stored
            // distance, which stays.
            if (distances.asFloat("Distance") != 0)
                distance = distances.asFloat("Distance");
            if (race::neverClocked(raceFile))
                continue;
            const auto velocity = velocityOf(
                race::rowVelocityInputs(raceFile, settings.varLimit, settings.measure, {distance, std::nullopt}));
            if (!velocity) {
                out.notRecalculated.push_back(named(raceFile, raceName));
                continue;
            }
            raceFile.edit();
            if (distance)
                raceFile.setFloat("Distance", *distance);
            race::putVelocity(raceFile, *velocity);
            raceFile.post();
            ++out.rowsWritten;
        }
        unit.commit();
    }
    renumber(database, raceName, out);
    job.commit();
    return out;
}

}
