#include "change_refusal_words.h"

#include "access_list.h"
#include "ascii_case.h"
#include "folders.h"
#include "held_folders.h"
#include "path_walk.h"
#include "user_accounts.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>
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
    return accountName(self).value_or(std::to_string(self));
}

// What a grant reaches: a file, a folder alone, or a folder with everything in it.
enum class Scope { File, Folder, Tree };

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
Grant grantFor(const std::string& place, Scope scope)
{
    const uid_t self = ::geteuid();
    struct stat st {};
    const AtPath at = atPathOf(place);
    const bool known = ::fstatat(at.folder, at.name.c_str(), &st, 0) == 0;
    const uid_t owner = known ? st.st_uid : self;
    const std::string r = scope == Scope::Tree ? "-R " : "";
    if (owner == self || self == 0)
        return {"chmod " + r + "u+w", owner, self, true, false};
    if (inGroup(st.st_gid) && !hasAccessList(place))
        return {"chmod " + r + "g+w", owner, owner, false, true};
    // A folder needs search as well; X: search for the folders of a tree, no run
    // bit added to a file.
    const char* access = scope == Scope::File ? ":rw" : scope == Scope::Folder ? ":rwx" : ":rwX";
    return {"setfacl " + r + "-m u:" + aclUser(self) + access, owner, owner, false, false};
}

// Adds to the way who runs the grant: ", as its owner" after the words where
// this user does, else who can (`who`).
void nameWhoRuns(WayOut& way, const Grant& grant, const char* ownerWord)
{
    way.runBy = grant.runBy;
    way.byThisUser = grant.byThisUser;
    if (grant.byThisUser) {
        way.words += grant.owner == ::geteuid() ? std::string(", as ") + ownerWord : std::string(", as root");
        return;
    }
    if (grant.byGroup)
        way.words += ", for a group this user is in";
    way.who = ownerOrRootText(grant.owner, ownerWord) + " can do it";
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

WayOut wayOut(ChangeRefusal refusal, const std::string& path, Reach reach)
{
    const std::string folder = folderOf(path);
    WayOut way;
    way.folder = folder;
    switch (refusal) {
    case ChangeRefusal::None:
    case ChangeRefusal::DiskReadOnly:
    case ChangeRefusal::OwnerNotKept:
    case ChangeRefusal::GroupNotKept:
    case ChangeRefusal::OwnersOnlyFolder:
    case ChangeRefusal::LinkOnTheWay:
    case ChangeRefusal::NameNotConfirmed:
        return way;
    case ChangeRefusal::FileMarkedByAttribute:
        if (reach != Reach::Tables) {
            way.command = copyInPlace(path);
            way.words = "put a copy of the file in its place with this command in its folder:\n" + way.command;
            way.runBy = ::geteuid();
            way.byThisUser = true;
        }
        return way;
    // For tables the folder with everything in it: a tree marked whole would
    // leave its tables marked once its folder is given back.
    case ChangeRefusal::FolderMarked:
    case ChangeRefusal::FolderNotPermitted: {
        const Grant grant = grantFor(folder, reach == Reach::SavedFile ? Scope::Folder : Scope::Tree);
        way.folder = folderOf(folder);
        way.command = grant.change + " " + shellWord(folder);
        way.words = grant.change + " on the folder";
        nameWhoRuns(way, grant, "its owner");
        return way;
    }
    case ChangeRefusal::FileMarkedByMode:
    case ChangeRefusal::FileNotPermitted: {
        const Grant grant = grantFor(path, Scope::File);
        if (reach != Reach::Tables) {
            way.command = grant.change + " " + shellWord(std::filesystem::path(path).filename().string());
            way.words = grant.change + " on it";
            nameWhoRuns(way, grant, "its owner");
        } else {
            way.command = grant.change + " " + kTables;
            way.words = way.command + " in its folder";
            nameWhoRuns(way, grant, "their owner");
        }
        return way;
    }
    }
    return way;
}

std::string wayOutText(ChangeRefusal refusal, const std::string& path, Reach reach, const std::string& copied)
{
    const WayOut way = wayOut(refusal, path, reach);
    const std::string said = " (" + way.words + ")" + (way.who.empty() ? "" : ": " + way.who);
    std::string text, elsewhere = "a folder this user may write";
    switch (refusal) {
    case ChangeRefusal::None:
    case ChangeRefusal::OwnerNotKept:
    case ChangeRefusal::GroupNotKept:
    case ChangeRefusal::OwnersOnlyFolder:
    case ChangeRefusal::LinkOnTheWay:
    case ChangeRefusal::NameNotConfirmed:
        return {};
    case ChangeRefusal::DiskReadOnly:
        text = "mount the disk for writing or take off its write protection";
        elsewhere = "a writable disk";
        break;
    case ChangeRefusal::FolderMarked:
    case ChangeRefusal::FolderNotPermitted:
        if (reach == Reach::SavedFile)
            text = (way.byThisUser ? "make the folder writable" : "let this user write in the folder") + said;
        else
            text = (way.byThisUser ? "make the folder and everything in it writable"
                                   : "let this user write in the folder and everything in it")
                + said;
        break;
    case ChangeRefusal::FileMarkedByMode:
    case ChangeRefusal::FileNotPermitted:
        if (reach != Reach::Tables)
            return (way.byThisUser ? "make the file writable" : "let this user write the file") + said;
        text = (way.byThisUser ? "make its tables writable" : "let this user write its tables") + said;
        if (way.byThisUser)
            return text;
        break;
    case ChangeRefusal::FileMarkedByAttribute:
        if (reach != Reach::Tables)
            return "clear its Read-only attribute in the file's Properties under Windows; here, where chmod does not "
                   "change it, " + way.words;
        text = "clear the Read-only attribute of its tables in their Properties under Windows";
        elsewhere = "a folder on another disk";
        break;
    }
    return copied.empty() ? text : text + ", or copy " + copied + " to " + elsewhere;
}

std::string reasonText(ChangeRefusal refusal)
{
    switch (refusal) {
    case ChangeRefusal::None:
    case ChangeRefusal::OwnerNotKept:
    case ChangeRefusal::GroupNotKept:
    case ChangeRefusal::OwnersOnlyFolder:
    case ChangeRefusal::LinkOnTheWay:
    case ChangeRefusal::NameNotConfirmed:
        break;
    case ChangeRefusal::DiskReadOnly:
        return "on a disk that is read-only (mounted read-only or write-protected)";
    case ChangeRefusal::FolderMarked:
    case ChangeRefusal::FileMarkedByMode:
    case ChangeRefusal::FileMarkedByAttribute:
        return "marked read-only";
    case ChangeRefusal::FolderNotPermitted:
    case ChangeRefusal::FileNotPermitted:
        return "not writable for this user (its permissions leave them out)";
    }
    return {};
}

std::string refusedChangeText(ChangeRefusal refusal, const std::string& path, const RefusalWords& words)
{
    if (refusal == ChangeRefusal::None)
        return {};
    const bool folders = refusal == ChangeRefusal::FolderMarked || refusal == ChangeRefusal::FolderNotPermitted;
    const std::string way = wayOutText(refusal, path, words.reach, words.copied);
    // Windows' attribute on one file ends with the command on a line of its own:
    // no full stop after it.
    const bool endsInCommand = refusal == ChangeRefusal::FileMarkedByAttribute && words.reach != Reach::Tables;
    std::string text = words.named + (folders ? " is in the folder " + folderOf(path) + ", which is " : " is ")
        + reasonText(refusal) + ": " + words.outcome + ". " + words.lead + way + (endsInCommand ? "" : ".");
    if (!words.after.empty())
        text += (endsInCommand ? "\n" : " ") + words.after;
    return text;
}

std::string cannotOpenText(const std::string& path, int error)
{
    return path + " cannot be opened (" + std::generic_category().message(error)
        + "), so nothing was read or written in it. Open the organisation again; if this is told again, see "
          "that its folder is there and that this user may write in it.";
}

std::string ownerOrRootText(uid_t owner, const std::string& whose)
{
    return owner == 0 ? std::string("root") : userName(owner) + " (" + whose + ") or root";
}

std::string ownerOrRootText(const std::string& path, const std::string& whose)
{
    struct stat st {};
    const AtPath at = atPathOf(path);
    return ownerOrRootText(::fstatat(at.folder, at.name.c_str(), &st, 0) == 0 ? st.st_uid : 0, whose);
}

namespace {

// The reason a save was refused for, of the one answer's; None for any other error.
ChangeRefusal saveReason(const std::error_code& ec)
{
    if (ec == std::errc::read_only_file_system)
        return ChangeRefusal::DiskReadOnly;
    return ec.category() == changeRefusalCategory() ? static_cast<ChangeRefusal>(ec.value()) : ChangeRefusal::None;
}

// Which link on the way to the file's folder the walk did not follow, and the way
// out, in the walk's own sentence (path_walk.h), as the way is now.
std::string wayRefusalText(const std::string& path, const std::error_code& ec)
{
    const Walked walked = walkTo(folderOf(path) + "/");
    return walked.refusal.empty() ? "The system said: " + ec.message() + "." : walked.refusal;
}

}

std::string saveRefusalText(const std::string& path, const std::error_code& ec)
{
    // The file the refusal was about, as it still is.
    struct stat st {};
    const AtPath at = atPathOf(path);
    const bool there = ::fstatat(at.folder, at.name.c_str(), &st, 0) == 0;
    const std::string file = "The file " + path;
    const ChangeRefusal why = saveReason(ec);
    if (!reasonText(why).empty())
        return refusedChangeText(why, path,
                                 {file, there ? "it was not replaced" : "nothing was written", "To save it, ",
                                  Reach::SavedFile, "", ""});
    // A file saved by this user is this user's, in a group of theirs: where the
    // disk takes no ACL, the earlier owner or group could not be left their
    // access. The group alone is not kept only where the file is this user's own:
    // then only root can save it as it is.
    const std::string owner = userName(st.st_uid);
    switch (why) {
    case ChangeRefusal::OwnerNotKept:
        return file + " belongs to " + owner + ". A file saved by this user would be this user's, and this disk "
            "takes no access lists that would leave " + owner + " their access to it, so the file was not "
            "replaced: " + ownerOrRootText(st.st_uid, "its owner") + " can save it.";
    case ChangeRefusal::GroupNotKept:
        return file + " belongs to the group " + groupName(st.st_gid) + ", which this user is not in. A file saved by "
            "this user could not be in that group, and this disk takes no access lists that would leave the group "
            "its access to it, so the file was not replaced: root can save it.";
    case ChangeRefusal::OwnersOnlyFolder:
        return file + " belongs to " + owner + ", and the folder " + folderOf(path) + " lets only a file's owner "
            "replace it (its sticky bit is set), so it was not replaced: " + ownerOrRootText(st.st_uid, "its owner")
            + " can save it.";
    case ChangeRefusal::LinkOnTheWay:
        return file + " was not saved, and nothing was written. " + wayRefusalText(path, ec);
    case ChangeRefusal::None:
    case ChangeRefusal::DiskReadOnly:
    case ChangeRefusal::FolderMarked:
    case ChangeRefusal::FolderNotPermitted:
    case ChangeRefusal::FileMarkedByMode:
    case ChangeRefusal::FileMarkedByAttribute:
    case ChangeRefusal::FileNotPermitted:
    case ChangeRefusal::NameNotConfirmed:
        break;
    }
    return {};
}

namespace {

// A reason as a clause of its own, for the error's message: what it is about,
// then the reason's words.
class ChangeRefusalCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "change refusal"; }
    std::string message(int value) const override
    {
        const auto refusal = static_cast<ChangeRefusal>(value);
        switch (refusal) {
        case ChangeRefusal::None:
            return "no refusal";
        case ChangeRefusal::DiskReadOnly:
        case ChangeRefusal::FileMarkedByMode:
        case ChangeRefusal::FileMarkedByAttribute:
        case ChangeRefusal::FileNotPermitted:
            return "the file is " + reasonText(refusal);
        case ChangeRefusal::FolderMarked:
        case ChangeRefusal::FolderNotPermitted:
            return "the folder is " + reasonText(refusal);
        case ChangeRefusal::OwnerNotKept:
            return "the file is another user's, who could not keep their access to a new file here";
        case ChangeRefusal::GroupNotKept:
            return "the file's group is not this user's, and could not keep its access to a new file here";
        case ChangeRefusal::OwnersOnlyFolder:
            return "the folder lets only the file's owner replace it";
        case ChangeRefusal::LinkOnTheWay:
            return "a link on the way to the folder is not followed";
        case ChangeRefusal::NameNotConfirmed:
            return "the file is in place, but the disk did not confirm its name";
        }
        return "unknown";
    }
    // A read-only disk is the system's EROFS, whoever found it.
    std::error_condition default_error_condition(int value) const noexcept override
    {
        if (static_cast<ChangeRefusal>(value) == ChangeRefusal::DiskReadOnly)
            return std::errc::read_only_file_system;
        return {value, *this};
    }
};

}

const std::error_category& changeRefusalCategory()
{
    static const ChangeRefusalCategory category;
    return category;
}

std::error_code make_error_code(ChangeRefusal refusal)
{
    return {static_cast<int>(refusal), changeRefusalCategory()};
}

std::string inUseText(const std::string& folder, std::optional<uid_t> holder)
{
    return "The folder " + folder + " is in use by another copy of the program"
        + (holder ? ", started by " + userName(*holder) : std::string());
}

}
