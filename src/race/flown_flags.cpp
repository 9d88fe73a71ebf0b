#include "flown_flags.h"

#include "flown.h"
#include "race_file.h"
#include "settled_races.h"
#include "store/job_unit.h"
#include "store/table.h"

namespace race {

namespace {

void setFlown(store::Table& races, Flown flown)
{
    const std::string text = flownText(flown);
    if (races.asString("Flown") == text)
        return;
    races.edit();
    races.setString("Flown", text);
    races.post();
}

// The race file's rows as the refresh leaves them: a blank first row goes.
// Returns whether rows remain, with `raceFile` on the first of them.
bool dropBlankFirstRow(store::Table& raceFile)
{
    raceFile.first();
    if (raceFile.eof())
        return false;
    if (raceFile.asString("MemberName").empty())
        raceFile.deleteRow();
    return raceFile.hasRow();
}

void refreshOne(const std::string& database, store::Table& races)
{
    const std::string name = races.asString("RaceName");
    if (!raceFileExists(database, name)) {
        setFlown(races, Flown::NotFlown);
        return;
    }
    store::Table raceFile(database, name);
    raceFile.open();
    if (!dropBlankFirstRow(raceFile)) {
        setFlown(races, Flown::NotFlown);
        return;
    }
    setFlown(races, Flown::Settled);
    if (races.isNull("RaceDate") && !raceFile.isNull("ReleaseDate")) {
        races.edit();
        races.setValue("RaceDate", raceFile.value("ReleaseDate"));
        races.post();
    }
}

bool hasRows(const std::string& database, const std::string& name)
{
    if (!raceFileExists(database, name))
        return false;
    store::Table raceFile(database, name);
    raceFile.open();
    return !raceFile.isEmpty();
}

}

Flown flownOnFile(const std::string& database, const std::string& raceName)
{
    if (!raceFileExists(database, raceName))
        return Flown::NotFlown;
    store::Table raceFile(database, raceName);
    raceFile.open();
    raceFile.first();
    if (!raceFile.eof() && raceFile.asString("MemberName").empty())
        raceFile.next();   // the row the refresh would delete
    return raceFile.eof() ? Flown::NotFlown : Flown::Settled;
}

void refreshFlownFlags(const std::string& database)
{
    store::Table races(database, raceProgrammeTable);
    races.open();
    // One unit with the race files' blank rows, so a kill never leaves a row gone
    // and the flag it decides unwritten; the season's flags take one commit, not
    // one or two per race, and the programme, written most, commits last.
    store::JobUnit job(database, flownRefreshJob);
    job.joinLast(races);
    for (races.first(); !races.eof(); races.next())
        refreshOne(database, races);
    job.commit();
}

void settleFlownFlags(const std::string& database)
{
    store::Table races(database, raceProgrammeTable);
    races.open();
    for (races.first(); !races.eof(); races.next()) {
        if (readFlown(races.asString("Flown")) == Flown::Open)
            setFlown(races, hasRows(database, races.asString("RaceName")) ? Flown::Settled : Flown::NotFlown);
    }
}

void openRacesWithResults(const std::string& database)
{
    store::Table races(database, raceProgrammeTable);
    races.open();
    for (races.first(); !races.eof(); races.next()) {
        if (readFlown(races.asString("Flown")) != Flown::NotFlown)
            setFlown(races, hasRows(database, races.asString("RaceName")) ? Flown::Open : Flown::NotFlown);
    }
}

bool markRaceOpen(const std::string& database, const std::string& raceName, const std::string& raceType)
{
    store::Table races(database, raceProgrammeTable);
    races.open();
    if (!races.findKey({raceName, raceType}))
        return false;
    setFlown(races, Flown::Open);
    return true;
}

}
