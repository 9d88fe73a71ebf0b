#include "table_presence.h"

#include "errors.h"
#include "table_header.h"
#include "table_label.h"
#include "platform/entry_look.h"
#include "platform/folders.h"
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

// Where the link points, as a whole path: a relative target is read from the link's folder.
std::string linkTarget(const std::string& path, const platform::EntryLook& own)
{
    if (own.linkTarget.empty())
        return "a place that cannot be read";
    const fs::path target(own.linkTarget);
    return target.is_absolute() ? target.string() : (fs::path(path).parent_path() / target).lexically_normal().string();
}

[[noreturn]] void refuse(const std::string& path, const std::string& why)
{
    throw EngineError("The table " + tableLabel(path) + " " + why);
}

// The link's end as the walk found it: `error` when it could not be reached,
// else what lies there (`mode`).
[[noreturn]] void refuseUnreachable(const std::string& path, const platform::EntryLook& own, int error, mode_t mode)
{
    const std::string to = "is a link to " + linkTarget(path, own);
    if (error == ENOENT)
        refuse(path, to + ", which is not there. Plug in or mount what holds it, or remove the link.");
    if (error != 0)
        refuse(path, to + ", which cannot be followed: " + reason(error)
                   + ". Point the link at the table's file, or remove it.");
    if (S_ISDIR(mode))
        refuse(path, to + ", which is a folder. Point the link at the table's file, or remove it.");
    refuse(path, to + ", which is not a file. Point the link at the table's file, or remove it.");
}

// A link in a table's place leads only to a table of this program: anything else
// there (a text file, another program's database, a private file) is not written
// through it.
void refuseUnlessOurs(const std::string& path, const platform::EntryLook& own, const std::string& file)
{
    std::string why;
    if (!isOurTableFile(file, &why))
        refuse(path, "is a link to " + linkTarget(path, own)
                   + (why == "Cannot open file" ? ", which this user may not read"
                                                : ", which is not a table file of this program")
                   + ", so nothing is written through it. Point the link at the table's file, or remove it.");
}

}

namespace {

// The file the name leads to, the folder it lies in as the walk held it, and
// whether the name itself is a link.
struct Found {
    std::string real;
    platform::HeldFd folder;
    bool link = false;
};

std::optional<Found> findTableFile(const std::string& path)
{
    // The way is walked a folder at a time, every link on it judged by the one
    // rule (link_rule.h): a club or level folder swapped for a link by another
    // member stops here as a table's own name would. The name itself is looked
    // at in the folder reached; only a link there is walked on to its end.
    const auto slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    platform::Walked folder = platform::walkTo(slash == std::string::npos ? std::string("./")
                                                                           : path.substr(0, slash + 1));
    const auto refuseBehindLink = [&](const std::string& refusal) {
        refuse(path, "lies behind a link that is not followed, so nothing is read or written through it. " + refusal);
    };
    if (!folder.refusal.empty())
        refuseBehindLink(folder.refusal);
    const platform::EntryLook own = folder.ok() ? platform::lookAtEntry(folder.folder.get(), name.empty() ? "." : name)
                                                : platform::EntryLook{folder.error ? folder.error : EACCES, 0, {}, {}};
    if (own.error != 0) {
        // A name too long for the file system cannot be there either; making it
        // fails with that reason by name.
        if (own.error == ENOENT || own.error == ENAMETOOLONG)
            return std::nullopt;
        refuse(path, "cannot be looked at: " + reason(own.error)
                   + ". Nothing was read or written in it. Try again; if this is told again, look at what "
                     "lies on the way to it and who changes it.");
    }
    const bool link = own.link();
    if (!link) {
        if (S_ISDIR(own.mode))
            refuse(path, "is a folder, not a table's file. Move the folder away or rename it.");
        if (!S_ISREG(own.mode))
            refuse(path, "is not a file. Move it away or rename it.");
        return Found{folder.realPath == "/" ? "/" + name : folder.realPath + "/" + name, std::move(folder.folder),
                     false};
    }
    platform::Walked walked = platform::walkTo(path);
    if (!walked.refusal.empty())
        refuseBehindLink(walked.refusal);
    const platform::EntryLook last =
        walked.ok() ? platform::lookAtEntry(walked.folder.get(), walked.name) : platform::EntryLook{};
    const int error = walked.ok() ? last.error : (walked.error ? walked.error : EACCES);
    if (error != 0)
        refuseUnreachable(path, own, error, 0);
    if (!S_ISREG(last.mode))
        refuseUnreachable(path, own, 0, last.mode);
    refuseUnlessOurs(path, own, walked.realPath);
    return Found{walked.realPath, std::move(walked.folder), true};
}

}

std::optional<std::string> realTableFileAt(const std::string& path, platform::HeldFd* folder)
{
    auto found = findTableFile(path);
    if (!found)
        return std::nullopt;
    if (folder)
        *folder = std::move(found->folder);
    return found->real;
}

std::optional<std::string> tableFileAt(const std::string& path)
{
    const auto found = findTableFile(path);
    if (!found)
        return std::nullopt;
    return found->link ? found->real : path;
}

bool fileThere(const std::string& path) noexcept
{
    return platform::fileExists(path);
}

}
