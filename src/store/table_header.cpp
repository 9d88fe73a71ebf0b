#include "table_header.h"
#include "big_endian.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace store {

bool isOurTableFile(const std::string& path, std::string* why)
{
    // Non-blocking, so a pipe in a table's place is told, not waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (why)
            *why = "Cannot open file";
        return false;
    }
    const bool ours = isOurTableFile(fd, why);
    ::close(fd);
    return ours;
}

bool isOurTableFile(int fd, std::string* why)
{
    const auto refuse = [why](const char* text) {
        if (why)
            *why = text;
        return false;
    };
    unsigned char header[100] = {};
    std::size_t got = 0;
    while (got < sizeof header) {
        const ssize_t n = ::pread(fd, header + got, sizeof header - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    if (got < sizeof header || std::memcmp(header, "SQLite format 3", 16) != 0)
        return refuse("Not a table file");
    if (bigEndian32(header + 68) != kTableApplicationId)
        return refuse("Not a table file of this program");
    return true;
}

}
