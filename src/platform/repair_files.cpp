#include "repair_files.h"

#include "disk_sync.h"
#include "ended_writes.h"
#include "whole_file_write.h"
#include "folders.h"
#include "path_walk.h"
#include "paths.h"
#include "user_accounts.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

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

std::string freeCopyPath(const std::string& folder, const std::string& fileName)
{
    const fs::path name(fileName);
    const std::string stem = name.stem().string(), extension = name.extension().string();
    std::string path = joinPath(folder, fileName);
    for (int n = 2; entryExists(path) || entryExists(repairNotePath(path)); ++n)
        path = joinPath(folder, stem + "-" + std::to_string(n) + extension);
    return path;
}

std::optional<std::string> moveEarlierRepairs(const std::string& sharedFolder)
{
    const Opened shared = openFolder(sharedFolder);
    if (!shared.ok())
        return shared.refusal.empty() ? std::nullopt : std::optional<std::string>(shared.refusal);
    const std::string repairs = repairsFolderIn(shared.realPath);
    for (const std::string& name : heldFolderEntries(shared.fd.get())) {
        const std::string note = joinPath(shared.realPath, name);
        const std::string copy = copyOfNote(note);
        if (copy.empty())
            continue;
        // A note refused here stays where it is; the opening tells it, and nothing of it goes to the repairs.
        const RepairNote said = readRepairNoteIn(shared.fd.get(), name);
        if (!said.refusal.empty())
            continue;
        const std::string moved = freeCopyPath(repairs, fs::path(copy).filename().string());
        if (!makeRepairsFolder(repairs) || writeRepairNote(moved, said.table))
            return "Cannot move file " + note;
        std::error_code ec;
        // A note whose copy is gone moves all the same: the next opening drops it.
        struct stat st {};
        if (::fstatat(shared.fd.get(), fs::path(copy).filename().c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
            renameEntry(copy, moved, ec);
            if (ec) {
                removeEntry(repairNotePath(moved), ec);
                return "Cannot move file " + copy;
            }
            syncToDisk(repairs);
        }
        if (::unlinkat(shared.fd.get(), name.c_str(), 0) != 0)
            return "Cannot move file " + note;
        syncToDisk(shared.realPath);
    }
    return std::nullopt;
}

}
