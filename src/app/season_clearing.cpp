#include "season_clearing.h"

#include "organisation/organisation_name.h"
#include "organisation/shown_only.h"
#include "platform/entry_look.h"
#include "platform/folder_emptying.h"
#include "platform/path_walk.h"
#include "platform/paths.h"
#include "race/kept_race_files.h"
#include "store/engine.h"
#include "store/file_placing.h"
#include "store/table_def.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace app {

namespace {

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

// Whether the entry of the held folder is a folder itself (a link is not followed).
bool isSubFolder(int folder, const std::string& name)
{
    const platform::EntryLook entry = platform::lookAtEntry(folder, name);
    return entry.error == 0 && S_ISDIR(entry.mode);
}

// The race files still in the held folder, which no race of the new season may
// take over: those marked to stay and those that would not go.
std::vector<std::string> keptRaceNames(int folder, const ClearingOutcome& outcome)
{
    std::vector<std::string> names;
    for (const auto* kept : {&outcome.keptMarked, &outcome.notDeleted})
        for (const auto& name : *kept)
            if (const auto raceName = race::raceNameOfFile(name); raceName && !isSubFolder(folder, name))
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

std::string onlyShownClearingText(const std::string& folder, platform::ChangeRefusal onlyShown)
{
    return organisation::shownOnlyWhyText(folder, onlyShown, organisation::markedTables(folder))
        + " Nothing was cleared for a new season, and nothing was deleted."
        + organisation::shownOnlyWayOutText(folder, onlyShown);
}

ClearingOutcome clearOrganisationFolder(const std::string& folder, Clearing clearing)
{
    ClearingOutcome outcome;
    if (!organisationsOwn(folder)) {
        outcome.folderFound = false;
        return outcome;
    }
    // The folder is reached by the walk and cleared as it is held: a link on the
    // way that someone else could have laid stops it before anything goes, and
    // nothing where the link leads is touched.
    const platform::Opened held = platform::openFolder(folder);
    if (!held.ok()) {
        outcome.folderFound = false;
        if (!held.refusal.empty())
            outcome.refusal = platform::nothingRemovedText(folder, held.why());
        return outcome;
    }
    // A table held open would survive its deletion on this system, still
    // written to by the program; so nothing stays open.
    store::engine().closeAll();

    std::vector<std::string> markedTables;
    for (const auto& name : platform::heldFolderEntries(held.fd.get())) {
        if (!looksLikeTableFile(name))
            continue;
        // A folder named as a table would keep the next opening from making it.
        if (isSubFolder(held.fd.get(), name)) {
            if (clearing == Clearing::AllFiles || !keptForNewSeason(name))
                outcome.notDeleted.push_back(name);
        } else if (store::markedToStay(platform::joinPath(held.realPath, name))) {
            markedTables.push_back(name);
        }
    }
    const auto goes = [&](const std::string& name, const struct stat&) {
        if (clearing == Clearing::NewSeason && keptForNewSeason(name))
            return false;
        // A kept table's log may hold rows its main file lacks.
        if (besideOneOf(name, markedTables))
            return false;
        if (store::markedToStay(platform::joinPath(held.realPath, name))) {
            outcome.keptMarked.push_back(name);
            return false;
        }
        return true;
    };
    const auto remove = [&](int folder, const std::string& name) {
        return store::deleteTableFileIn(folder, name, platform::joinPath(held.realPath, name));
    };
    for (auto& name : platform::emptyHeldFolder(held, {goes, remove, false}))
        outcome.notDeleted.push_back(std::move(name));
    std::sort(outcome.notDeleted.begin(), outcome.notDeleted.end());
    race::recordKeptRaceFiles(folder, keptRaceNames(held.fd.get(), outcome));
    return outcome;
}

}
