#include "repair_files.h"

#include "ended_writes.h"
#include "entry_move.h"
#include "folders.h"
#include "held_entries.h"
#include "held_folders.h"
#include "path_walk.h"
#include "paths.h"
#include "user_accounts.h"
#include "whole_file_write.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

constexpr std::string_view noteSuffix = ".repairing";
constexpr const char* repairsFolderName = "Repairs";

}

std::string sharedFolder(const std::string& baseFolder) { return fixedPath(sharedFolderPath, baseFolder); }

std::string repairsFolderIn(const std::string& sharedFolder) { return pathNoCase(sharedFolder, repairsFolderName); }

bool makeRepairsFolder(const std::string& repairs)
{
    const bool made = makeFoldersWalked(repairs);
    ownFolderNames(repairs);
    return made;
}

std::string readableCopyPath(const std::string& copyPath)
{
    const fs::path copy(copyPath);
    return (copy.parent_path() / ("." + copy.stem().string() + "-read.db")).string();
}

std::string rewrittenTablePath(const std::string& tablePath)
{
    const fs::path table(tablePath);
    return (table.parent_path() / ("." + table.stem().string() + "-repaired.db")).string();
}

std::string repairNotePath(const std::string& copyPath) { return copyPath + std::string(noteSuffix); }

std::string copyOfNote(const std::string& notePath)
{
    const std::string name = fs::path(notePath).filename().string();
    if (name.size() <= noteSuffix.size() || !name.ends_with(noteSuffix))
        return {};
    return notePath.substr(0, notePath.size() - noteSuffix.size());
}

std::error_code writeRepairNote(const std::string& copyPath, const std::string& tablePath)
{
    return writeWholeFile(repairNotePath(copyPath), tablePath + "\n");
}

RepairNote readRepairNoteIn(int folder, const std::string& name)
{
    const auto refused = [](const std::string& why) { return RepairNote{{}, why}; };
    const HeldFd note(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!note.valid()) {
        if (errno == ELOOP)
            return refused("is a link, which no repair of this program leaves.");
        return refused("cannot be read: " + std::generic_category().message(errno) + ".");
    }
    if (::fstat(note.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return refused("is " + kindWords(st.st_mode) + ", not a note of this program.");
    if (st.st_nlink > 1)
        return refused("has another name as well, which no note of this program has: it may be someone's "
                       "private file.");
    if (st.st_uid != ::geteuid() && st.st_uid != 0)
        return refused("was left by " + userName(st.st_uid) + ", and only this user's notes are read: "
                       + userName(st.st_uid) + " puts that repair back at their next opening.");
    std::string text;
    char buffer[4096];
    // The first line only, and no more of a note than a path takes.
    for (off_t at = 0; text.find('\n') == std::string::npos && text.size() < 65536;) {
        const ssize_t got = ::pread(note.get(), buffer, sizeof buffer, at);
        if (got <= 0)
            break;
        text.append(buffer, static_cast<std::size_t>(got));
        at += got;
    }
    return RepairNote{text.substr(0, text.find('\n')), {}};
}

std::string readRepairNote(const std::string& notePath)
{
    const std::size_t slash = notePath.find_last_of('/');
    const Opened folder = openFolder(slash == std::string::npos ? std::string(".") : notePath.substr(0, slash + 1));
    if (!folder.ok())
        return {};
    return readRepairNoteIn(folder.fd.get(), notePath.substr(slash + 1)).table;
}

namespace {

// `fileName`, else the name with "-2", "-3", ... before its extension: the first
// that `taken` says neither a copy nor its note has.
std::string freeCopyName(const std::string& fileName, const std::function<bool(const std::string&)>& taken)
{
    const fs::path name(fileName);
    const std::string stem = name.stem().string(), extension = name.extension().string();
    std::string free = fileName;
    for (int n = 2; taken(free) || taken(free + std::string(noteSuffix)); ++n)
        free = stem + "-" + std::to_string(n) + extension;
    return free;
}

// The repairs' folder of the held shared folder, made when missing, in whatever
// case its name was given; not valid when it cannot be made or is no folder.
Opened heldRepairsFolder(const Opened& shared, const std::vector<std::string>& sharedNames)
{
    const std::string spelled = spelledAs(sharedNames, repairsFolderName);
    const std::string name = spelled.empty() ? std::string(repairsFolderName) : spelled;
    std::error_code ec;
    // A share of its mode refused leaves a folder all the same; the open judges what is there.
    static_cast<void>(makeFolderIn(shared.fd.get(), shared.realPath, name, ec));
    Opened repairs = openFolderEntry(shared.fd.get(), shared.realPath, name);
    if (repairs.ok())
        ownFolderNames(repairs.realPath);
    return repairs;
}

}

std::string freeCopyPath(const std::string& folder, const std::string& fileName)
{
    return joinPath(folder, freeCopyName(fileName, [&](const std::string& name) {
        return entryExists(joinPath(folder, name));
    }));
}

std::optional<std::string> moveEarlierRepairs(const std::string& sharedFolder)
{
    const Opened shared = openFolder(sharedFolder);
    if (!shared.ok())
        return shared.refusal.empty() ? std::nullopt : std::optional<std::string>(shared.refusal);
    // Both folders are held from here on: every step is taken by a name in one
    // of them, so neither swapped for a link meanwhile leads a step elsewhere.
    const std::vector<std::string> names = heldFolderEntries(shared.fd.get());
    Opened repairs;
    FolderHold repairsHold;
    for (const std::string& name : names) {
        const std::string note = joinPath(shared.realPath, name);
        const std::string copy = copyOfNote(name);
        if (copy.empty())
            continue;
        // A note refused here stays where it is; the opening tells it, and nothing of it goes to the repairs.
        const RepairNote said = readRepairNoteIn(shared.fd.get(), name);
        if (!said.refusal.empty())
            continue;
        if (!repairs.ok()) {
            repairs = heldRepairsFolder(shared, names);
            if (!repairs.ok())
                return "Cannot move file " + note;
            // The note's whole-file write walks from this descriptor, never by the path.
            repairsHold = FolderHold(repairs.realPath, repairs.fd.get());
        }
        std::error_code ec;
        const std::string moved = freeCopyName(copy, [&](const std::string& taken) {
            return entryIn(repairs.fd.get(), taken, ec);
        });
        if (writeRepairNote(joinPath(repairs.realPath, moved), said.table))
            return "Cannot move file " + note;
        // A note whose copy is gone moves all the same: the next opening drops it.
        if (entryIn(shared.fd.get(), copy, ec)) {
            // Never over a name taken since it was found free: the copy stays with its note.
            renameNoReplaceAt(shared.fd.get(), copy, repairs.fd.get(), moved, ec);
            if (ec) {
                removeFrom(repairs.fd.get(), moved + std::string(noteSuffix), ec);
                return "Cannot move file " + joinPath(shared.realPath, copy);
            }
            ::fsync(repairs.fd.get());
        }
        if (::unlinkat(shared.fd.get(), name.c_str(), 0) != 0)
            return "Cannot move file " + note;
        ::fsync(shared.fd.get());
    }
    return std::nullopt;
}

}
