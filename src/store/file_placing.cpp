#include "file_placing.h"

#include "errors.h"
#include "platform/change_refusal.h"
#include "platform/entry_look.h"
#include "platform/folders.h"
#include "platform/kept_attributes.h"
#include "platform/last_error.h"
#include "platform/new_file_mode.h"
#include "platform/path_walk.h"
#include "platform/whole_file_write.h"
#include "table_file.h"
#include "table_label.h"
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

// A file of ours that could not be made or opened: a refusal naming what lies
// at its name as it is, else as any failed write of `table`, after `what`.
[[noreturn]] void throwMadeFailure(const std::string& table, const platform::Opened& made, const std::string& what)
{
    if (!made.refusal.empty())
        throw EngineError(made.refusal + "\nTable: " + tableLabel(table));
    throwFileWriteFailure(table, std::error_code(made.error, std::generic_category()), what);
}

// What the file at `earlier` gives the file that takes its place; none when nothing is there.
std::optional<platform::KeptAttributes> earlierAttributes(const std::string& earlier)
{
    const platform::EntryLook look = platform::lookAtPath(earlier);
    if (look.error != 0)
        return std::nullopt;
    return platform::keptAttributes(earlier, look.status);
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
    // Where SQLite would make it 0644 whatever the folder's users expect. Made in
    // the folder held for it, never through a link at its name.
    platform::Opened made = platform::openFile(path, O_RDWR | O_CREAT | O_EXCL, platform::kNewFileMode);
    if (!made.ok())
        throwMadeFailure(table, made, "Cannot create file " + table);
    const int fd = made.fd.release();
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
    // Opened once in the folder held for it: nothing waits on a pipe or goes through a link laid at its name.
    const platform::Opened opened = platform::openFile(path, O_RDONLY);
    if (!opened.ok())
        throwMadeFailure(path, opened, "Cannot open file " + path);
    const std::error_code ec = platform::giveKeptAttributes(opened.fd.get(), attributes);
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
