/*
 * Takes the places and race date entered for a print from check to storage, then names the windows
 * to print. checkPrintEntries judges the texts alone, checkPrintDate asks the race's tables
 * whether the date is refused or needs a question, and storePrintEntries writes everything as one
 * job. checkPrintEntries has to pass first, because storePrintEntries uses the parsed places
 * without testing them. The release check is made again there, before the first write.
 */
#include "print_dispatch.h"

#include "programme_row.h"
#include "organisation/organisation_facts.h"
#include "race/clock_detail.h"
#include "race/level_passes.h"
#include "race/positions.h"
#include "race/release_move.h"
#include "store/job_unit.h"
#include "store/table.h"
#include "store/text_format.h"

#include <cstdint>

namespace results {

// An empty text passes in either field. Places are judged before the date, and only the first
// problem is returned.
std::optional<EntryProblem> checkPrintEntries(const PrintEntries& entries)
{
    if (!entries.places.empty()) {
        const auto places = store::parseInteger(entries.places);
        // The range is 0 to 2147483647; both ends pass.
        if (!places || *places < 0 || *places > INT32_MAX)
            return EntryProblem{PrintField::Places, badPlacesMessage};
    }
    if (!entries.raceDate.empty() && !store::parseTypedDate(entries.raceDate, entries.thisYear))
        return EntryProblem{PrintField::RaceDate, badDateMessage};
    return std::nullopt;
}

std::string printEntriesJob(const std::string& raceName)
{
    return "The places and race date stored for the print of the race " + raceName;
}

namespace {

// Only a bird timed again numbers the race again (storePrintEntries).
std::string retimedText(std::int64_t count)
{
    if (count == 0)
        return "No bird is timed again from it.";
    return std::to_string(count) + (count == 1 ? " bird is" : " birds are")
         + " timed again from it, and the race numbered again.";
}

std::string releaseMoveQuestion(const std::string& raceName, double date, const race::ReleaseMoveCheck& check)
{
    // An empty text marks the first move, so two moves read " from A to B and from C to D".
    std::string moves;
    for (const race::MovedRelease& move : check.moves)
        moves += (moves.empty() ? " from " : " and from ") + store::formatDateTime(move.from) + " to "
               + store::formatDateTime(move.to);
    return "RaceDate " + store::formatDate(date) + " moves the release of " + raceName + moves + ". "
         + retimedText(check.retimed) + " Move the release?";
}

}

PrintDateCheck checkPrintDate(const std::string& database, const std::string& raceName,
                              const PrintEntries& entries)
{
    const auto date = store::parseTypedDate(entries.raceDate, entries.thisYear);
    // No date, or one that cannot be parsed, gives an empty answer: nothing refused and nothing to
    // ask.
    if (!date)
        return {};
    store::Table raceFile(database, raceName);
    raceFile.open();
    store::Table clockDetails(database, race::clockDetailTable);
    clockDetails.open();
    const race::ReleaseMoveCheck check =
        race::checkReleaseMove(raceFile, clockDetails, raceName, *date, organisation::velocityRule(database));
    // A refusal comes before the question, since a move that cannot be made needs no confirmation.
    if (check.refusal)
        return {check.refusal, std::nullopt};
    if (check.moves.empty())
        return {};
    return {std::nullopt, releaseMoveQuestion(raceName, *date, check)};
}

std::optional<std::int64_t> placesShownAtOpening(const std::string& database, const std::string& raceName)
{
    store::Table racePlaces(database, "RacePlaces");
    racePlaces.open();
    // A number is returned only from a table that is only read. A writable table gives none, just
    // as a missing row or a null does.
    if (!racePlaces.onlyRead() || !racePlaces.findKey({raceName}) || racePlaces.isNull("Places"))
        return std::nullopt;
    return racePlaces.asInteger("Places");
}

StoredEntries storePrintEntries(const std::string& database, const std::string& raceName, race::Level level,
                                const PrintEntries& entries)
{
    const auto date = store::parseTypedDate(entries.raceDate, entries.thisYear);
    const race::VelocityRule rule = organisation::velocityRule(database);
    store::Table racePlaces(database, "RacePlaces");
    racePlaces.open();
    store::Table raceFile(database, raceName);
    store::Table clockDetails(database, race::clockDetailTable);
    StoredEntries out;
    // Runs before the job begins, so a refusal returns with nothing written. Without a date the
    // race file and the clock details are not even opened.
    if (date) {
        raceFile.open();
        clockDetails.open();
        if ((out.refusal = race::checkReleaseMove(raceFile, clockDetails, raceName, *date, rule).refusal))
            return out;
    }
    // One unit: a kill leaves the places, the race file's releases, velocities and
    // numbers, the clock details and the programme's race date all as before or
    // all as after. The race file, written most, commits last.
    store::JobUnit job(database, printEntriesJob(raceName));
    if (date)
        job.joinLast(raceFile);

    // The caller gets back the text to go on with. An empty one becomes "0" only if the race has a
    // row in `RacePlaces`; without that row it is returned as typed and no places are stored.
    out.places = entries.places;
    if (racePlaces.findKey({raceName})) {
        if (out.places.empty())
            out.places = "0";
        // Only a change is written, and none to a table only read: its result
        // prints with any number, as last season's archive.
        const std::int64_t places = *store::parseInteger(out.places);
        // A null counts as a change even against 0, so the row then gets a real 0.
        if (!racePlaces.onlyRead() && (racePlaces.isNull("Places") || racePlaces.asInteger("Places") != places)) {
            racePlaces.edit();
            racePlaces.setInteger("Places", places);
            racePlaces.post();
        }
    }

    if (date) {
        // Positions and coefficients are made again only when the move retimed at least one bird,
        // and the positions come first.
        if (race::moveRelease(raceFile, clockDetails, raceName, *date, rule) > 0) {
            race::renumberPositions(database, raceName, race::Numbering::Position);
            race::levelCoefficientPass(database, raceName, level, race::RowsWithoutMember::Delete);
        }
        // The programme gets the date even if no bird was retimed, and before the commit, so that
        // it belongs to the same job.
        setProgrammeDate(database, raceName, *date);
    }
    job.commit();
    return out;
}

std::vector<PrintStep> normalPrintSteps(const PrintModes& modes, bool exportAsked)
{
    using race::PrintMode;
    std::vector<PrintStep> steps{PrintStep::LevelReport};
    // One separate page serves all three kinds, so it is added once however many of them are set
    // apart.
    if (modes.nominations == PrintMode::Apart || modes.normalPools == PrintMode::Apart
        || modes.progressivePools == PrintMode::Apart)
        steps.push_back(PrintStep::SeparatePage);
    if (exportAsked)
        steps.push_back(PrintStep::ExportWindow);
    return steps;
}

const char* printStepWindow(PrintStep step, race::Level level)
{
    const bool club = level == race::Level::Club;
    switch (step) {
    case PrintStep::LevelReport: return club ? "TClubResultWindow" : "TResultWindow";
    case PrintStep::SeparatePage: return club ? "TClubAResultWindow" : "TResultAWindow";
    // Leaves the switch for the text window below. There is no default label, so compilers that
    // check enum switches can report a step added later.
    case PrintStep::ExportWindow: break;
    }
    return "TTextWindow";
}

}
