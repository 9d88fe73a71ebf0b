/*
 * Turns a level folder that holds one organisation's files directly into one where they sit in a
 * subfolder. The conversion runs in a fixed order: tests that end it quietly, then reading the
 * name from FixList, creating and opening the target, moving entry by entry, and last the registry
 * row. Both folders stay open as descriptors throughout, and the mover gets those with a bare
 * name. The outcome travels back in one result, where an empty refusal with `migrated` false means
 * there was nothing to convert.
 */
#include "layout_migration.h"

#include "organisation/level_registry.h"
#include "organisation/organisation_name.h"
#include "platform/entry_look.h"
#include "platform/paths.h"
#include "store/bound_table.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/table_def.h"

#include <algorithm>
#include <sys/stat.h>

namespace app {

namespace {

// Compared without regard to case, so an entry listed as "FIXLIST.DB" is found too and is also
// kept for last.
const std::string fixListFile = "FixList.db";

// The length test comes first because `size() - 3` would wrap round for a shorter name and make
// `substr` throw. A bare ".db" has length 3 and is no table name; "Races.DB" is one.
bool hasTableName(const std::string& name)
{
    return name.size() > 3 && platform::sameNoCase(name.substr(name.size() - 3), ".db");
}

// The name is copied out before the table is closed, and the table is closed before the caller
// starts moving, since FixList.db is itself one of the entries that move. A FixList without rows
// gives an empty name.
std::string readOrganisationName(store::Table& work, const std::string& levelFolder)
{
    store::openBound(work, levelFolder, "FixList");
    work.first();
    const std::string name = work.hasRow() ? work.asString("OrgName") : std::string();
    store::closeAndUnbind(work);
    return name;
}

// Blanks inside the name stay: " North  Club " becomes "North  Club".
std::string trimmed(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

// An entry of the held folder by its own name, not followed if a link.
bool hasEntry(int folder, const std::string& name, mode_t* mode = nullptr)
{
    // On false `mode` is not written, so callers start it at 0, which `S_ISREG` rejects.
    const platform::EntryLook look = platform::lookAtEntry(folder, name);
    if (look.error != 0)
        return false;
    if (mode)
        *mode = look.mode;
    return true;
}

// Only `Taken` gets the long text, as there the user can clear the clash; every other outcome gets
// the short one.
std::string refusalOf(platform::MoveOutcome outcome, const std::string& from, const std::string& target,
                      const std::string& name)
{
    if (outcome != platform::MoveOutcome::Taken)
        return "Cannot move file " + from;
    return "Cannot move file " + from + ": " + target + " already holds an entry named " + name
        + ", and nothing is moved over another entry. Move one of the two away, then start the program again.";
}

}

platform::MoveOutcome FileSystemMover::move(const platform::Opened& from, const platform::Opened& to,
                                            const std::string& name)
{
    mode_t mode = 0;
    // Only a regular file with a table's name goes through the store. A folder or a link that
    // happens to end in ".db" is moved as a plain entry.
    if (!hasTableName(name) || !hasEntry(from.fd.get(), name, &mode) || !S_ISREG(mode))
        return platform::moveEntryAt(from.fd.get(), to.fd.get(), name);
    try {
        // False from the store means the name is in use in the target folder.
        return store::moveTableFileToFreeName(from.fd.get(), to.fd.get(), name, platform::joinPath(from.realPath, name),
                                              platform::joinPath(to.realPath, name))
            ? platform::MoveOutcome::Moved
            : platform::MoveOutcome::Taken;
    } catch (const store::EngineError&) {
        // A table file the store raises an error on is still tried as a plain entry, and that
        // attempt's outcome is the one reported.
        return platform::moveEntryAt(from.fd.get(), to.fd.get(), name);
    }
}

MigrationResult migrateOlderLayout(store::Table& registry, store::Table& work, const std::string& baseFolder,
                                   race::Level level, EntryMover& mover)
{
    MigrationResult result;
    // A registry with any row ends it here, so a finished conversion is not repeated at later
    // starts.
    if (!registry.isEmpty())
        return result;
    const std::string levelPath = platform::joinPath(baseFolder, race::names(level).folder);
    const platform::Opened levelFolder = platform::openFolder(levelPath);
    if (!levelFolder.ok()) {
        // No level folder holds no older layout; one the walk refuses may, and is told.
        if (!levelFolder.refusal.empty())
            result.refusal = "Nothing was moved out of " + levelPath + ". " + levelFolder.why();
        return result;
    }
    const auto listed = platform::heldFolderEntries(levelFolder.fd.get());
    const auto fixList = std::find_if(listed.begin(), listed.end(),
                                      [](const std::string& e) { return platform::sameNoCase(e, fixListFile); });
    mode_t fixMode = 0;
    if (fixList == listed.end() || !hasEntry(levelFolder.fd.get(), *fixList, &fixMode) || !S_ISREG(fixMode))
        return result;
    // The name is registered as the folder is named, without the blanks around it,
    // so that picking it in the list opens that folder.
    const std::string folderName = trimmed(readOrganisationName(work, levelFolder.realPath));
    // A FixList without a usable name gives no folder to move into: the level is left as it is.
    if (!organisation::isPlainFolderName(QString::fromStdString(folderName)))
        return result;
    // Set before anything has moved, so a filled name does not show that the conversion succeeded;
    // `migrated` does.
    result.organisation = folderName;
    const std::string targetPath = platform::joinPath(levelFolder.realPath, folderName);
    std::string why;
    if (!platform::makeFoldersWalked(targetPath, &why)) {
        result.refusal = "Cannot create folder " + targetPath + ": " + why + " Nothing was moved out of "
            + levelPath + ".";
        return result;
    }
    const platform::Opened target = platform::openFolder(targetPath);
    if (!target.ok()) {
        result.refusal = "Nothing was moved out of " + levelPath + ". " + target.why();
        return result;
    }

    // Listed afresh because the target now lies inside the level folder; it is taken off the list
    // so that it is not moved into itself.
    std::vector<std::string> entries = platform::heldFolderEntries(levelFolder.fd.get());
    std::erase(entries, folderName);
    // Entries that are not FixList come first in their listed order: A.db, FixList.db, B.db
    // becomes A.db, B.db, FixList.db.
    std::stable_partition(entries.begin(), entries.end(),
                          [](const std::string& e) { return !platform::sameNoCase(e, fixListFile); });
    for (const auto& entry : entries) {
        // A table's side files go with the table itself.
        if (!hasEntry(levelFolder.fd.get(), entry))
            continue;
        const auto outcome = mover.move(levelFolder, target, entry);
        // `Copied` counts as success like `Moved`. Any other outcome ends the loop at once:
        // entries moved so far stay in the target, and with the registry still empty and
        // FixList.db not yet gone, the next start takes up the rest.
        if (outcome != platform::MoveOutcome::Moved && outcome != platform::MoveOutcome::Copied) {
            result.refusal = refusalOf(outcome, platform::joinPath(levelPath, entry), targetPath, entry);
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
