// What a whole-file save keeps of the file it replaces, and what it refuses
// before it writes: the owner, group and ACL kept where the saver may give them
// (root always, a user their own groups); a file another user owns, saved by a
// user it lets write it, leaves every user and group the access they had;
// user's extended attributes and Windows' attributes kept, on NTFS too; and a
// folder its owner marked read-only refused whoever saves, root too.
#include "platform/whole_file_write.h"
#include "platform/change_refusal.h"

#include "club_saves.h"
#include "file_bytes.h"
#include "file_systems.h"
#include "ntfs_image.h"
#include "read_only_marks.h"
#include "refused_calls.h"
#include "root_only.h"
#include "no_override.h"
#include "small_disk.h"
#include "store/write_failures.h"

#include <gtest/gtest.h>

#include <acl/libacl.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <grp.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/acl.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testsupport::listed;
using testsupport::readBytes;
using testsupport::writeBytes;
using namespace clubsaves;

// As root onto any user's file, and as a plain user onto their own: the new file
// has the earlier file's owner, group, mode and ACL. A save the system would not
// let through (a file they may not write, a folder they may not write in, or
// another's file in a folder with the sticky bit) is refused before anything is
// written, as such, not called read-only, with the way out its owner has, and
// the file is left as it was.
TEST(WholeFileSaveKeeps, TheOwnerGroupAndAclWhereTheSaverMayGiveThem)
{
    SKIP_WITHOUT_SMALL_DISKS();
    SKIP_UNLESS_ROOT("giving files to other users and groups and saving over them as root and as a plain user");
    struct Case {
        const char* what;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool acl;
        bool asRoot;                // else as kSaver, in kSaversOwn and kShared
        mode_t folderMode;          // of the folder, root's
        std::error_code refused;    // empty: saved, and all kept
        const char* wayOut;         // the end of the refusal's message
    };
    using platform::ChangeRefusal;
    const Case cases[] = {
        {"root onto a user's file", kOther, kShared, 0644, false, true, 0777, {}, ""},
        {"root onto a file with an ACL", kOther, kShared, 0664, true, true, 0777, {}, ""},
        {"a user onto their file of a group of theirs, with an ACL", kSaver, kShared, 0664, true, false, 0777, {}, ""},
        {"a user onto a file they may not write", kOther, kOther, 0644, false, false, 0777,
         ChangeRefusal::FileNotPermitted, " (its owner) or root can do it."},
        {"a user onto their file in a folder they may not write in", kSaver, kShared, 0664, false, false, 0755,
         ChangeRefusal::FolderNotPermitted, ": root can do it."},
        {"a user onto another's file anyone may write, in a folder with the sticky bit", kOther, kOther, 0666, false,
         false, 01777, ChangeRefusal::OwnersOnlyFolder, " (its owner) or root can save it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = testsupport::onSmallDisk(1 << 20, [&](testsupport::SmallDisk& disk) -> std::string {
            const std::string path = (disk.folder() / "Results.txt").string();
            if (::chmod(disk.folder().c_str(), c.folderMode) != 0)
                return std::string("cannot open the disk's folder to all: ") + std::strerror(errno);
            if (const std::string closed = openTheWayTo(disk.folder()); !closed.empty())
                return closed;
            const char* acl = c.acl ? kAclWithAUser : "";
            if (const std::string refused = layEarlierFile(path, c.owner, c.group, c.mode, acl); !refused.empty())
                return refused;
            struct stat before {};
            ::stat(path.c_str(), &before);
            if (!c.asRoot)
                if (const std::string refused = becomeUser(kSaver, kSaversOwn, {kSaversOwn, kShared}); !refused.empty())
                    return refused;
            const std::error_code ec = platform::writeWholeFile(path, "new");
            std::string wrong;
            if (ec != c.refused)
                wrong += " the save was told \"" + ec.message() + "\";";
            const std::string told = store::fileWriteFailure(path, ec, "");
            if (told.find("read-only") != std::string::npos
                || !told.ends_with(c.wayOut))
                wrong += " the user is told \"" + told + "\";";
            if (readBytes(path) != (c.refused ? "earlier" : "new"))
                wrong += " the file holds \"" + readBytes(path) + "\";";
            struct stat after {};
            ::stat(path.c_str(), &after);
            if (ids(after) != ids(before))
                wrong += " the file was " + ids(before) + " and is " + ids(after) + ";";
            if (aclOf(path) != aclText(acl))
                wrong += " the ACL is not the earlier one;";
            if (listed(disk.folder()) != " Results.txt")
                wrong += " the folder holds" + listed(disk.folder()) + ";";
            return wrong;
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

// A user whom a file another user owns lets write it (through its group, its
// mode or an ACL) saves it: the save goes through, and afterwards every user
// and group reads and writes it as before, nobody more (a group the file is
// given anew only as far as nobody gains by it). Members of a club's
// group take turns on one file in the club's folder (2775 root:4343, umask 002);
// after each save all of them can still write it, and a user of no group there
// still only read it.
TEST(WholeFileSaveByAnotherUser, LeavesEveryUserTheAccessTheyHad)
{
    SKIP_WITHOUT_SMALL_DISKS();
    SKIP_UNLESS_ROOT("club members taking turns saving one file in their group's folder");
    struct Case {
        const char* what;
        mode_t folderMode;                  // the folder root:kShared
        std::optional<EarlierFile> earlier; // the file there, if any
        std::vector<const Person*> savers;  // in turn
        std::vector<Access> access;         // after each save
        const char* groupAndMode;           // after the last save
    };
    const std::vector<Access> clubAccess = {
        {&kSaverInClub, "rw"}, {&kOtherInClub, "rw"}, {&kClubMember, "rw"}, {&kStranger, "r-"}};
    const Case cases[] = {
        {"members of the club's group take turns on a new file", 02775, std::nullopt,
         {&kOtherInClub, &kSaverInClub, &kOtherInClub}, clubAccess, "4343 0664"},
        {"a member saves another's file in a folder that gives no group", 0777, EarlierFile{kOther, kShared, 0664},
         {&kSaverInClub, &kOtherInClub}, clubAccess, "4343 0664"},
        {"a user saves root's file that anyone may write", 02775, EarlierFile{0, 0, 0666}, {&kSaverInClub},
         {{&kRoot, "rw"}, {&kSaverInClub, "rw"}, {&kClubMember, "rw"}, {&kStranger, "rw"}}, "4343 0666"},
        {"a user saves another's file an ACL lets them write", 02775, EarlierFile{kOther, kOther, 0664, kAclWithAUser},
         {&kSaverInClub},
         {{&kOtherInClub, "rw"}, {&kSaverInClub, "rw"}, {&kOthersHousemate, "r-"}, {&kClubMember, "r-"},
          {&kStranger, "r-"}},
         "4343 0664"},
        // 4246's own entry would let them write, but the mask holds them to reading.
        // A member of both groups was held to reading by 4245's group: the club's
        // group, the file's now, gets no more, so 4247 loses others' writing.
        {"a user saves another's file whose ACL's mask holds a user back", 02775,
         EarlierFile{kOther, kOther, 0646, "u::rw,u:4246:rw,g::r,m::r,o::rw"},
         {&kSaverInClub},
         {{&kOtherInClub, "rw"}, {&kSaverInClub, "rw"}, {&kOthersHousemate, "r-"}, {&kClubMember, "r-"},
          {&kStranger, "rw"}},
         "4343 0666"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = inClubFolder(1 << 20, c.folderMode, c.earlier, [&](const ClubFolder& club) {
            const std::string& path = club.file;
            std::string wrong;
            for (const Person* saver : c.savers) {
                const std::string bytes = std::string("saved by ") + saver->who;
                if (const std::string told = saveAs(*saver, path, bytes); !told.empty())
                    wrong += std::string(" ") + saver->who + " was told \"" + told + "\";";
                else if (readBytes(path) != bytes)
                    wrong += std::string(" after ") + saver->who + "'s save the file holds \"" + readBytes(path) + "\";";
                wrong += accessOtherThan(c.access, path, std::string("after ") + saver->who + "'s save");
            }
            struct stat after {};
            ::stat(path.c_str(), &after);
            char groupAndMode[32];
            std::snprintf(groupAndMode, sizeof groupAndMode, "%u %04o", unsigned(after.st_gid),
                          unsigned(after.st_mode & 07777));
            if (std::string(groupAndMode) != withFreeIds(c.groupAndMode))
                wrong += std::string(" the file is of group and mode ") + groupAndMode + ";";
            if (listed(club.folder) != " r3.txt")
                wrong += " the folder holds" + listed(club.folder) + ";";
            return wrong;
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

const Person kOutsider{"4260 of a group of their own", freeIdFor(4260), {freeIdFor(4260)}};
const Person kOutsidersHousemate{"4262 of 4260's group", freeIdFor(4262), {freeIdFor(4260)}};
const Person kInBoth{"4261 of the club's group and 4260's", freeIdFor(4261), {kShared, freeIdFor(4260)}};

// A save that gives the file another owner, or another group, gives nobody but
// the saver any access they did not have, whatever the entries and mask of the
// earlier ACL, and the access each user had stays where an ACL can keep it.
// Where the group changes and its new members cannot be given others' access
// without a member of both groups gaining, the new group gets less.
TEST(WholeFileSaveByAnotherUser, GivesNobodyButTheSaverMoreAccess)
{
    SKIP_WITHOUT_SMALL_DISKS();
    if (::geteuid() != 0)
        GTEST_SKIP() << "giving files to other users and saving as them needs root";
    struct Access {
        const Person* person;
        const char* before;
        const char* after;
    };
    struct Case {
        const char* what;
        mode_t folderMode;           // the folder root:kShared
        uid_t owner;                 // of the earlier file
        gid_t group;
        mode_t mode;
        const char* acl;             // the earlier file's, "" for none
        const char* folderDefault;   // the folder's default ACL, "" for none
        const Person* saver;
        std::vector<Access> access;
    };
    const Case cases[] = {
        // The club's group held 4261 to nothing, where 4260's group falls to others.
        {"the group changed: a member of both groups held back by the earlier one", 0777, kSaver, kShared, 0606, "",
         "", &kOutsider,
         {{&kSaverInClub, "rw", "rw"}, {&kClubMember, "--", "--"}, {&kInBoth, "--", "--"},
          {&kOutsidersHousemate, "rw", "--"}, {&kStranger, "rw", "rw"}, {&kOutsider, "rw", "rw"}}},
        {"the group changed: its owning entry and a named one of its own", 0777, kSaver, kShared, 0666,
         "u::rw,g::r,g:4343:w,m::rw,o::rw", "", &kOutsider,
         {{&kSaverInClub, "rw", "rw"}, {&kClubMember, "r|w", "r-"}, {&kInBoth, "r|w", "r-"},
          {&kOutsidersHousemate, "rw", "r-"}, {&kStranger, "rw", "rw"}}},
        {"the group changed to one the earlier ACL named", 02777, kOther, kOther, 0660,
         "u::rw,g::r,g:4343:rw,m::rw,o::-", "", &kSaverInClub,
         {{&kOtherInClub, "rw", "rw"}, {&kOthersHousemate, "r-", "r-"}, {&kClubMember, "rw", "rw"},
          {&kInBoth, "rw", "rw"}, {&kStranger, "--", "--"}}},
        {"the group kept by the folder, the saver outside it, a mask holding a user back", 02777, kOther, kShared,
         0646, "u::rw,u:4246:rw,g::rw,m::r,o::rw", "", &kOutsider,
         {{&kOtherInClub, "rw", "rw"}, {&kOthersHousemate, "r-", "r-"}, {&kClubMember, "r-", "r-"},
          {&kOutsidersHousemate, "rw", "rw"}, {&kStranger, "rw", "rw"}, {&kOutsider, "rw", "rw"}}},
        {"the owner changed in a folder whose default ACL names a group", 02777, kOther, kShared, 0660, "",
         "u::rwx,g::rwx,g:4260:rwx,m::rwx,o::-", &kSaverInClub,
         {{&kOtherInClub, "rw", "rw"}, {&kClubMember, "rw", "rw"}, {&kOutsidersHousemate, "--", "--"},
          {&kStranger, "--", "--"}}},
        {"the saver's own file in a folder whose default ACL names a group", 02777, kSaver, kShared, 0640, "",
         "u::rwx,g::rwx,g:4260:rwx,m::rwx,o::-", &kSaverInClub,
         {{&kSaverInClub, "rw", "rw"}, {&kClubMember, "r-", "r-"}, {&kOutsidersHousemate, "--", "--"},
          {&kStranger, "--", "--"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EarlierFile earlier{c.owner, c.group, c.mode, c.acl};
        const auto run = inClubFolder(1 << 20, c.folderMode, earlier, [&](const ClubFolder& club) {
            const std::string& path = club.file;
            // Laid after the earlier file, which it would have given its entries.
            if (*c.folderDefault)
                if (const std::string refused = setAcl(club.folder.string(), ACL_TYPE_DEFAULT, c.folderDefault);
                    !refused.empty())
                    return refused;
            std::string wrong;
            for (const Access& a : c.access)
                wrong += accessOtherThan(a.before, *a.person, path, "before the save");
            if (const std::string told = saveAs(*c.saver, path, "new"); !told.empty())
                wrong += " the save was told \"" + told + "\";";
            else if (readBytes(path) != "new")
                wrong += " the file holds \"" + readBytes(path) + "\";";
            for (const Access& a : c.access)
                wrong += accessOtherThan(a.after, *a.person, path, "after the save");
            if (listed(club.folder) != " r3.txt")
                wrong += " the folder holds" + listed(club.folder) + ";";
            return wrong;
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

// Where the disk takes no ACL, a user's save over a file another user owns or a
// group they are not in goes through only where the mode alone still gives the
// earlier owner and group their access (the owner through the file's group, say);
// else it is refused before anything is written, the message naming whose file it
// is and who can save it, and the file stays as it was.
TEST(WholeFileSaveByAnotherUser, WithoutAclsGoesThroughOnlyWhereTheModeKeepsEveryonesAccess)
{
    SKIP_WITHOUT_SMALL_DISKS();
    SKIP_UNLESS_ROOT("saving over other users' files on a disk without ACLs, with their accounts laid over /etc");
    struct Case {
        const char* what;
        uid_t owner;
        gid_t group;
        mode_t mode;
        bool kestrelInClub;         // 4245 a member of the club's group in the accounts
        std::error_code refused;
        const char* told;           // in the refusal's message
        const char* wayOut;         // the message's end
    };
    using platform::ChangeRefusal;
    const Case cases[] = {
        {"a club member's file, its owner in the club's group", kOther, kShared, 0664, true, {}, "", ""},
        {"root's file anyone may write", 0, 0, 0666, false, {}, "", ""},
        {"another's file, its owner outside the club's group", kOther, kShared, 0664, false,
         ChangeRefusal::OwnerNotKept, "belongs to kestrel.", "kestrel (its owner) or root can save it."},
        {"this user's file of a group they are not in", kSaver, kOther, 0664, false,
         ChangeRefusal::GroupNotKept, "belongs to the group kestrels, which this user is not in.",
         ": root can save it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EarlierFile earlier{c.owner, c.group, c.mode};
        const auto run = inClubFolder(1 << 20, 02775, earlier, [&](const ClubFolder& club) {
            const std::string members = c.kestrelInClub ? "4343:swift,kestrel" : "4343:swift";
            const std::string laid = withAccounts(club.disk, {{"swift", "4242:4242"}, {"kestrel", "4245:4245"}},
                                                  {{"swifts", "4242:"}, {"kestrels", "4245:"}, {"club", members}});
            if (!laid.empty())
                return laid;
            const std::string& path = club.file;
            const std::string told = asPerson(kSaverInClub, [&] {
                if (const std::string refused = testsupport::refuseCall(testsupport::RefusedCall::ExtendedAttributes);
                    !refused.empty())
                    return refused;
                const std::error_code ec = platform::writeWholeFile(path, "new");
                return ec == c.refused ? store::fileWriteFailure(path, ec, "")
                                       : "the save was told \"" + ec.message() + "\"";
            });
            std::string wrong;
            if (told.find(c.told) == std::string::npos || !told.ends_with(c.wayOut))
                wrong += " the user is told \"" + told + "\";";
            if (readBytes(path) != (c.refused ? "earlier" : "new"))
                wrong += " the file holds \"" + readBytes(path) + "\";";
            const Person& earlierOwner = c.owner == 0 ? kRoot : c.owner == kOther ? kOtherInClub : kSaverInClub;
            wrong += accessOtherThan("rw", earlierOwner, path, "after the save");
            if (listed(club.folder) != " r3.txt")
                wrong += " the folder holds" + listed(club.folder) + ";";
            return wrong;
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

// Hidden and archive (0x22) stay so after the save, through ntfs-3g: also where
// ntfs-3g hides what has a dot-name and shows what has not, as the save's name
// beside the file has one.
TEST(WholeFileSaveKeeps, WindowsAttributesOnNtfs)
{
    for (const char* options : {"", "hide_dot_files"}) {
        SCOPED_TRACE(options);
        const testsupport::NtfsImage image(8 << 20, options);
        SKIP_WITHOUT_NTFS(image);
        const fs::path path = image.folder() / "Results.txt";
        writeBytes(path, "earlier");
        const std::uint32_t hidden = testsupport::kWindowsHidden | testsupport::kWindowsArchive;
        ASSERT_EQ(testsupport::setWindowsAttributes(path, hidden), "");
        ASSERT_FALSE(platform::writeWholeFile(path.string(), "new"));
        EXPECT_EQ(readBytes(path), "new");
        EXPECT_EQ(testsupport::windowsAttributes(path), hidden);
        EXPECT_EQ(listed(image.folder()), " Results.txt");
    }
}

// A folder with no write bit for anyone is read-only whoever saves, root too:
// neither a new file nor one over an earlier file is written, and the user hears
// that the folder is marked read-only.
TEST(WholeFileSaveInto, AFolderMarkedReadOnlyIsRefusedEvenForRoot)
{
    SKIP_WITHOUT_SMALL_DISKS();
    const auto run = testsupport::onSmallDisk(1 << 20, [&](testsupport::SmallDisk& disk) {
        const fs::path folder = disk.folder() / "Reports";
        fs::create_directory(folder);
        writeBytes(folder / "Results.txt", "earlier");
        ::chmod(folder.c_str(), 0555);
        std::string wrong;
        for (const char* name : {"Results.txt", "New.txt"}) {
            const std::string path = (folder / name).string();
            const std::error_code ec = platform::writeWholeFile(path, "new");
            if (ec != platform::ChangeRefusal::FolderMarked)
                wrong += std::string(" ") + name + " was told \"" + ec.message() + "\";";
            const std::string told = store::fileWriteFailure(path, ec, "");
            if (told.find(" is in the folder " + folder.string() + ", which is marked read-only") == std::string::npos)
                wrong += " the user is told \"" + told + "\";";
        }
        if (readBytes(folder / "Results.txt") != "earlier")
            wrong += " the file holds \"" + readBytes(folder / "Results.txt") + "\";";
        if (listed(folder) != " Results.txt")
            wrong += " the folder holds" + listed(folder) + ";";
        return wrong;
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
}

}
