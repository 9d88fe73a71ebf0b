#include "table_presence.h"

#include "errors.h"
#include "table_header.h"
#include "table_label.h"
#include "platform/user_accounts.h"

#include <cerrno>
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

// A link leads to a table only where its target is a table of this program and
// the link is this user's or root's: another user's link in a shared folder must
// not make this user's program write a file of theirs elsewhere.
void refuseUnlessOurs(const std::string& path, const struct stat& link, const std::string& file)
{
    const std::string to = "is a link to " + linkTarget(path);
    std::string why;
    if (!isOurTableFile(file, &why))
        refuse(path, to
                   + (why == "Cannot open file" ? ", which this user may not read"
                                                : ", which is not a table file of this program")
                   + ", so nothing is written through it. Point the link at the table's file, or remove it.");
    if (link.st_uid != ::geteuid() && link.st_uid != 0)
        refuse(path, to + ", made by " + platform::userName(link.st_uid)
                   + ": a link in a table's place is followed only where this user or root made it. "
                     "Remove the link, or make it again as this user.");
}

}

std::optional<std::string> tableFileAt(const std::string& path)
{
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0) {
        const int error = errno;
        // A name too long for the file system cannot be there either; making it
        // fails with that reason by name.
        if (error == ENOENT || error == ENAMETOOLONG)
            return std::nullopt;
        refuse(path, "cannot be looked at: " + reason(error) + ".");
    }
    if (S_ISREG(own.st_mode))
        return path;
    if (S_ISDIR(own.st_mode))
        refuse(path, "is a folder, not a table's file. Move the folder away or rename it.");
    if (!S_ISLNK(own.st_mode))
        refuse(path, "is not a file. Move it away or rename it.");
    struct stat st {};
    std::error_code ec;
    const fs::path file = fs::canonical(path, ec);
    if (ec || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        refuseUnreachable(path);
    refuseUnlessOurs(path, own, file.string());
    return file.string();
}

bool fileThere(const std::string& path) noexcept
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}
