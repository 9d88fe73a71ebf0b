#include "sqlite_opens.h"

#include "platform/path_walk.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

namespace store {

namespace {

using OpenCall = int (*)(const char*, int, int);

OpenCall systemOpen = nullptr;

struct Expected {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    bool set = false;
};

thread_local Expected expected;
thread_local std::string refusal;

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

int guardedOpen(const char* path, int flags, int mode)
{
    const int fd = systemOpen(path, flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        if (errno == ELOOP)
            refusal = std::string(path) + " is a link where the program keeps a file of its own, and no link is "
                                          "followed there; nothing was read or written through it. Remove the link.";
        return fd;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return refuse(fd, std::string(path) + " cannot be looked at: " + std::strerror(errno) + ".");
    if (!S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode) && !systemDevice(path))
        return refuse(fd, platform::notAFileText(path, st.st_mode));
    if (expected.set && expected.path == path && (st.st_dev != expected.device || st.st_ino != expected.inode))
        return refuse(fd, "The table " + expected.path
                              + " was replaced by another file while it was opened, and nothing was read or "
                                "written in it. Open the organisation again; if this is told again, look at who "
                                "changes the files in its folder.");
    if ((flags & O_NONBLOCK) == 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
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
        systemOpen = reinterpret_cast<OpenCall>(vfs->xGetSystemCall(vfs, "open"));
        if (systemOpen)
            vfs->xSetSystemCall(vfs, "open", reinterpret_cast<sqlite3_syscall_ptr>(&guardedOpen));
    });
}

ExpectedFile::ExpectedFile(const std::string& path, int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return;
    expected = Expected{path, st.st_dev, st.st_ino, true};
}

ExpectedFile::~ExpectedFile()
{
    expected = Expected{};
}

std::string takeOpenRefusal()
{
    std::string taken = std::move(refusal);
    refusal.clear();
    return taken;
}

}
