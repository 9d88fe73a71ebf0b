#include "season_clearing.h"

#include "organisation/organisation_name.h"
#include "platform/folders.h"
#include "platform/paths.h"
#include "race/kept_race_files.h"
#include "store/engine.h"
#include "store/file_placing.h"
#include "store/table_def.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace app {

namespace {

bool isSubFolder(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(fs::symlink_status(path, ec));
}

bool looksLikeTableFile(const std::string& name)
{
    const std::string extension = ".db";
    return name.size() > extension.size() && platform::sameNoCase(name.substr(name.size() - extension.size()), extension);
}

// An organisation's folder ends in the organisation's own name. A path that ends
// in a separator, "." or ".." names the level folder or one above it, where
// every organisation's files would go.
bool organisationsOwn(const std::string& folder)
{
    return organisation::isPlainFolderName(QString::fromStdString(fs::path(folder).filename().string()));
}

// Whether `name` is a file SQLite or the store keeps beside one of `tables`
// ("<table>-wal" and the like).
bool besideOneOf(const std::string& name, const std::vector<std::string>& tables)
{
    for (const auto& table : tables)
        if (name.size() > table.size() + 1 && name.compare(0, table.size(), table) == 0 && name[table.size()] == '-')
            return true;
    return false;
}

// The race files still in the folder, which no race of the new season may take
// over: those marked to stay and those that would not go.
std::vector<std::string> keptRaceNames(const std::string& folder, const ClearingOutcome& outcome)
{
    std::vector<std::string> names;
    for (const auto* kept : {&outcome.keptMarked, &outcome.notDeleted})
        for (const auto& name : *kept)
            if (const auto raceName = race::raceNameOfFile(name);
                raceName && !isSubFolder(platform::joinPath(folder, name)))
                names.push_back(*raceName);
    return names;
}

}

bool keptForNewSeason(const std::string& fileName)
{
    for (const char* prefix : keptTablePrefixes)
        if (fileName.rfind(prefix, 0) == 0)
            return true;
    return false;
}

ClearingOutcome clearOrganisationFolder(const std::string& folder, Clearing clearing)
{
    ClearingOutcome outcome;
    if (!organisationsOwn(folder) || !platform::folderExists(folder)) {
        outcome.folderFound = false;
        return outcome;
    }
    // A table held open would survive its deletion on this system, still
    // written to by the program; so nothing stays open.
    store::engine().closeAll();

    const std::vector<std::string> entries = platform::folderEntries(folder);
    std::vector<std::string> markedTables;
    for (const auto& name : entries) {
        const std::string path = platform::joinPath(folder, name);
        if (looksLikeTableFile(name) && !isSubFolder(path) && store::markedToStay(path))
            markedTables.push_back(name);
    }
    for (const auto& name : entries) {
        if (clearing == Clearing::NewSeason && keptForNewSeason(name))
            continue;
        const std::string path = platform::joinPath(folder, name);
        if (isSubFolder(path)) {
            if (looksLikeTableFile(name))
                outcome.notDeleted.push_back(name);
            continue;
        }
        // A kept table's log may hold rows its main file lacks.
        if (besideOneOf(name, markedTables))
            continue;
        if (store::markedToStay(path)) {
            outcome.keptMarked.push_back(name);
            continue;
        }
        // Deleting a table file also takes its -wal and -shm files, which may
        // come later in the list: only what is still there counts as refused.
        if (!store::deleteTableFile(path, false) && platform::entryExists(path))
            outcome.notDeleted.push_back(name);
    }
    race::recordKeptRaceFiles(folder, keptRaceNames(folder, outcome));
    return outcome;
}

}
