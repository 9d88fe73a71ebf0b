#include "open_lock.h"
#include "errors.h"
#include "platform/entry_look.h"
#include "platform/path_walk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <utility>

namespace store {

namespace {

// Past the bytes SQLite locks (from 0x40000000, 512 of them), so the two never meet.
constexpr off_t kOpenByte = 0x40000000 + 1024;
// The byte of the shared memory file on which every SQLite connection keeps a
// read lock while it has the database open.
constexpr off_t kShmDmsByte = 128;

// Open-file-description locks: held by this descriptor, so they also tell two
// openings within one process apart, and closing another descriptor of the file
// does not drop them.
bool setLock(int fd, short type, off_t at, bool wait)
{
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = at;
    lock.l_len = 1;
    for (;;) {
        if (fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}


// ntfs-3g counts the DOS short name Windows gives a name that is not 8.3 as a
// link of its own; it shows that name only on a file with no other link.
bool hasDosShortName(int fd)
{
    return fgetxattr(fd, "system.ntfs_dos_name", nullptr, 0) > 0;
}

// The descriptor still names the file at the path, as the walk finds it (from
// the folder held, where it is): one renamed over it meanwhile is another.
bool stillThere(int fd, const std::string& path)
{
    const platform::Walked walked = platform::walkTo(path);
    struct stat held {};
    if (!walked.ok() || fstat(fd, &held) != 0)
        return false;
    const platform::EntryLook now = platform::lookAtEntry(walked.folder.get(), walked.name);
    return now.error == 0 && held.st_dev == now.status.st_dev && held.st_ino == now.status.st_ino;
}

// Opened through the one way to the files (platform/path_walk.h): no link the
// rule refuses is followed, and a pipe or device at the name is told by name
// instead of waited on.
int openFile(const std::string& path, const std::string& label, bool& writable)
{
    platform::Opened opened = platform::openFile(path, O_RDWR);
    writable = opened.ok();
    if (!opened.ok() && opened.refusal.empty()
        && (opened.error == EACCES || opened.error == EROFS || opened.error == EPERM))
        opened = platform::openFile(path, O_RDONLY);
    if (!opened.ok()) {
        if (!opened.refusal.empty())
            throw EngineError(opened.refusal + "\nTable: " + label);
        throw EngineError(std::string("Cannot open file: ") + std::strerror(opened.error) + ".\nTable: " + label);
    }
    return opened.fd.release();
}

}

bool sqliteHasItOpen(const std::string& path)
{
    const platform::Opened shm = platform::openFile(path + "-shm", O_RDONLY);
    if (!shm.ok())
        return false;
    const int fd = shm.fd.get();
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = kShmDmsByte;
    lock.l_len = 1;
    return fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

std::string inUseElsewhere(const std::string& label)
{
    return "Table is in use by another program.\nTable: " + label;
}

OpenLock::~OpenLock()
{
    release();
}

OpenLock::OpenLock(OpenLock&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_alone(std::exchange(other.m_alone, false)),
      m_writable(std::exchange(other.m_writable, false))
{
}

OpenLock& OpenLock::operator=(OpenLock&& other) noexcept
{
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_alone = std::exchange(other.m_alone, false);
        m_writable = std::exchange(other.m_writable, false);
    }
    return *this;
}

void OpenLock::release()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_alone = false;
    m_writable = false;
}

void OpenLock::refuseSecondName(const std::string& label) const
{
    struct stat st {};
    // The short name is asked of a file with more than one link only: every opening passes here.
    if (!m_writable || ::fstat(m_fd, &st) != 0 || st.st_nlink <= 1
        || st.st_nlink - (hasDosShortName(m_fd) ? 1 : 0) <= 1)
        return;
    // Nothing to delete: the other name may be the only other copy, or a back-up.
    // Organisations open only from the base folder's lists, so the way out copies
    // all of it; cp -a would keep the links between the files it copies.
    throw EngineError("The table file has a second name on the disk: the same file is also reached under "
                      "another name, linked instead of copied (as cp -al or a back-up tool that links files "
                      "makes it). Two programs could then write it at once and lose each other's rows, so it was "
                      "not opened. Copy the whole base folder as plain files (a file manager's copy, or "
                      "cp -r --preserve=mode,timestamps) and start the program in the copy.\nTable: " + label);
}

void OpenLock::share()
{
    if (m_fd >= 0 && m_alone)
        setLock(m_fd, F_RDLCK, kOpenByte, false);
    m_alone = false;
}

OpenLock OpenLock::take(const std::string& path, const std::string& label)
{
    for (;;) {
        OpenLock lock;
        bool& writable = lock.m_writable;
        lock.m_fd = openFile(path, label, writable);
        if (writable && setLock(lock.m_fd, F_WRLCK, kOpenByte, false)) {
            if (!stillThere(lock.m_fd, path))
                continue;
            lock.m_alone = true;
            if (sqliteHasItOpen(path))
                lock.share();
            return lock;
        }
        if (!setLock(lock.m_fd, F_RDLCK, kOpenByte, true))
            throw EngineError(std::string("Cannot lock the file: ") + std::strerror(errno) + ".\nTable: " + label);
        if (stillThere(lock.m_fd, path))
            return lock;
    }
}

OpenLock OpenLock::takeAlone(const std::string& path, const std::string& label)
{
    OpenLock lock;
    bool& writable = lock.m_writable;
    lock.m_fd = openFile(path, label, writable);
    // A file nobody may write to is written by no program either.
    if (writable && (!setLock(lock.m_fd, F_WRLCK, kOpenByte, false) || sqliteHasItOpen(path)))
        throw EngineError(inUseElsewhere(label));
    lock.m_alone = true;
    return lock;
}

}
