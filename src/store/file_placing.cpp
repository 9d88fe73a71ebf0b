#include "file_placing.h"

#include "errors.h"
#include "platform/change_refusal.h"
#include "platform/folders.h"
#include "platform/kept_attributes.h"
#include "platform/last_error.h"
#include "platform/new_file_mode.h"
#include "platform/path_walk.h"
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
    refuseTableOnlyRead(path);
    // What is left is a save's own: a folder whose sticky bit keeps another's file.
    if (const std::error_code refused = platform::saveRefusal(path))
        throwFileWriteFailure(path, refused, "Cannot create file " + path);
}

bool markedToStay(const std::string& path)
{
    return platform::isOwnersMark(platform::fileChangeRefusal(path));
}

void refuseRemoval(const std::string& path)
{
    refuseTableOnlyRead(path);
}

void makeEmptyFile(const std::string& path, const std::string& table)
{
    // Where SQLite would make it 0644 whatever the folder's users expect.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, platform::kNewFileMode);
    if (fd < 0)
        throwFileWriteFailure(table, platform::lastError(), "Cannot create file " + table);
    const auto kept = earlierAttributes(table);
    const std::error_code ec = kept ? platform::giveKeptAttributes(fd, *kept)
                                    : platform::shareNewEntry(fd, platform::folderOf(path));
    ::close(fd);
    if (!ec)
        return;
    std::error_code removed;
    platform::removeEntry(path, removed);
    throwFileWriteFailure(table, ec, "Cannot create file " + table);
}

namespace {

void giveAttributes(const std::string& path, const platform::KeptAttributes& attributes, const std::string& named)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throwFileWriteFailure(path, platform::lastError(), "Cannot open file " + path);
    const std::error_code ec = platform::giveKeptAttributes(fd, attributes);
    ::close(fd);
    if (ec)
        throwFileWriteFailure(named, ec, "Cannot replace file " + named);
}

}

std::optional<platform::KeptAttributes> giveTargetsAttributes(const std::string& from, const std::string& to)
{
    const auto target = earlierAttributes(to);
    if (!target)
        return std::nullopt;
    auto had = earlierAttributes(from);
    if (!had)
        throwFileWriteFailure(from, platform::lastError(), "Cannot open file " + from);
    giveAttributes(from, *target, to);
    return had;
}

void putBackAttributes(const std::string& path, const platform::KeptAttributes& had)
{
    giveAttributes(path, had, path);
}

}
