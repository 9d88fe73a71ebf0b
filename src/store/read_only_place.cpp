#include "read_only_place.h"

#include "errors.h"
#include "platform/ascii_case.h"
#include "platform/folders.h"
#include "platform/user_accounts.h"

#include <filesystem>
#include <unistd.h>

namespace store {

namespace {

// Who makes the file or folder at `path` writable, and how: this user as its
// owner (or root) with `ownCommand`; else its owner or root with `otherCommand`,
// which lets this user in.
std::string byWhom(const std::string& path, const std::string& ownCommand, const std::string& otherCommand)
{
    struct stat st {};
    const uid_t self = ::geteuid();
    if (::stat(path.c_str(), &st) != 0 || st.st_uid == self || self == 0)
        return "(" + ownCommand + ", as its owner)";
    const std::string owner = st.st_uid == 0 ? "root" : platform::userName(st.st_uid) + " (its owner) or root";
    return "(" + otherCommand + "): " + owner + " can do it";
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

std::string readOnlyTableText(const std::string& path, platform::ChangeRefusal place)
{
    const std::string reopened = "A table open at the time takes writes once it is opened again.";
    const std::string folder = platform::folderOf(path);
    const std::string elsewhere = ", or copy the organisation to a folder this user may write. ";
    const std::string ownersWrite = "chmod u+w on it", groupsWrite = "chmod g+w on it, for a group this user is in";
    switch (place) {
    case platform::ChangeRefusal::FileMarkedByMode:
        return "The table " + path + " is marked read-only: nothing was written to it. To write it, make the file "
               "writable " + byWhom(path, ownersWrite, ownersWrite) + ". " + reopened;
    case platform::ChangeRefusal::FileMarkedByAttribute:
        return "The table " + path + " is marked read-only: nothing was written to it. To write it, clear its "
               "Read-only attribute in the file's Properties under Windows; here, where chmod does not change it, "
               "put a copy of the file in its place with this command in its folder:\n"
               + copyInPlace(path) + "\n" + reopened;
    case platform::ChangeRefusal::FileNotPermitted:
        return "The table " + path + " may not be written by this user (its permissions leave them out): nothing "
               "was written to it. To write it, let this user write the file " + byWhom(path, ownersWrite, groupsWrite)
               + ". " + reopened;
    case platform::ChangeRefusal::FolderMarked:
        return "The table " + path + " is in the folder " + folder + ", which is read-only for this user: nothing "
               "was written to it. To write it, make the folder writable " + byWhom(folder, ownersWrite, ownersWrite)
               + elsewhere + reopened;
    case platform::ChangeRefusal::FolderNotPermitted:
        return "The table " + path + " is in the folder " + folder + ", in which this user may not write (its "
               "permissions leave them out): nothing was written to it. To write it, let this user write in the "
               "folder " + byWhom(folder, ownersWrite, groupsWrite) + elsewhere + reopened;
    case platform::ChangeRefusal::DiskReadOnly:
        return "The table " + path + " is on a disk that is read-only (mounted read-only or write-protected): "
               "nothing was written to it. To write it, mount the disk for writing or take off its write "
               "protection, or copy the organisation to a writable disk. " + reopened;
    case platform::ChangeRefusal::None:
        break;
    }
    return {};
}

void refuseTableOnlyRead(const std::string& path)
{
    if (const platform::ChangeRefusal place = platform::fileChangeRefusal(path); place != platform::ChangeRefusal::None)
        throw EngineError(readOnlyTableText(path, place));
}

std::string missingTableText(const std::string& path, platform::ChangeRefusal place)
{
    const std::string where = place == platform::ChangeRefusal::DiskReadOnly
        ? "its folder is on a disk that is read-only"
        : "its folder " + platform::folderOf(path) + " is read-only for this user";
    if (!platform::isPlaceRefusal(place))
        return {};
    return "The table " + path + " is missing, and it cannot be made because " + where
        + ": what needs it cannot be shown, and the rest of the organisation can only be shown. Put the table "
          "back, or copy the organisation to a folder this user may write and open it there.";
}

}
