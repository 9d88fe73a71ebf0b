#include "table_presence.h"

#include "errors.h"
#include "table_header.h"
#include "table_label.h"
#include "platform/path_walk.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace store {

namespace {

// The system's words for the error, in English: the program keeps its messages in the C locale.
std::string reason(int error)
{
    return std::generic_category().message(error);
}

// Where the link at `path` points, as a whole path: a relative target is read from the link's folder.
std::string linkTarget(const std::string& path)
{
    std::error_code ec;
    const fs::path target = fs::read_symlink(path, ec);
    if (ec)
        return "a place that cannot be read";
    return target.is_absolute() ? target.string() : (fs::path(path).parent_path() / target).lexically_normal().string();
}

[[noreturn]] void refuse(const std::string& path, const std::string& why)
{
    throw EngineError("The table " + tableLabel(path) + " " + why);
}

[[noreturn]] void refuseUnreachable(const std::string& path)
{
    const std::string to = "is a link to " + linkTarget(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        const int error = errno;
        if (error == ENOENT)
            refuse(path, to + ", which is not there. Plug in or mount what holds it, or remove the link.");
        refuse(path, to + ", which cannot be followed: " + reason(error)
                   + ". Point the link at the table's file, or remove it.");
    }
    if (S_ISDIR(st.st_mode))
        refuse(path, to + ", which is a folder. Point the link at the table's file, or remove it.");
    refuse(path, to + ", which is not a file. Point the link at the table's file, or remove it.");
}

// A link in a table's place leads only to a table of this program: anything else
// there (a text file, another program's database, a private file) is not written
// through it.
void refuseUnlessOurs(const std::string& path, const std::string& file)
{
    std::string why;
    if (!isOurTableFile(file, &why))
        refuse(path, "is a link to " + linkTarget(path)
                   + (why == "Cannot open file" ? ", which this user may not read"
                                                : ", which is not a table file of this program")
                   + ", so nothing is written through it. Point the link at the table's file, or remove it.");
}

}

std::optional<std::string> realTableFileAt(const std::string& path, platform::HeldFd* folder)
{
    // The way is walked a folder at a time, every link on it judged by the one
    // rule (link_rule.h): a club or level folder swapped for a link by another
    // member stops here as a table's own name would.
    platform::Walked walked = platform::walkTo(path);
    if (!walked.refusal.empty())
        refuse(path, "lies behind a link that is not followed, so nothing is read or written through it. "
                   + walked.refusal);
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) {
        const int error = errno;
        // A name too long for the file system cannot be there either; making it
        // fails with that reason by name.
        if (error == ENOENT || error == ENAMETOOLONG)
            return std::nullopt;
        refuse(path, "cannot be looked at: " + reason(error) + ".");
    }
    const bool link = S_ISLNK(own.st_mode);
    struct stat end {};
    if (!walked.ok() || ::fstatat(walked.folder.get(), walked.name.c_str(), &end, AT_SYMLINK_NOFOLLOW) != 0) {
        if (link)
            refuseUnreachable(path);
        refuse(path, "cannot be looked at: " + reason(walked.ok() ? errno : walked.error) + ".");
    }
    if (link && !S_ISREG(end.st_mode))
        refuseUnreachable(path);
    if (S_ISDIR(end.st_mode))
        refuse(path, "is a folder, not a table's file. Move the folder away or rename it.");
    if (!S_ISREG(end.st_mode))
        refuse(path, "is not a file. Move it away or rename it.");
    if (link)
        refuseUnlessOurs(path, walked.realPath);
    if (folder)
        *folder = std::move(walked.folder);
    return walked.realPath;
}

std::optional<std::string> tableFileAt(const std::string& path)
{
    auto real = realTableFileAt(path);
    struct stat own {};
    if (real && ::lstat(path.c_str(), &own) == 0 && !S_ISLNK(own.st_mode))
        return path;
    return real;
}

bool fileThere(const std::string& path) noexcept
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}
