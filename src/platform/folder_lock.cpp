#include "folder_lock.h"
#include "lock_holder.h"
#include "new_file_mode.h"
#include "path_walk.h"
#include "paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// A refusal told as the reason the folder cannot be used, in the middle of a sentence.
std::string midSentence(std::string refusal)
{
    if (!refusal.empty() && refusal.back() == '.')
        refusal.pop_back();
    return refusal;
}

// Failures of making a file that say the folder takes no new file from this user.
bool folderTakesNoFile(int error)
{
    return error == EACCES || error == EPERM || error == EROFS;
}

}

FolderLock::FolderLock(const std::string& folder, Target target) : m_target(target)
{
    if (target == Target::LockFile)
        openLockFile(folder);
    else
        openFolderItself(folder);
    if (m_fd < 0) {
        if (m_error.empty())
            m_error = std::strerror(errno);
        return;
    }
    lock();
}

void FolderLock::openLockFile(const std::string& folder)
{
    const std::string path = joinPath(folder, fileName);
    // flock needs no write access: a lock file another member of the folder's
    // group made serves this user as long as they may read it. Opened through the
    // walk, without blocking: a pipe at the name stops the start by name, and a
    // link is followed only by the link rule.
    if (takeExisting(path))
        return;
    if (m_fd >= 0 || errno != ENOENT) {
        struct stat st {};
        if (m_fd < 0 && errno == EACCES && ::stat(path.c_str(), &st) == 0) {
            m_status = Status::Unreadable;
            m_owner = st.st_uid;
            m_error = std::strerror(EACCES);
        }
        return;
    }
    // Made new or not at all: a link laid at the name, leading nowhere, must not
    // make a file wherever it points.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kNewFileMode);
    if (m_fd < 0 && errno == EEXIST) {
        // Another copy made it meanwhile, or the name is such a link.
        if (takeExisting(path))
            return;
        if (m_fd < 0 && errno == ENOENT)
            m_error = "its lock file " + path + " is a link to a file that is not there, and nothing is made "
                      "through a link; remove the link";
        return;
    }
    if (m_fd >= 0) {
        if (const std::error_code ec = shareNewEntry(m_fd, folder)) {
            ::close(m_fd);
            m_fd = -1;
            errno = ec.value();
        }
        return;
    }
    if (!folderTakesNoFile(errno))
        return;
    m_target = Target::Folder;
    openFolderItself(folder);
}

void FolderLock::openFolderItself(const std::string& folder)
{
    // Reached the one way, so a folder link the rule refuses is not locked in the
    // folder's place; not handed to programs the program starts (O_CLOEXEC).
    Opened opened = openFolder(folder);
    m_realPath = opened.realPath;
    m_fd = opened.fd.release();
    if (m_fd < 0) {
        m_error = midSentence(opened.refusal);
        errno = opened.error;
    }
}

bool FolderLock::takeExisting(const std::string& path)
{
    Opened opened = openFile(path, O_RDONLY);
    m_fd = opened.fd.release();
    if (opened.refusal.empty()) {
        errno = opened.error;
        return false;
    }
    m_error = midSentence(opened.refusal);
    return true;
}

void FolderLock::lock()
{
    struct stat opened {};
    if (m_target == Target::Folder && ::fstat(m_fd, &opened) == 0) {
        m_dev = opened.st_dev;
        m_ino = opened.st_ino;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_status = Status::Held;
        return;
    }
    const int error = errno;
    m_status = error == EWOULDBLOCK ? Status::Busy : Status::Failed;
    if (m_status == Status::Busy)
        m_holder = lockHoldersUser(m_fd);
    m_error = std::strerror(error);
    ::close(m_fd);
    m_fd = -1;
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool FolderLock::sameFolderAs(const FolderLock& other) const
{
    return m_ino != 0 && m_dev == other.m_dev && m_ino == other.m_ino;
}

bool FolderLock::holdsFolder(const std::string& folder) const
{
    if (m_status != Status::Held || m_target != Target::Folder)
        return false;
    // The open directory keeps its inode number from being reused, so device and
    // inode name it for as long as the lock is held.
    struct stat held {}, asked {};
    return ::fstat(m_fd, &held) == 0 && ::stat(folder.c_str(), &asked) == 0 && held.st_dev == asked.st_dev
        && held.st_ino == asked.st_ino;
}

}
