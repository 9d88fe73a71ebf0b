#include "file_placing.h"

#include "errors.h"
#include "platform/kept_attributes.h"
#include "platform/new_file_mode.h"
#include "platform/read_only_mark.h"
#include "platform/whole_file_write.h"
#include "table_file.h"
#include "write_failures.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace store {

namespace {

bool folderMarked(const std::string& path)
{
    struct stat st {};
    return ::stat(folderOfFile(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode) && platform::hasReadOnlyMode(st);
}

// What the file at `earlier` gives the file that takes its place; none when nothing is there.
std::optional<platform::KeptAttributes> earlierAttributes(const std::string& earlier)
{
    struct stat st {};
    if (::stat(earlier.c_str(), &st) != 0)
        return std::nullopt;
    return platform::keptAttributes(earlier, st);
}

}

void refusePlacing(const std::string& path)
{
    refuseMarkedTable(path);
    if (const std::error_code refused = platform::saveRefusal(path))
        throwFileWriteFailure(path, refused, "Cannot create file " + path);
}

bool markedToStay(const std::string& path)
{
    return platform::hasReadOnlyMark(path) || folderMarked(path);
}

void refuseRemoval(const std::string& path)
{
    // A folder marked read-only is a place only read: refused there too.
    refuseMarkedTable(path);
}

void makeEmptyFile(const std::string& path, const std::string& table)
{
    // Where SQLite would make it 0644 whatever the folder's users expect.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, platform::kNewFileMode);
    if (fd < 0)
        throwFileWriteFailure(table, std::error_code(errno, std::generic_category()), "Cannot create file " + table);
    const auto kept = earlierAttributes(table);
    const std::error_code ec = kept ? platform::giveKeptAttributes(fd, *kept) : std::error_code();
    ::close(fd);
    if (!ec)
        return;
    std::error_code removed;
    fs::remove(path, removed);
    throwFileWriteFailure(table, ec, "Cannot create file " + table);
}

void takeAttributesOf(const std::string& to, const std::string& from)
{
    const auto kept = earlierAttributes(to);
    if (!kept)
        return;
    const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throwFileWriteFailure(from, std::error_code(errno, std::generic_category()), "Cannot open file " + from);
    const std::error_code ec = platform::giveKeptAttributes(fd, *kept);
    ::close(fd);
    if (ec)
        throwFileWriteFailure(to, ec, "Cannot replace file " + to);
}

}
