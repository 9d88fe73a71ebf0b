#include "folder_lock.h"
#include "paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

FolderLock::FolderLock(const std::string& folder)
{
    // Not handed to programs the program starts: the lock is this process's alone.
    m_fd = ::open(joinPath(folder, fileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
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

}
