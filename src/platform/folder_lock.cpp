#include "folder_lock.h"
#include "paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

FolderLock::FolderLock(const std::string& folder, Target target) : m_target(target)
{
    // Not handed to programs the program starts: the lock is this process's alone.
    m_fd = target == Target::LockFile
        ? ::open(joinPath(folder, fileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)
        : ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = std::strerror(errno);
        return;
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0) {
        m_status = Status::Held;
        return;
    }
    const int error = errno;
    m_status = error == EWOULDBLOCK ? Status::Busy : Status::Failed;
    m_error = std::strerror(error);
    ::close(m_fd);
    m_fd = -1;
}

FolderLock::~FolderLock()
{
    if (m_fd >= 0)
        ::close(m_fd);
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
