/*
 * Appends blocks of up to 64 KiB until a read gives 0 bytes; a short read only means another turn.
 */
#include "read_all.h"

#include <cerrno>
#include <unistd.h>

namespace platform {

bool readAll(int fd, std::string& bytes)
{
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
}

}
