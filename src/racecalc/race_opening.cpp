/*
 * Opens a race for the entry window: its programme row is read, the last race's nomination copy is
 * emptied, a missing race file is made where allowed, and then the basket and the offers are
 * looked up. selectRace also marks the race open and tidies an existing file in one job unit;
 * switchToRace does neither and at most writes the club counts. When no file can be made, both
 * return early with the reason in the result.
 */
#include "race_opening.h"

#include "calc_tables.h"
#include "race_offers.h"

#include "organisation/organisation_facts.h"
#include "race/flown_flags.h"
#include "race/race_file.h"
#include "race/race_file_name.h"
#include "race/settled_races.h"
#include "registers/register_tables.h"
#include "store/errors.h"
#include "store/job_unit.h"
#include "store/table.h"

namespace racecalc {

namespace {

ProgrammeRow programmeRowOf(const store::Table& races)
{
    ProgrammeRow row;
    row.key = {races.asString("RaceName"), races.asString("RaceType")};
    row.station = races.asString("RacePoint");
    row.weather = races.asString("Weather");
    row.wind = races.asString("Wind");
    row.counts = {races.asInteger("Members"), races.asInteger("Pigeons")};
    return row;
}

// The key may be name and type or the name alone; with the name alone the type plays no part in
// the search.
std::optional<ProgrammeRow> findProgrammeRow(const std::string& database, const std::vector<store::Value>& key)
{
    store::Table races(database, race::raceProgrammeTable);
    races.open();
    if (!races.findKey(key))
        return std::nullopt;
    return programmeRowOf(races);
}

// Makes the missing race file; false, with the reason, when it cannot be made.
// Where the organisation can only be shown nothing is made, not even in a folder
// that would take the file: the race shows empty.
bool createMissing(const std::string& database, const std::string& raceName, race::Level level, bool onlyShown,
                   RaceOpening& out)
{
    // The name is checked before anything else, so a name that cannot be a file is reported as
    // refused even where the organisation can only be shown.
    if (auto problem = race::raceFileNameProblem(raceName)) {
        out.result = Opening::NameRefused;
        out.refusal = *problem;
        return false;
    }
    if (onlyShown) {
        out.result = Opening::NeverOpened;
        return false;
    }
    // An engine error while making the file becomes a result with its text, so the window can tell
    // it; other exceptions pass through.
    try {
        if (auto problem = race::createRaceFile(database, raceName, level)) {
            out.result = Opening::NameRefused;
            out.refusal = *problem;
            return false;
        }
    } catch (const store::EngineError& error) {
        out.result = Opening::Refused;
        out.refusal = error.what();
        return false;
    }
    out.result = Opening::Created;
    return true;
}

}

std::optional<ProgrammeRow> readProgrammeRow(const std::string& database, const registers::RaceKey& key)
{
    return findProgrammeRow(database, {key.name, key.type});
}

std::optional<ProgrammeRow> readProgrammeRow(const std::string& database, const std::string& raceName)
{
    return findProgrammeRow(database, {raceName});
}

bool raceIsBasketed(const std::string& database, const std::string& raceName)
{
    // One basket row under the race's name is enough, whoever the member is.
    store::Table basket(database, registers::basketTable);
    basket.open();
    return basket.findKey({raceName});
}

RaceClockDetails raceClockDetails(const std::string& database, const std::string& raceName)
{
    store::Table details(database, clockDetailsTable);
    details.open();
    return raceClockDetails(details, raceName);
}

// Relies on key order, where the rows of one race stand together: the search lands on the first
// and the walk ends at the next race's name. Three rows give a count of 3. The caller's table is
// left on the row after them.
RaceClockDetails raceClockDetails(store::Table& details, const std::string& raceName)
{
    RaceClockDetails out;
    if (!details.findKey({raceName}))
        return out;
    // Taken before the walk, which moves the table off the first row.
    out.first = race::ClockDetailValues::ofClockDetail(details);
    for (; !details.eof() && details.asString("RaceName") == raceName; details.next())
        ++out.count;
    return out;
}

std::string neverOpenedText(const std::string& raceName)
{
    return "The race " + raceName + " was never opened: it has no race file, so it shows empty. None is made, "
           "as this organisation can only be shown.";
}

std::string raceSelectionJob(const std::string& raceName)
{
    return "Selection of the race " + raceName + " in Calculate Races";
}

// Basketing and offers are read last, after the file is known to exist, whether it was found or
// just made.
RaceOpening selectRace(const std::string& database, race::Level level, const registers::RaceKey& key)
{
    const bool onlyShown = organisation::onlyShown(database);
    RaceOpening out;
    // A race not on the programme keeps the key it was asked by, with empty texts and counts of 0.
    out.race = readProgrammeRow(database, key).value_or(ProgrammeRow{key, {}, {}, {}, {}});
    // Shared by both branches, but run inside the job unit only when there is a race file.
    // Clearing the copy here means the last race's nominations are gone even if no file can be
    // made.
    const auto markOpen = [&] {
        // An organisation that can only be shown keeps its programme as stored.
        if (!onlyShown)
            race::markRaceOpen(database, key.name, key.type);
        clearNominationCopy(database);
    };
    if (race::raceFileExists(database, key.name)) {
        store::Table raceFile(database, key.name);
        raceFile.open();
        // The race marked open and its file tidied go together.
        store::JobUnit job(database, raceSelectionJob(key.name));
        // The race file is opened before the job begins and stays open until after its commit,
        // because the job holds it as a joined table.
        job.joinLast(raceFile);
        markOpen();
        out.upkeep = tidyRaceFile(database, key.name, level, out.race.counts);
        job.commit();
        // Read after the tidying, so a clock detail that was just put back can be the first one
        // found.
        out.firstClockDetail = raceClockDetails(database, key.name).first;
    } else {
        // Making a file is no part of a unit: the flag is the one row written.
        markOpen();
        // On this return the reason is already in `out`, and neither basket nor offers have been
        // looked up.
        if (!createMissing(database, key.name, level, onlyShown, out))
            return out;
    }
    out.basketed = raceIsBasketed(database, key.name);
    out.offers = offerNominations(database, key.name, level, race::OfferRule::TemplateHasRows);
    return out;
}

// Finds the race by name alone and leaves its open flag as it is. Blank rows and clock details are
// not touched either, and no first clock detail is returned.
RaceOpening switchToRace(const std::string& database, race::Level level, const std::string& raceName)
{
    const bool onlyShown = organisation::onlyShown(database);
    RaceOpening out;
    out.race = readProgrammeRow(database, raceName).value_or(ProgrammeRow{{raceName, {}}, {}, {}, {}, {}});
    clearNominationCopy(database);
    // The second test runs only when the file is missing, so an existing file is never made again.
    if (!race::raceFileExists(database, raceName) && !createMissing(database, raceName, level, onlyShown, out))
        return out;
    out.basketed = raceIsBasketed(database, raceName);
    // Pools are offered here by their first amount, where selectRace goes by the rows of their
    // template.
    out.offers = offerNominations(database, raceName, level, race::OfferRule::FirstAmountAboveZero);
    // Counts are written at club level only; a file just made or only read gives 0 rows written.
    if (level == race::Level::Club)
        out.upkeep.countsWritten = writeLevelCounts(database, raceName, level, out.race.counts);
    return out;
}

}
