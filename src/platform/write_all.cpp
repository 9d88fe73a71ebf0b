/*
 * Calls write until the count reaches zero, so a size of zero succeeds without a call.
 */
#include "write_all.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        // Trying again here could loop forever.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}
