/*
 * Adds, renames and deletes races of the programme together with their rows of race places.
 * Adding, renaming and deleting first look for a reason to refuse and answer with a verdict; only
 * when there is none do they open a job, write their tables and commit. A race is keyed by name
 * and type, but its places, entries and race file go by the name alone. So before anything is
 * moved or removed by name, the code asks whether a race of another type shares it.
 */
#include "race_programme.h"

#include "platform/paths.h"
#include "race/flown.h"
#include "race/kept_race_files.h"
#include "race/pool_offers.h"
#include "race/race_file.h"
#include "race/race_file_name.h"
#include "race/settled_races.h"
#include "store/bound_table.h"
#include "store/job_unit.h"
#include "register_tables.h"
#include "rows_with.h"
#include "distance_rows.h"
#include "station_register.h"
#include "store/table.h"
#include "typed_text.h"

#include <memory>
#include <vector>

namespace registers {

namespace {

RaceVerdict refused(RaceFault fault, std::string message) { return {fault, std::move(message), {}}; }

// Another race than `race` has exactly its name (under another type).
bool nameSharedWithAnother(const std::string& database, const RaceKey& race)
{
    // The filter leaves the rows of that name, so one row of a different type is enough to answer
    // yes.
    store::Table races(database, race::raceProgrammeTable);
    races.setFilter("RaceName", race.name);
    races.open();
    for (; !races.eof(); races.next())
        if (races.asString("RaceType") != race.type)
            return true;
    return false;
}

// True when the table is there and has a row whose key begins with the race's name.
bool hasRowsOf(const std::string& database, const std::string& table, const std::string& raceName)
{
    // A table that does not exist counts as having no rows and is not opened.
    store::Table rows(database, table);
    if (!rows.exists())
        return false;
    rows.open();
    return rows.findKey({raceName});
}

// Goes by the name alone, so entries made for a race of the same name under another type count as
// well. The search stops at the first table with a row.
bool hasEntries(const std::string& database, const std::string& raceName)
{
    // Picking a race for capture makes its race file before any bird is in it, so the file counts
    // only when it holds a row.
    if (race::raceFileExists(database, raceName)) {
        store::Table raceFile(database, raceName);
        raceFile.open();
        if (!raceFile.isEmpty())
            return true;
    }
    if (hasRowsOf(database, basketTable, raceName) || hasRowsOf(database, nominationsTable, raceName))
        return true;
    for (const race::PoolOffer& offer : race::poolOffers())
        if (hasRowsOf(database, offer.raceTable, raceName))
            return true;
    return false;
}

// The race's row found in the open programme, or the refusal.
std::optional<RaceVerdict> findRace(store::Table& races, const RaceKey& race)
{
    // On success the table is left standing on the race's row, which settled() then reads.
    if (race.name.empty() || !races.findKey({race.name, race.type}))
        return refused(RaceFault::NotPicked, raceNotPickedText);
    return std::nullopt;
}

// A race file of the name that a clearing kept from an earlier season, named in
// the refusal. A race's own file, left when it was taken off the programme or
// renamed, is found again under the name.
std::optional<RaceVerdict> keptFileRefusal(const std::string& database, const std::string& name)
{
    if (!race::keptFromEarlierSeason(database, name))
        return std::nullopt;
    // This table object only supplies the path for the message; it is not opened.
    return refused(RaceFault::KeptFile, keptRaceFileText(store::Table(database, name).filePath()));
}

// Reads the row the table stands on, so findRace must have succeeded just before.
bool settled(const store::Table& races) { return race::readFlown(races.asString("Flown")) == race::Flown::Settled; }

// The programme and both tables of race places as one job, so that a race's new
// name or its going reaches all three or none of them, even after a kill. The
// programme commits last: every such job writes it.
struct RaceWithPlaces {
    // Members are built in this order and destroyed in reverse: both tables are open before the
    // job starts, and the job ends before they close.
    std::unique_ptr<store::Table> places, schemePlaces;
    store::JobUnit job;

    RaceWithPlaces(const std::string& database, store::Table& races, const std::string& jobName)
        : places(store::openedTable(database, racePlacesTable)),
          schemePlaces(store::openedTable(database, schemeRacePlacesTable)), job(database, jobName)
    {
        job.joinLast(races);
    }
};

// Gives the race's rows of a table keyed by (..., RaceName) the new name, or, with
// `copy`, new rows of the new name alike. A row the new name already has there,
// left by a race gone before, gives way.
void carryRaceRows(store::Table& rows, const std::string& oldName, const std::string& newName, bool copy)
{
    // The primary key's field names, in key order; they are needed below to look for a row that
    // already has the new name.
    const auto keyFields = store::splitFieldList(rows.definition().primaryKey()->fields);
    // The loop goes by bookmarks and not by a moving cursor, because a new name changes a row's
    // key and so its place in the table.
    for (const store::Bookmark& mark : rowsWith(rows, "RaceName", oldName)) {
        rows.gotoBookmark(mark);
        // The row is read in full, with RaceName already replaced, before the search below moves
        // the cursor off it.
        std::vector<std::pair<std::string, store::Value>> values;
        for (const auto& field : rows.definition().fields)
            values.emplace_back(field.name, platform::sameNoCase(field.name, "RaceName") ? store::Value(newName)
                                                                                         : rows.value(field.name));
        // The outer loop follows the key and not the field list, so the values stand in the order
        // findKey expects, wherever the fields lie in the row.
        std::vector<store::Value> newKey;
        for (const auto& keyField : keyFields)
            for (const auto& [field, value] : values)
                if (platform::sameNoCase(field, keyField))
                    newKey.push_back(value);
        // Two rows cannot share a primary key, so the one in the way goes before the new name is
        // posted.
        if (rows.findKey(newKey))
            rows.deleteRow();
        // With copy the old row stays for the race that still has the old name, and a new row
        // takes over every field but RaceName.
        if (copy) {
            rows.append();
            for (const auto& [field, value] : values)
                rows.setValue(field, value);
        } else {
            // The search has moved the cursor, so it must return to the old row before the edit.
            rows.gotoBookmark(mark);
            rows.edit();
            rows.setString("RaceName", newName);
        }
        rows.post();
    }
}

}

std::string raceAddJob(const std::string& name) { return "Adding of the race " + name; }

std::string raceRenameJob(const std::string& name) { return "Renaming of the race " + name; }

std::string raceDeleteJob(const std::string& name) { return "Deletion of the race " + name; }

std::string raceNameCaseText(const std::string& other)
{
    return "The Race Name " + other +
           " is already on the List: Race Names may not differ in capital letters only. Please correct";
}

std::string keptRaceFileText(const std::string& path)
{
    return "This Race Name is that of a race file the New Season clearing kept from an earlier season: " + path
           + ". A race of that name would take its birds for its own. Give the race another name, or put that file "
             "away under a name of its own, as the README shows under A new season, and add the race again.";
}

// Text that is blank after trimming gives no problem, so a field not yet filled in brings no
// message. Any other text is judged by the rule addRace applies.
std::optional<std::string> typedRaceNameProblem(const std::string& typed)
{
    const std::string name = trimmedText(typed);
    if (name.empty())
        return std::nullopt;
    return race::raceFileNameProblem(name);
}

// Checks the name itself, then the exact key, then the other names, and last the kept files. It
// moves the cursor of the table it is given.
std::optional<RaceVerdict> newRaceRefusal(store::Table& races, const std::string& name, const std::string& type)
{
    if (const auto problem = race::raceFileNameProblem(name))
        return refused(RaceFault::BadName, *problem);
    if (races.findKey({name, type}))
        return refused(RaceFault::OnList, raceOnListText);
    // The name under another type: the race file is that race's.
    bool onProgramme = false;
    // The whole programme is walked because a name in other capitals is not found by the exact
    // key: with "Spring" on the list, "SPRING" is refused. "Spring" under another type is allowed
    // and only noted in onProgramme.
    for (races.first(); !races.eof(); races.next()) {
        const std::string other = races.asString("RaceName");
        if (other != name && race::sameRaceName(other, name))
            return refused(RaceFault::CaseClash, raceNameCaseText(other));
        onProgramme = onProgramme || other == name;
    }
    if (!onProgramme)
        return keptFileRefusal(races.database(), name);
    return std::nullopt;
}

// Two races of one name under different types share one row, so a row already there is left as it
// is.
void addRacePlacesRow(store::Table& places, const std::string& name)
{
    if (places.findKey({name}))
        return;
    places.append();
    places.setString("RaceName", name);
    places.post();
}

RaceVerdict addRace(const std::string& database, const std::string& station, const std::string& typedName,
                    const std::string& type)
{
    if (station.empty())
        return refused(RaceFault::NotPicked, stationNotPickedText);
    // Trimmed once here; this form is checked, stored and returned.
    const std::string name = trimmedText(typedName);
    const auto races = store::openedTable(database, race::raceProgrammeTable);
    if (auto refusal = newRaceRefusal(*races, name, type))
        return *refusal;

    const auto places = store::openedTable(database, racePlacesTable);
    // Adding writes no row in the scheme table of race places, so the plain job is used here and
    // not RaceWithPlaces.
    store::JobUnit job(database, raceAddJob(name));
    job.joinLast(*races);
    races->append();
    races->setString("RaceName", name);
    races->setString("RaceType", type);
    races->setString("RacePoint", station);
    races->post();
    addRacePlacesRow(*places, name);
    race::forgetKeptRaceFile(database, name);
    job.commit();
    return {RaceFault::None, {}, {name, type}};
}

// Needs no new name, so it can be asked before one is typed. The settled test reads the row
// findRace has just found, and it comes before the entries, so a settled race with birds gets the
// flown message.
RaceVerdict renameRefusal(const std::string& database, const RaceKey& race)
{
    const auto races = store::openedTable(database, race::raceProgrammeTable);
    if (auto missing = findRace(*races, race))
        return *missing;
    if (settled(*races))
        return refused(RaceFault::Settled, raceFlownChangeText);
    if (hasEntries(database, race.name))
        return refused(RaceFault::HasEntries, raceHasEntriesText);
    return {RaceFault::None, {}, race};
}

RaceVerdict renameRace(const std::string& database, const RaceKey& race, const std::string& typedName)
{
    // Asked here as well, so renaming does not depend on the caller having done so.
    if (RaceVerdict refusal = renameRefusal(database, race); !refusal.ok())
        return refusal;
    const std::string name = trimmedText(typedName);
    if (const auto problem = race::raceFileNameProblem(name))
        return refused(RaceFault::BadName, *problem);

    const auto races = store::openedTable(database, race::raceProgrammeTable);
    for (races->first(); !races->eof(); races->next()) {
        const std::string other = races->asString("RaceName");
        // A race may change the capitals of its own name, "Spring" to "SPRING". The unchanged name
        // is still refused, because its own row then equals it, and so is a new spelling while
        // another type holds the name.
        const bool itself = other == race.name && races->asString("RaceType") == race.type;
        if (other == name || (!itself && race::sameRaceName(other, name)))
            return refused(RaceFault::OnRecord, raceOnRecordText);
    }
    // In other capitals only, the file found is the race's own.
    if (!race::sameRaceName(name, race.name))
        if (auto kept = keptFileRefusal(database, name))
            return *kept;
    // While another race still uses the old name, its rows of places are copied to the new name;
    // otherwise they are moved.
    const bool shared = nameSharedWithAnother(database, race);

    RaceWithPlaces unit(database, *races, raceRenameJob(race.name));
    // The walk above left the cursor past the last row, so the race has to be found again before
    // the edit.
    races->findKey({race.name, race.type});
    races->edit();
    races->setString("RaceName", name);
    races->post();
    carryRaceRows(*unit.places, race.name, name, shared);
    carryRaceRows(*unit.schemePlaces, race.name, name, shared);
    race::forgetKeptRaceFile(database, name);
    unit.job.commit();
    return {RaceFault::None, {}, {name, race.type}};
}

// Only a settled race is refused. Entries are not asked about, and the race file, nominations and
// pool rows are not touched.
RaceVerdict deleteRace(const std::string& database, const RaceKey& race)
{
    const auto races = store::openedTable(database, race::raceProgrammeTable);
    if (auto missing = findRace(*races, race))
        return *missing;
    if (settled(*races))
        return refused(RaceFault::Settled, raceFlownDeleteText);
    const bool shared = nameSharedWithAnother(database, race);

    RaceWithPlaces unit(database, *races, raceDeleteJob(race.name));
    // Rows of places carry no race type, so they go only when no other race has the name.
    if (!shared) {
        deleteRowsWith(*unit.places, "RaceName", race.name);
        deleteRowsWith(*unit.schemePlaces, "RaceName", race.name);
    }
    // Found again by key, so the deletion does not depend on where the cursor was left.
    races->findKey({race.name, race.type});
    races->deleteRow();
    unit.job.commit();
    return {RaceFault::None, {}, race};
}

// Stations and programme are handed over as one job, so that they go together; the tables of race
// places are not in the list.
void purgeRaceProgramme(const std::string& database)
{
    purgeAsOneJob(database, programmePurgeJob, {{stationsTable, "RaceName"}, {race::raceProgrammeTable, "RaceName"}});
}

}
