// The record is small (the files a clearing could not delete), so a name is
// looked for row by row: a race name matches its file in any capitals, as a
// disk that folds case would open it.
#include "kept_race_files.h"

#include "catalogue/catalogue_entry.h"
#include "catalogue/catalogue_take_over.h"
#include "platform/change_refusal.h"
#include "platform/folders.h"
#include "race_file.h"
#include "race_file_name.h"
#include "settled_races.h"
#include "store/table.h"

#include <algorithm>

namespace race {

namespace {

// Leaves `record` on the row of the name; false when there is none.
bool findName(store::Table& record, const std::string& raceName)
{
    for (record.first(); !record.eof(); record.next())
        if (sameRaceName(record.asString("RaceName"), raceName))
            return true;
    return false;
}

// The race names of the programme; of its older table while it has none.
std::vector<std::string> programmeNames(const std::string& database)
{
    std::vector<std::string> names;
    store::Table races(database, raceProgrammeTable);
    if (races.exists()) {
        races.open();
        for (races.first(); !races.eof(); races.next())
            names.push_back(races.asString("RaceName"));
        return names;
    }
    for (const catalogue::DefaultRow& row : catalogue::olderTableRows(catalogue::TakeOver::RaceMap, database))
        for (const auto& [field, value] : row)
            if (const auto* name = std::get_if<std::string>(&value); name && field == "RaceName")
                names.push_back(*name);
    return names;
}

}

std::optional<std::string> raceNameOfFile(const std::string& fileName)
{
    const std::string extension = ".db";
    if (fileName.size() <= extension.size()
        || fileName.compare(fileName.size() - extension.size(), extension.size(), extension) != 0)
        return std::nullopt;
    const std::string name = fileName.substr(0, fileName.size() - extension.size());
    if (raceFileNameProblem(name))
        return std::nullopt;
    return name;
}

bool keptFromEarlierSeason(const std::string& database, const std::string& raceName)
{
    store::Table record(database, keptRaceFilesTable);
    if (!record.exists())
        return false;
    record.open();
    return findName(record, raceName) && raceFileExists(database, raceName);
}

void makeKeptRaceFileRecord(const std::string& database)
{
    store::Table record(database, keptRaceFilesTable);
    const std::string path = record.filePath();
    if (platform::entryExists(path) || platform::fileChangeRefusal(path) != platform::ChangeRefusal::None)
        return;
    const std::vector<std::string> programme = programmeNames(database);
    std::vector<catalogue::DefaultRow> rows;
    for (const std::string& entry : platform::folderEntries(record.folder())) {
        const auto name = raceNameOfFile(entry);
        if (!name || !raceFileExists(database, *name))
            continue;
        const bool named = std::any_of(programme.begin(), programme.end(),
                                       [&](const std::string& race) { return sameRaceName(race, *name); });
        if (!named)
            rows.push_back({{"RaceName", store::Value(*name)}});
    }
    record.createTable(catalogue::findCatalogueEntry(keptRaceFilesTable)->def, rows);
}

void recordKeptRaceFiles(const std::string& folder, const std::vector<std::string>& raceNames)
{
    if (raceNames.empty())
        return;
    store::Table record(folder, keptRaceFilesTable);
    // Refused before a write, so the clearing's outcome is told all the same.
    if (platform::fileChangeRefusal(record.filePath()) != platform::ChangeRefusal::None)
        return;
    if (!record.exists())
        record.createTable(catalogue::findCatalogueEntry(keptRaceFilesTable)->def);
    record.open();
    for (const std::string& name : raceNames) {
        if (findName(record, name))
            continue;
        record.append();
        record.setString("RaceName", name);
        record.post();
    }
}

void forgetKeptRaceFile(const std::string& database, const std::string& raceName)
{
    store::Table record(database, keptRaceFilesTable);
    if (!record.exists())
        return;
    record.open();
    // A kept file still there stays recorded: on a disk that does not fold case a
    // name in other capitals is another file, and the kept one keeps its name.
    for (record.first(); !record.eof();) {
        const std::string recorded = record.asString("RaceName");
        if (sameRaceName(recorded, raceName) && !raceFileExists(database, recorded))
            record.deleteRow();
        else
            record.next();
    }
}

}
