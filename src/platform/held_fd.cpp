/*
 * Closes a descriptor once, through its single owner: release() empties the holder, so a
 * moved-from object closes nothing.
 */
#include "held_fd.h"

#include <unistd.h>

namespace platform {

HeldFd::~HeldFd()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

HeldFd& HeldFd::operator=(HeldFd&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.release();
    }
    return *this;
}

int HeldFd::release()
{
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

}
