// Users of a club's folder saving files in turn, for the tests of what a save by
// another user keeps: the ids of the club's members and others, a club's folder
// on a small disk, an earlier file, a save and an opening as a given user, and
// the accounts the system reads laid over its own. Each runs as root. Ids are
// written as free_ids.h says (4242 .. 4343), in the ACLs and accounts too.
#pragma once
#include "file_bytes.h"
#include "file_systems.h"
#include "free_ids.h"
#include "no_override.h"
#include "small_disk.h"
#include "store/write_failures.h"
#include "platform/whole_file_write.h"

#include <acl/libacl.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <optional>
#include <string>
#include <sys/acl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace clubsaves {

namespace fs = std::filesystem;
using testsupport::writeBytes;

using testsupport::freeIdFor;
using testsupport::withFreeIds;

inline const uid_t kSaver = testsupport::kMember, kOther = testsupport::kColleague;
inline const gid_t kShared = testsupport::kClubGroup, kSaversOwn = kSaver;

// The owner rw, user kSaver rw, the owning group r, mask rw, others r (mode 0664).
inline constexpr const char* kAclWithAUser = "u::rw,u:4242:rw,g::r,m::rw,o::r";

// The ACL as the system's library writes it, ids as numbers; "" for none.
inline std::string aclText(acl_t acl)
{
    if (!acl)
        return "(unreadable: " + std::string(std::strerror(errno)) + ")";
    char* text = ::acl_to_any_text(acl, nullptr, ',', TEXT_ABBREVIATE | TEXT_NUMERIC_IDS);
    std::string out = text ? text : "(unwritable)";
    ::acl_free(text);
    ::acl_free(acl);
    return out;
}

// The text `wanted` as aclOf gives it back.
inline std::string aclText(const char* wanted)
{
    return *wanted ? aclText(::acl_from_text(withFreeIds(wanted).c_str())) : std::string();
}

// The file's ACL beyond its mode, "" where it has none.
inline std::string aclOf(const std::string& path)
{
    return ::acl_extended_file(path.c_str()) == 1 ? aclText(::acl_get_file(path.c_str(), ACL_TYPE_ACCESS))
                                                  : std::string();
}

// Gives the file or folder at `path` the ACL `text` of `type`. "" when done.
inline std::string setAcl(const std::string& path, acl_type_t type, const char* text)
{
    acl_t acl = ::acl_from_text(withFreeIds(text).c_str());
    if (!acl)
        return std::string("not an ACL: ") + text;
    const int set = ::acl_set_file(path.c_str(), type, acl);
    ::acl_free(acl);
    return set == 0 ? std::string() : std::string("cannot set the ACL ") + text + ": " + std::strerror(errno);
}

inline std::string ids(const struct stat& st)
{
    char text[48];
    std::snprintf(text, sizeof text, "%u:%u %03o", unsigned(st.st_uid), unsigned(st.st_gid), unsigned(st.st_mode & 0777));
    return text;
}

// Lets every user search the folders above `folder`, as a user's way to their own
// files is open: the test script's TMPDIR is root's alone. "" when done.
inline std::string openTheWayTo(const fs::path& folder)
{
    for (fs::path above = folder.parent_path(); above != above.root_path(); above = above.parent_path()) {
        struct stat st {};
        if (::stat(above.c_str(), &st) != 0)
            return "cannot read " + above.string() + ": " + std::strerror(errno);
        if ((st.st_mode & S_IXOTH) == 0 && ::chmod(above.c_str(), (st.st_mode & 07777) | S_IXOTH) != 0)
            return "cannot open " + above.string() + " to other users: " + std::strerror(errno);
    }
    return {};
}

// Becomes a plain user for good: `uid`, its own group first, then `groups`.
inline std::string becomeUser(uid_t uid, gid_t own, const std::vector<gid_t>& groups)
{
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(own) != 0 || ::setuid(uid) != 0)
        return std::string("cannot become a plain user: ") + std::strerror(errno);
    return {};
}

// "earlier" as the file at `path`, given to `owner` and `group` with `mode`, and
// the ACL `acl` unless empty. "" when done.
inline std::string layEarlierFile(const std::string& path, uid_t owner, gid_t group, mode_t mode, const char* acl)
{
    writeBytes(path, "earlier");
    if (::chown(path.c_str(), owner, group) != 0 || ::chmod(path.c_str(), mode) != 0)
        return std::string("cannot give the file away: ") + std::strerror(errno);
    return *acl ? setAcl(path, ACL_TYPE_ACCESS, acl) : std::string();
}

// A club's folder "Club" on the small disk, root:kShared with `mode`, open to
// every user on the way to it. "" when done.
inline std::string layClubFolder(const fs::path& disk, mode_t mode)
{
    const fs::path folder = disk / "Club";
    fs::create_directory(folder);
    if (::chmod(disk.c_str(), 0755) != 0 || ::chown(folder.c_str(), 0, kShared) != 0
        || ::chmod(folder.c_str(), mode) != 0)
        return std::string("cannot lay out the club's folder: ") + std::strerror(errno);
    return openTheWayTo(disk);
}

// A file laid before a save goes over it: its owner, group, mode and ACL ("" for none).
struct EarlierFile {
    uid_t owner;
    gid_t group;
    mode_t mode;
    const char* acl = "";
};

// Where a save test works: the small disk, the club's folder on it, and the file
// "r3.txt" in that folder.
struct ClubFolder {
    fs::path disk;
    fs::path folder;
    std::string file;
};

// In a child as root, on a small disk of `size` bytes: the club's folder laid
// with `folderMode`, and `earlier`, where given, as its file; then `work` there.
// What `work` returns, or what stopped the laying.
inline testsupport::SmallDiskRun inClubFolder(std::uintmax_t size, mode_t folderMode,
                                              const std::optional<EarlierFile>& earlier,
                                              const std::function<std::string(const ClubFolder&)>& work)
{
    return testsupport::onSmallDisk(size, [&](testsupport::SmallDisk& disk) -> std::string {
        const ClubFolder club{disk.folder(), disk.folder() / "Club", (disk.folder() / "Club" / "r3.txt").string()};
        if (const std::string refused = layClubFolder(club.disk, folderMode); !refused.empty())
            return refused;
        if (earlier)
            if (const std::string refused =
                    layEarlierFile(club.file, earlier->owner, earlier->group, earlier->mode, earlier->acl);
                !refused.empty())
                return refused;
        return work(club);
    });
}

// A user and the groups they are in, their own first; root is held to file
// permissions as any user where it is asked what it may do.
struct Person {
    const char* who;
    uid_t uid;
    std::vector<gid_t> groups;
};
inline const Person kRoot{"root", 0, {0}};
inline const Person kSaverInClub{"4242", kSaver, {kSaversOwn, kShared}};
inline const Person kOtherInClub{"4245", kOther, {kOther, kShared}};
inline const Person kOthersHousemate{"4246 of 4245's group", freeIdFor(4246), {kOther}};
inline const Person kClubMember{"4247 of the club's group", freeIdFor(4247), {kShared}};
inline const Person kStranger{"4250 of no group here", freeIdFor(4250), {freeIdFor(4250)}};

// Runs `work` in a child as `person`: "" or what it tells.
inline std::string asPerson(const Person& person, const std::function<std::string()>& work)
{
    const auto run = testsupport::runInChild([&]() -> std::string {
        const std::string refused = person.uid == 0 ? testsupport::giveUpFileOverride()
                                                    : becomeUser(person.uid, person.groups[0], person.groups);
        return refused.empty() ? work() : refused;
    });
    return run.ran ? run.output : "(" + run.output + ")";
}

// What `person` may do with the file, as the system answers their opening it:
// "rw", "r-", "-w" or "--"; "r|w" where they may read and write it but not both
// in one opening (two entries of theirs, each granting one).
inline std::string accessOf(const Person& person, const std::string& path)
{
    return asPerson(person, [&] {
        const auto opens = [&](int flags) {
            const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            return fd >= 0;
        };
        const bool reads = opens(O_RDONLY), writes = opens(O_WRONLY);
        if (reads && writes && !opens(O_RDWR))
            return std::string("r|w");
        return std::string(reads ? "r" : "-") + (writes ? "w" : "-");
    });
}

// "" where `person` may do with the file what `wanted` says (as accessOf tells
// it), else " <when> <who> may <what they may>;".
inline std::string accessOtherThan(const char* wanted, const Person& person, const std::string& path, const std::string& when)
{
    const std::string may = accessOf(person, path);
    return may == wanted ? std::string() : " " + when + " " + person.who + " may " + may + ";";
}

// What one person should be able to do with a file: "rw", "r-", "--".
struct Access {
    const Person* person;
    const char* may;
};

// Each of `wanted` whose access to `path` is other than theirs, `when` told.
inline std::string accessOtherThan(const std::vector<Access>& wanted, const std::string& path, const std::string& when)
{
    std::string wrong;
    for (const Access& a : wanted)
        wrong += accessOtherThan(a.may, *a.person, path, when);
    return wrong;
}

// A save by `person` with the umask a folder shared by a group is used with: ""
// when saved, else what the user is told.
inline std::string saveAs(const Person& person, const std::string& path, const std::string& bytes)
{
    return asPerson(person, [&] {
        ::umask(002);
        const std::error_code ec = platform::writeWholeFile(path, bytes);
        return ec ? store::fileWriteFailure(path, ec, ec.message()) : std::string();
    });
}

// The accounts the system reads (/etc/passwd and /etc/group), for this process
// and its children only: laid on the small disk's `folder` and bound over the
// machine's in the child's own mount namespace. Each member is "uid:gid,gid".
inline std::string withAccounts(const fs::path& folder, const std::vector<std::pair<const char*, std::string>>& users,
                         const std::vector<std::pair<const char*, std::string>>& groups)
{
    std::string passwd = "root:x:0:0:root:/root:/bin/sh\n", group = "root:x:0:\n";
    for (const auto& [name, ids] : users)
        passwd += std::string(name) + ":x:" + withFreeIds(ids) + "::/:/bin/sh\n";
    for (const auto& [name, line] : groups)
        group += std::string(name) + ":x:" + withFreeIds(line) + "\n";
    writeBytes(folder / "passwd", passwd);
    writeBytes(folder / "group", group);
    for (const char* file : {"passwd", "group"})
        if (::mount((folder / file).c_str(), (fs::path("/etc") / file).c_str(), nullptr, MS_BIND, nullptr) != 0)
            return std::string("cannot lay the accounts over /etc/") + file + ": " + std::strerror(errno);
    return {};
}

}
