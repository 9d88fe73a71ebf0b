#include "change_refusal_words.h"

#include "access_list.h"
#include "ascii_case.h"
#include "folders.h"
#include "user_accounts.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

// Every table file of a folder, whatever the case of its ending, as the program
// finds them.
constexpr const char* kTables = "*.[dD][bB]";

// Whether the kernel counts this process in `group` now.
bool inGroup(gid_t group)
{
    if (::getegid() == group)
        return true;
    const int count = ::getgroups(0, nullptr);
    std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
    return count > 0 && ::getgroups(count, groups.data()) == count
        && std::find(groups.begin(), groups.end(), group) != groups.end();
}

// Whether the place has an ACL beyond its mode, where chmod g+w sets the mask,
// not the owning group's entry.
bool hasAccessList(const std::string& path)
{
    AccessList entries;
    return !readAccessList(path, entries) && !entries.empty();
}

// This user as setfacl takes them: by name, or by number where the accounts have none.
std::string aclUser(uid_t self)
{
    const std::string name = userName(self);
    return name == "user " + std::to_string(self) ? std::to_string(self) : name;
}

// The change of mode or ACL that lets this user write the place, by who they
// are to it: its owner (or root) the owner's write bit, a member of its group
// where no ACL stands between the group's bit and them the group's, anyone else
// an entry of their own.
struct Grant {
    std::string change;   // "chmod u+w", "chmod -R g+w", "setfacl -m u:bob:rw"
    uid_t owner = 0;      // the place's
    uid_t runBy = 0;      // this user, else the owner
    bool byThisUser = false;
    bool byGroup = false;
};
Grant grantFor(const std::string& place, bool recursive)
{
    const uid_t self = ::geteuid();
    struct stat st {};
    const bool known = ::stat(place.c_str(), &st) == 0;
    const uid_t owner = known ? st.st_uid : self;
    const std::string r = recursive ? "-R " : "";
    if (owner == self || self == 0)
        return {"chmod " + r + "u+w", owner, self, true, false};
    if (inGroup(st.st_gid) && !hasAccessList(place))
        return {"chmod " + r + "g+w", owner, owner, false, true};
    // X: search for the folders, no run bit added to a file.
    return {"setfacl " + r + "-m u:" + aclUser(self) + (recursive ? ":rwX" : ":rw"), owner, owner, false, false};
}

// The grant's words after the command and its place, and who runs it.
void say(WayIn& way, const Grant& grant, const char* ownerWord)
{
    way.runBy = grant.runBy;
    way.byThisUser = grant.byThisUser;
    if (grant.byThisUser) {
        way.words += grant.owner == ::geteuid() ? std::string(", as ") + ownerWord : std::string(", as root");
        return;
    }
    if (grant.byGroup)
        way.words += ", for a group this user is in";
    way.who = (grant.owner == 0 ? std::string("root") : userName(grant.owner) + " (" + ownerWord + ") or root")
        + " can do it";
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

std::string shellWord(const std::string& name)
{
    bool plain = !name.empty();
    for (const char c : name)
        plain = plain && (isAsciiLetterOrDigit(c) || c == '.' || c == '_' || c == '-' || c == '/');
    if (plain)
        return name;
    std::string quoted = "'";
    for (const char c : name)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

WayIn wayIn(ChangeRefusal refusal, const std::string& path, Reach reach)
{
    const std::string folder = folderOf(path);
    WayIn way;
    way.folder = folder;
    switch (refusal) {
    case ChangeRefusal::None:
    case ChangeRefusal::DiskReadOnly:
        return way;
    case ChangeRefusal::FileMarkedByAttribute:
        if (reach == Reach::File) {
            way.command = copyInPlace(path);
            way.words = "put a copy of the file in its place with this command in its folder:\n" + way.command;
            way.runBy = ::geteuid();
            way.byThisUser = true;
        }
        return way;
    // The folder with everything in it: a tree marked whole would leave its
    // tables marked once its folder is given back.
    case ChangeRefusal::FolderMarked:
    case ChangeRefusal::FolderNotPermitted: {
        const Grant grant = grantFor(folder, true);
        way.folder = folderOf(folder);
        way.command = grant.change + " " + shellWord(folder);
        way.words = grant.change + " on the folder";
        say(way, grant, "its owner");
        return way;
    }
    case ChangeRefusal::FileMarkedByMode:
    case ChangeRefusal::FileNotPermitted: {
        const Grant grant = grantFor(path, false);
        if (reach == Reach::File) {
            way.command = grant.change + " " + shellWord(std::filesystem::path(path).filename().string());
            way.words = grant.change + " on it";
            say(way, grant, "its owner");
        } else {
            way.command = grant.change + " " + kTables;
            way.words = way.command + " in its folder";
            say(way, grant, "their owner");
        }
        return way;
    }
    }
    return way;
}

std::string wayOutText(ChangeRefusal refusal, const std::string& path, Reach reach, const std::string& copied)
{
    const WayIn way = wayIn(refusal, path, reach);
    const std::string said = " (" + way.words + ")" + (way.who.empty() ? "" : ": " + way.who);
    std::string text, elsewhere = "a folder this user may write";
    switch (refusal) {
    case ChangeRefusal::None:
        return {};
    case ChangeRefusal::DiskReadOnly:
        text = "mount the disk for writing or take off its write protection";
        elsewhere = "a writable disk";
        break;
    case ChangeRefusal::FolderMarked:
    case ChangeRefusal::FolderNotPermitted:
        text = (way.byThisUser ? "make the folder and everything in it writable"
                               : "let this user write in the folder and everything in it")
            + said;
        break;
    case ChangeRefusal::FileMarkedByMode:
    case ChangeRefusal::FileNotPermitted:
        if (reach == Reach::File)
            return (way.byThisUser ? "make the file writable" : "let this user write the file") + said;
        text = (way.byThisUser ? "make its tables writable" : "let this user write its tables") + said;
        if (way.byThisUser)
            return text;
        break;
    case ChangeRefusal::FileMarkedByAttribute:
        if (reach == Reach::File)
            return "clear its Read-only attribute in the file's Properties under Windows; here, where chmod does not "
                   "change it, " + way.words;
        text = "clear the Read-only attribute of its tables in their Properties under Windows";
        elsewhere = "a folder on another disk";
        break;
    }
    return copied.empty() ? text : text + ", or copy " + copied + " to " + elsewhere;
}

std::string placeReasonText(ChangeRefusal refusal)
{
    switch (refusal) {
    case ChangeRefusal::DiskReadOnly:
        return "on a disk that is read-only (mounted read-only or write-protected)";
    case ChangeRefusal::FolderMarked:
    case ChangeRefusal::FolderNotPermitted:
        return "read-only for this user";
    default:
        return {};
    }
}

}
