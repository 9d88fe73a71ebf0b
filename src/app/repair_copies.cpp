#include "repair_copies.h"

#include "platform/ascii_case.h"
#include "platform/entry_look.h"
#include "platform/held_entries.h"
#include "platform/path_walk.h"
#include "platform/paths.h"
#include "platform/repair_files.h"
#include "race/level.h"
#include "store/write_failures.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/table.h"
#include "store/table_header.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace app {

namespace {

std::optional<std::int64_t> countRows(const std::string& path)
{
    try {
        const fs::path file(path);
        store::Table table(file.parent_path().string(), file.filename().string());
        table.open();
        return table.recordCount();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}

void noteRepairStarted(const std::string& savedPath, const std::string& tablePath)
{
    if (const std::error_code ec = platform::writeRepairNote(savedPath, fs::absolute(tablePath).string())) {
        const std::string note = platform::repairNotePath(savedPath);
        store::throwFileWriteFailure(note, ec, "Cannot create file " + note);
    }
}

void noteRepairEnded(const std::string& savedPath)
{
    std::error_code ec;
    platform::removeEntry(platform::repairNotePath(savedPath), ec);
}

bool sameBytes(const std::string& a, const std::string& b)
{
    const platform::Opened left = platform::openFile(a, O_RDONLY), right = platform::openFile(b, O_RDONLY);
    if (!left.ok() || !right.ok())
        return false;
    char x[8192], y[8192];
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(left.fd.get(), x, sizeof x, at);
        if (got < 0 || ::pread(right.fd.get(), y, sizeof y, at) != got || !std::equal(x, x + got, y))
            return false;
        if (got == 0)
            return true;
        at += got;
    }
}

void putCopyBack(const std::string& savedPath, const std::string& tablePath, int savedFile)
{
    const fs::path table(tablePath);
    const std::string aside = (table.parent_path() / ("." + table.filename().string() + ".put-back")).string();
    store::deleteTableFile(aside, false);
    try {
        store::copyTableFileAside(savedPath, aside, savedFile);
        if (!sameBytes(savedPath, aside))
            throw store::EngineError("The copy of " + savedPath + " beside the table differs from it.\nTable: "
                                     + tablePath);
        store::replaceTableFile(aside, tablePath);
    } catch (...) {
        store::deleteTableFile(aside, false);
        throw;
    }
}

namespace {

fs::path plainAbsolute(const std::string& path)
{
    std::error_code ec;
    const fs::path absolute = fs::absolute(path, ec);
    return (ec ? fs::path(path) : absolute).lexically_normal();
}

bool tableFileName(const fs::path& path)
{
    const std::string name = path.filename().string();
    return name.size() > 3 && platform::sameNoCase(name.substr(name.size() - 3), ".db");
}

// Whether the table file lies in an organisation's folder of the base folder
// `folder` lies in: base / level folder / name.
bool ofAnOrganisation(const fs::path& table, const fs::path& folder)
{
    const fs::path level = table.parent_path().parent_path();
    if (level.parent_path() != folder.parent_path().parent_path())
        return false;
    return std::any_of(race::levels.begin(), race::levels.end(),
                       [&](const race::LevelNames& names) { return level.filename() == names.folder; });
}

// One folder of notes, held open as the walk found it: its notes and copies are
// taken as they lie there, never through a path looked up again.
struct NotesFolder {
    platform::HeldFd fd;
    std::string path;
};

// The repair the note `name` of `notes` tells of, when it is one of a table of
// `folder` (of `onlyTable` alone, when given), its copy put back where it can be.
// None when the note is of another organisation's table, or of a repair whose
// copy has gone already. A note that names anything but a table file of an
// organisation's folder, by a plain path, or whose copy is no table of ours as it
// lies, is left as it is and told, nothing copied or removed.
std::optional<UnfinishedRepair> recoverRepair(const NotesFolder& notes, const std::string& name,
                                              const fs::path& folder, const std::string& onlyTable)
{
    const std::string note = platform::joinPath(notes.path, name);
    const std::string copy = platform::copyOfNote(note);
    if (copy.empty())
        return std::nullopt;
    const auto left = [&](const std::string& why) {
        UnfinishedRepair repair;
        repair.notePath = note;
        repair.copyPath = copy;
        repair.error = why;
        return repair;
    };
    const platform::RepairNote said = platform::readRepairNoteIn(notes.fd.get(), name);
    if (!said.refusal.empty())
        return left("it " + said.refusal);
    const std::string& target = said.table;
    const fs::path table = plainAbsolute(target);
    if (target.empty() || target.front() != '/' || !tableFileName(table) || !ofAnOrganisation(table, folder))
        return left("it names " + (target.empty() ? std::string("no file") : target)
                    + ", which is not a table file of an organisation's folder.");
    if (table.parent_path() != folder)
        return std::nullopt;
    if (!onlyTable.empty() && table != plainAbsolute(onlyTable))
        return std::nullopt;
    const std::string copyName = fs::path(copy).filename().string();
    std::error_code removal;
    const platform::EntryLook copyEntry = platform::lookAtEntry(notes.fd.get(), copyName);
    if (copyEntry.error != 0) {
        // The copy went after a repair that did finish: only the note was left.
        platform::removeFrom(notes.fd.get(), name, removal);
        return std::nullopt;
    }
    // A saved copy is never a link: one in its place is nobody's repair.
    if (copyEntry.link())
        return left("its copy " + copy + " is a link, which no repair of this program leaves.");
    const platform::Opened saved = platform::openEntry(notes.fd.get(), notes.path, copyName, O_RDONLY);
    if (!saved.ok())
        return left(saved.why());
    std::string notOurs;
    if (!store::isOurTableFile(saved.fd.get(), &notOurs))
        return left("its copy " + copy + " is not a table file of this program (" + notOurs + ").");
    UnfinishedRepair repair;
    repair.tablePath = table.string();
    repair.copyPath = copy;
    try {
        putCopyBack(repair.copyPath, repair.tablePath, saved.fd.get());
        repair.putBack = true;
        repair.rows = countRows(repair.tablePath);
        // Note and copy go by their names in the folder held, never through a path looked up again.
        platform::removeFrom(notes.fd.get(), name, removal);
        store::deleteTableFileIn(notes.fd.get(), copyName, repair.copyPath);
        // What the killed repair had begun to write from the copy.
        store::deleteTableFile(platform::readableCopyPath(repair.copyPath), false);
        store::deleteTableFile(platform::rewrittenTablePath(repair.tablePath), false);
    } catch (const std::exception& error) {
        repair.error = error.what();
        repair.rows = countRows(repair.copyPath);
    }
    return repair;
}

}

std::vector<UnfinishedRepair> recoverUnfinishedRepairs(const std::string& sharedFolder, const std::string& tableFolder,
                                                       const std::string& onlyTable)
{
    std::vector<UnfinishedRepair> found;
    // Both folders of notes are reached by the walk: one behind a link someone
    // else could have laid is told, and nothing in it is read or moved.
    const auto held = [&](const std::string& path) -> std::optional<NotesFolder> {
        platform::Opened opened = platform::openFolder(path);
        if (opened.ok())
            return NotesFolder{std::move(opened.fd), opened.realPath};
        if (!opened.refusal.empty()) {
            UnfinishedRepair refused;
            refused.notePath = path;
            refused.error = opened.refusal;
            found.push_back(std::move(refused));
        }
        return std::nullopt;
    };
    auto shared = held(sharedFolder);
    if (!shared)
        return found;
    // What an earlier run left in the shared folder moves in with the rest; what
    // cannot move is put back from where it is.
    platform::moveEarlierRepairs(shared->path);
    const fs::path folder = plainAbsolute(tableFolder);
    auto repairs = held(platform::repairsFolderIn(shared->path));
    for (const NotesFolder* notes : {repairs ? &*repairs : nullptr, &*shared}) {
        if (!notes)
            continue;
        for (const auto& name : platform::heldFolderEntries(notes->fd.get()))
            if (auto repair = recoverRepair(*notes, name, folder, onlyTable))
                found.push_back(std::move(*repair));
    }
    return found;
}

std::string unfinishedRepairText(const UnfinishedRepair& repair)
{
    // A folder of notes reached only through a refused link has no copy named.
    if (!repair.notePath.empty() && repair.copyPath.empty())
        return "The saved copies of table repairs in " + repair.notePath + " were not looked at, and nothing was "
            "put back: " + repair.error;
    if (!repair.notePath.empty())
        return "The repair note " + repair.notePath + " was left as it is, and nothing was put back from it: "
            + repair.error + "\n\nRemove it if no repair of this program left it there.";
    const std::string rows = repair.rows ? std::to_string(*repair.rows) + " rows" : "rows that cannot be counted";
    if (repair.putBack)
        return "A repair of the table " + repair.tablePath + " did not finish. The table was put back as it was "
               "before the repair from its saved copy (" + rows + ").";
    return "A repair of the table " + repair.tablePath + " did not finish, and its saved copy (" + rows
        + ") could not be put back: " + repair.error + "\n\nThe saved copy is kept as " + repair.copyPath + ".";
}

}
