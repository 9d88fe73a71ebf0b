#include "table_header.h"
#include "big_endian.h"
#include "platform/path_walk.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace store {

bool isOurTableFile(const std::string& path, std::string* why)
{
    // Opened the one way, so a pipe in a table's place is told, not waited on,
    // and a link the rule refuses is named, not read through.
    const platform::Opened opened = platform::openFile(path, O_RDONLY);
    if (!opened.ok()) {
        // Told as a phrase, as every other reason here: the caller ends the sentence.
        std::string words = opened.refusal.empty() ? std::string("Cannot open file") : opened.refusal;
        if (words.ends_with('.'))
            words.pop_back();
        if (why)
            *why = words;
        return false;
    }
    return isOurTableFile(opened.fd.get(), why);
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
