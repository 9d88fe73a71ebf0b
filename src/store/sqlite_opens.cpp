// SQLite's own calls by name are redirected, not its VFS replaced: the unix
// VFS's "open", "unlink", "access", "stat", "lstat" and "readlink" are set
// (xSetSystemCall) to ours, which take a name in a held folder
// (platform/held_folders.h) from the held descriptor with openat, unlinkat,
// faccessat, fstatat and readlinkat. The unix VFS's locking, log and shared
// memory code is kept whole, as tested by SQLite itself; only where a name leads
// is ours. Every open is the one file-only open (platform::openRegularAt).
#include "sqlite_opens.h"

#include "platform/change_refusal_words.h"
#include "platform/held_folders.h"
#include "platform/path_walk.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace store {

namespace {

using OpenCall = int (*)(const char*, int, int);
using UnlinkCall = int (*)(const char*);
using AccessCall = int (*)(const char*, int);
using StatCall = int (*)(const char*, struct stat*);
using ReadlinkCall = ssize_t (*)(const char*, char*, size_t);

OpenCall systemOpen = nullptr;
UnlinkCall systemUnlink = nullptr;
AccessCall systemAccess = nullptr;
StatCall systemStat = nullptr;
StatCall systemLstat = nullptr;
ReadlinkCall systemReadlink = nullptr;

struct Expected {
    const ExpectedFile* owner;
    std::string path;
    dev_t device;
    ino_t inode;
};

// A file read while another is written has one each: one going leaves the other set.
thread_local std::vector<Expected> expected;
thread_local std::string refusal;
// The name refused last: SQLite opens a log again for reading only when it may
// not write it, and a name opened at last is not told as refused.
thread_local std::string refusedName;

// The system's own sources of bytes SQLite reads, never the program's files.
bool systemDevice(const char* path)
{
    return std::strcmp(path, "/dev/urandom") == 0 || std::strcmp(path, "/dev/null") == 0;
}

int refuse(int fd, std::string why)
{
    ::close(fd);
    refusal = std::move(why);
    errno = EACCES;
    return -1;
}

int heldOpen(const char* path, int flags, int mode)
{
    if (systemDevice(path))
        return systemOpen(path, flags | O_CLOEXEC, mode);
    // A name under no held folder (SQLite's temporary files) is opened by its
    // path, under the same rule.
    const platform::HeldPlace place = platform::heldPlaceOf(path);
    platform::Opened opened = place
        ? platform::openRegularAt(place.folder->get(), path, place.name, flags, static_cast<mode_t>(mode),
                                  platform::AlsoTaken::Folders)
        : platform::openRegularAt(AT_FDCWD, path, path, flags, static_cast<mode_t>(mode),
                                  platform::AlsoTaken::Folders);
    if (!opened.ok()) {
        refusal = opened.refusal.empty() ? platform::cannotOpenText(path, opened.error) : opened.refusal;
        refusedName = path;
        errno = opened.error ? opened.error : EACCES;
        return -1;
    }
    const int fd = opened.fd.release();
    if (refusedName == path) {
        refusal.clear();
        refusedName.clear();
    }
    const auto judged =
        std::find_if(expected.rbegin(), expected.rend(), [&](const Expected& e) { return e.path == path; });
    if (judged != expected.rend()) {
        struct stat st {};
        if (::fstat(fd, &st) != 0 || st.st_dev != judged->device || st.st_ino != judged->inode)
            return refuse(fd, "The table " + judged->path
                                  + " was replaced by another file while it was opened, and nothing was read or "
                                    "written in it. Open the organisation again; if this is told again, look at who "
                                    "changes the files in its folder.");
    }
    return fd;
}

int heldUnlink(const char* path)
{
    if (const platform::HeldPlace place = platform::heldPlaceOf(path); place && place.name != ".")
        return ::unlinkat(place.folder->get(), place.name.c_str(), 0);
    return systemUnlink(path);
}

int heldAccess(const char* path, int mode)
{
    if (const platform::HeldPlace place = platform::heldPlaceOf(path))
        return ::faccessat(place.folder->get(), place.name.c_str(), mode, 0);
    return systemAccess(path, mode);
}

// The held folder itself is looked at through its descriptor, so it never shows
// as a link laid at its name since.
int statHeld(const platform::HeldPlace& place, struct stat* st, int follow)
{
    if (place.name == ".")
        return ::fstatat(place.folder->get(), "", st, AT_EMPTY_PATH);
    return ::fstatat(place.folder->get(), place.name.c_str(), st, follow);
}

int heldStat(const char* path, struct stat* st)
{
    if (const platform::HeldPlace place = platform::heldPlaceOf(path))
        return statHeld(place, st, 0);
    return systemStat(path, st);
}

int heldLstat(const char* path, struct stat* st)
{
    if (const platform::HeldPlace place = platform::heldPlaceOf(path))
        return statHeld(place, st, AT_SYMLINK_NOFOLLOW);
    return systemLstat(path, st);
}

ssize_t heldReadlink(const char* path, char* into, size_t size)
{
    if (const platform::HeldPlace place = platform::heldPlaceOf(path); place && place.name != ".")
        return ::readlinkat(place.folder->get(), place.name.c_str(), into, size);
    return systemReadlink(path, into, size);
}

template <class Call>
bool redirect(sqlite3_vfs* vfs, const char* name, Call& system, Call ours)
{
    system = reinterpret_cast<Call>(vfs->xGetSystemCall(vfs, name));
    return system && vfs->xSetSystemCall(vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(ours)) == SQLITE_OK;
}

}

void guardSqliteOpens()
{
    static std::once_flag once;
    std::call_once(once, [] {
        sqlite3_initialize();
        sqlite3_vfs* vfs = sqlite3_vfs_find(nullptr);
        if (!vfs || vfs->iVersion < 3 || !vfs->xGetSystemCall || !vfs->xSetSystemCall)
            return;
        redirect<OpenCall>(vfs, "open", systemOpen, &heldOpen);
        redirect<UnlinkCall>(vfs, "unlink", systemUnlink, &heldUnlink);
        redirect<AccessCall>(vfs, "access", systemAccess, &heldAccess);
        redirect<StatCall>(vfs, "stat", systemStat, &heldStat);
        redirect<StatCall>(vfs, "lstat", systemLstat, &heldLstat);
        redirect<ReadlinkCall>(vfs, "readlink", systemReadlink, &heldReadlink);
    });
}

ExpectedFile::ExpectedFile(const std::string& path, int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return;
    expected.push_back(Expected{this, path, st.st_dev, st.st_ino});
}

ExpectedFile::~ExpectedFile()
{
    std::erase_if(expected, [&](const Expected& e) { return e.owner == this; });
}

std::string takeOpenRefusal()
{
    std::string taken = std::move(refusal);
    refusal.clear();
    refusedName.clear();
    return taken;
}

}
