#include "read_only_place.h"

#include "platform/ascii_case.h"
#include "platform/folders.h"
#include "platform/read_only_mark.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace store {

namespace {

ReadOnlyPlace folderPlace(const std::string& path)
{
    const std::string folder = platform::folderOf(path);
    // The effective ids, groups and ACL, as SQLite meets them making its log;
    // a read-only mount answers so before any permission is looked at. A folder
    // that is not there is told of by whatever goes on to write in it.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK, AT_EACCESS) != 0) {
        if (errno == EROFS)
            return ReadOnlyPlace::Disk;
        if (errno == EACCES || errno == EPERM)
            return ReadOnlyPlace::Folder;
        return ReadOnlyPlace::Writable;
    }
    // Root passes the check above; a folder nobody may write is read-only for it too.
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && platform::hasReadOnlyMode(st))
        return ReadOnlyPlace::Folder;
    return ReadOnlyPlace::Writable;
}

// A name as the shell takes it, quoted where it holds anything but plain letters.
std::string shellWord(const std::string& name)
{
    bool plain = !name.empty();
    for (const char c : name)
        plain = plain && (platform::isAsciiLetterOrDigit(c) || c == '.' || c == '_' || c == '-');
    if (plain)
        return name;
    std::string quoted = "'";
    for (const char c : name)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// ntfs-3g mounted plainly takes chmod and changes nothing, and sets the attribute
// only through a tool (setfattr) a desktop may lack. A new file made by cp has no
// Read-only attribute, and mv puts it in the marked one's place.
std::string copyInPlace(const std::string& path)
{
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string copy = shellWord(name + ".copy"), file = shellWord(name);
    return "cp " + file + " " + copy + " && mv " + copy + " " + file;
}

}

ReadOnlyPlace readOnlyPlace(const std::string& path, const struct stat& st)
{
    // The place first: where nothing can be made beside the file, a marked one is
    // read as it lies too, its log never read through.
    if (const ReadOnlyPlace place = folderPlace(path); place != ReadOnlyPlace::Writable)
        return place;
    if (platform::hasReadOnlyMode(st))
        return ReadOnlyPlace::MarkedByMode;
    if (platform::hasReadOnlyMark(path, st))
        return ReadOnlyPlace::MarkedByAttribute;
    return ReadOnlyPlace::Writable;
}

ReadOnlyPlace readOnlyPlace(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? readOnlyPlace(path, st) : folderPlace(path);
}

std::string readOnlyTableText(const std::string& path, ReadOnlyPlace place)
{
    const std::string reopened = "A table open at the time takes writes once it is opened again.";
    switch (place) {
    case ReadOnlyPlace::MarkedByMode:
        return "The table " + path + " is marked read-only: nothing was written to it. To write it, make the file "
               "writable (chmod u+w on it, as its owner). " + reopened;
    case ReadOnlyPlace::MarkedByAttribute:
        return "The table " + path + " is marked read-only: nothing was written to it. To write it, clear its "
               "Read-only attribute in the file's Properties under Windows; here, where chmod does not change it, "
               "put a copy of the file in its place with this command in its folder:\n"
               + copyInPlace(path) + "\n" + reopened;
    case ReadOnlyPlace::Folder:
        return "The table " + path + " is in the folder " + platform::folderOf(path) + ", which is read-only for "
               "this user: nothing was written to it. To write it, make the folder writable (chmod u+w on it, as its "
               "owner), or copy the organisation to a folder this user may write. " + reopened;
    case ReadOnlyPlace::Disk:
        return "The table " + path + " is on a disk that is read-only (mounted read-only or write-protected): "
               "nothing was written to it. To write it, mount the disk for writing or take off its write "
               "protection, or copy the organisation to a writable disk. " + reopened;
    case ReadOnlyPlace::Writable:
        break;
    }
    return {};
}

std::string missingTableText(const std::string& path, ReadOnlyPlace place)
{
    const std::string where = place == ReadOnlyPlace::Disk
        ? "its folder is on a disk that is read-only"
        : "its folder " + platform::folderOf(path) + " is read-only for this user";
    if (!isReadOnlyPlace(place))
        return {};
    return "The table " + path + " is missing, and it cannot be made because " + where
        + ": what needs it cannot be shown, and the rest of the organisation can only be shown. Put the table "
          "back, or copy the organisation to a folder this user may write and open it there.";
}

}
