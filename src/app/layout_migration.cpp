#include "layout_migration.h"

#include "organisation/level_registry.h"
#include "organisation/organisation_name.h"
#include "platform/path_walk.h"
#include "platform/paths.h"
#include "store/bound_table.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/table_def.h"

#include <algorithm>
#include <filesystem>

namespace app {

namespace {

const std::string fixListFile = "FixList.db";

bool isTableFile(const std::string& path)
{
    const std::string ext = std::filesystem::path(path).extension().string();
    return platform::sameNoCase(ext, ".db") && platform::fileExists(path);
}

std::string readOrganisationName(store::Table& work, const std::string& levelFolder)
{
    store::openBound(work, levelFolder, "FixList");
    work.first();
    const std::string name = work.hasRow() ? work.asString("OrgName") : std::string();
    store::closeAndUnbind(work);
    return name;
}

std::string trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

}

platform::MoveOutcome FileSystemMover::move(const std::string& from, const std::string& to)
{
    if (!isTableFile(from))
        return platform::moveEntry(from, to);
    try {
        store::moveTableFile(from, to);
        return platform::MoveOutcome::Moved;
    } catch (const store::EngineError&) {
        return platform::moveEntry(from, to);
    }
}

bool hasOlderLayout(store::Table& registry, const std::string& baseFolder, race::Level level)
{
    const std::string levelFolder = platform::joinPath(baseFolder, race::names(level).folder);
    return registry.isEmpty() && platform::fileExists(platform::pathNoCase(levelFolder, fixListFile));
}

MigrationResult migrateOlderLayout(store::Table& registry, store::Table& work, const std::string& baseFolder,
                                   race::Level level, EntryMover& mover)
{
    MigrationResult result;
    if (!hasOlderLayout(registry, baseFolder, level))
        return result;
    const std::string levelFolder = platform::joinPath(baseFolder, race::names(level).folder);
    // The name is registered as the folder is named, without the blanks around it,
    // so that picking it in the list opens that folder.
    const std::string folderName = trimmed(readOrganisationName(work, levelFolder));
    // A FixList without a usable name gives no folder to move into: the level is left as it is.
    if (!organisation::isPlainFolderName(QString::fromStdString(folderName)))
        return result;
    result.organisation = folderName;
    const std::string target = platform::joinPath(levelFolder, folderName);
    platform::makeFoldersWalked(target);

    std::vector<std::string> entries = platform::folderEntries(levelFolder);
    std::erase(entries, folderName);
    std::stable_partition(entries.begin(), entries.end(),
                          [](const std::string& e) { return !platform::sameNoCase(e, fixListFile); });
    for (const auto& entry : entries) {
        const std::string from = platform::joinPath(levelFolder, entry);
        // A table's side files go with the table itself.
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec)))
            continue;
        const auto outcome = mover.move(from, platform::joinPath(target, entry));
        if (outcome == platform::MoveOutcome::ReadOnly || outcome == platform::MoveOutcome::Failed) {
            result.refusedEntry = from;
            return result;
        }
    }
    registry.append();
    registry.setString("OrgName", result.organisation);
    registry.post();
    result.migrated = true;
    return result;
}

}
