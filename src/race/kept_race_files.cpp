// The record is small (the files a clearing could not delete), so a name is
// looked for row by row: a race name matches its file in any capitals, as a
// disk that folds case would open it.
#include "kept_race_files.h"

#include "catalogue/catalogue_entry.h"
#include "platform/change_refusal.h"
#include "race_file.h"
#include "race_file_name.h"
#include "store/table.h"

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
