// Members of a club's group save the club's files in turn, their accounts
// telling the groups they are in: the files stay as the folder makes them, with
// no entry of their ACL per member, so that a member taken out of the group
// keeps no access the group gave them; a member whose group let them write a
// file keeps writing it after their own save. And an attribute or ACL the file
// system has no room for is told as that, not as a full disk.
#include "club_saves.h"
#include "root_only.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>

namespace {

using namespace clubsaves;
using testsupport::listed;
using testsupport::readBytes;

const Person kSwiftOut{"4242 taken out of the club's group", kSaver, {kSaversOwn}};
const Person kKestrelOut{"4245 taken out of the club's group", kOther, {kOther}};

// The club's three members in the accounts: 4242 and 4245 in the club's group
// beside their own, 4247 with the club's group as their own.
std::string withTheClubsAccounts(const fs::path& disk)
{
    return withAccounts(disk, {{"swift", "4242:4242"}, {"kestrel", "4245:4245"}, {"merlin", "4247:4343"}},
                        {{"swifts", "4242:"}, {"kestrels", "4245:"}, {"club", "4343:swift,kestrel"}});
}

TEST(ClubMembersSavingInTurn, LeaveNoAccessWithAMemberTakenOutOfTheGroup)
{
    SKIP_WITHOUT_SMALL_DISKS();
    SKIP_UNLESS_ROOT("club members with accounts of their own saving one another's files");
    // One new, one a member made before: each saved by the three in turn.
    const auto run = inClubFolder(1 << 20, 02775, EarlierFile{kOther, kShared, 0664}, [&](const ClubFolder& club) {
        if (const std::string refused = withTheClubsAccounts(club.disk); !refused.empty())
            return refused;
        std::string wrong;
        const std::string made = (club.folder / "made.txt").string(), earlier = club.file;
        for (const std::string& path : {made, earlier})
            for (const Person* saver : {&kSaverInClub, &kOtherInClub, &kClubMember}) {
                if (const std::string told = saveAs(*saver, path, saver->who); !told.empty())
                    wrong += std::string(" ") + saver->who + " was told \"" + told + "\";";
                if (aclOf(path) != "")
                    wrong += " after " + std::string(saver->who) + "'s save " + path + " has the ACL " + aclOf(path)
                        + ";";
            }
        for (const std::string& path : {made, earlier}) {
            struct stat st {};
            ::stat(path.c_str(), &st);
            if (ids(st) != withFreeIds("4247:4343 664"))
                wrong += " " + path + " is " + ids(st) + ";";
            wrong += accessOtherThan({{&kSwiftOut, "r-"}, {&kKestrelOut, "r-"}, {&kSaverInClub, "rw"}, {&kStranger, "r-"}},
                                     path, "at the end");
        }
        return wrong;
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
}

// A file only its owner may not write (0464): a member the club's group lets
// write it saves it twice, and its owner, whom the group would now let write,
// keeps only reading it through an entry of their own.
TEST(ClubMembersSavingInTurn, ASaverKeepsWhatTheirGroupLetThemDo)
{
    SKIP_WITHOUT_SMALL_DISKS();
    SKIP_UNLESS_ROOT("club members with accounts of their own saving one another's files");
    const auto run = inClubFolder(1 << 20, 02775, EarlierFile{kOther, kShared, 0464}, [&](const ClubFolder& club) {
        if (const std::string refused = withTheClubsAccounts(club.disk); !refused.empty())
            return refused;
        const std::string& path = club.file;
        std::string wrong;
        for (const char* save : {"first", "second"}) {
            if (const std::string told = saveAs(kSaverInClub, path, save); !told.empty())
                wrong += std::string(" the ") + save + " save was told \"" + told + "\";";
            wrong += accessOtherThan(
                {{&kSaverInClub, "rw"}, {&kOtherInClub, "r-"}, {&kClubMember, "rw"}, {&kStranger, "r-"}}, path,
                std::string("after the ") + save + " save");
        }
        if (readBytes(path) != "second")
            wrong += " the file holds \"" + readBytes(path) + "\";";
        return wrong;
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
}

// What a save over `path` is told, as the user reads it; "" when saved.
std::string toldSaving(const std::string& path)
{
    const std::error_code ec = platform::writeWholeFile(path, "new");
    return ec ? store::fileWriteFailure(path, ec, "Cannot replace file " + path) : std::string();
}

// "" where the message says the file's `what` does not fit, with the system's
// words and the disk's room, and not that the disk is full; else what it says.
std::string notFitting(const std::string& told, const std::string& what, const std::string& systemSays)
{
    if (told.find(what + " does not fit its file system, though the disk has room (the system said: " + systemSays
                  + ").")
            == std::string::npos
        || told.find("disk is full") != std::string::npos)
        return " the user is told \"" + told + "\";";
    return {};
}

// A small disk's inodes hold a file's user attributes too (tmpfs): with room
// for one file's 7,000-byte attribute but not two, a save that keeps the
// attribute finds no room for it while the disk has plenty.
TEST(AnAttributeThatDoesNotFit, IsToldAsThatNotAsAFullDisk)
{
    SKIP_WITHOUT_SMALL_DISKS();
    const auto run = testsupport::onSmallDisk(1 << 20, [&](testsupport::SmallDisk& disk) -> std::string {
        if (::mount(nullptr, disk.folder().c_str(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV, "nr_inodes=16")
            != 0)
            return std::string("cannot give the small disk few inodes: ") + std::strerror(errno);
        const std::string path = (disk.folder() / "Results.txt").string();
        writeBytes(path, "earlier");
        const std::string comment(7000, 'c');
        if (::setxattr(path.c_str(), "user.comment", comment.data(), comment.size(), 0) != 0)
            return std::string("cannot give the file its comment: ") + std::strerror(errno);
        std::string wrong = notFitting(toldSaving(path), "one of its extended attributes", "No space left on device");
        if (readBytes(path) != "earlier")
            wrong += " the file holds \"" + readBytes(path) + "\";";
        if (listed(disk.folder()) != " Results.txt")
            wrong += " the disk holds" + listed(disk.folder()) + ";";
        return wrong;
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
}

// An ACL as large as the system takes (8,187 named users), on a file another
// user owns, whose groups no account tells: the save would add that owner's
// entry, one more than the system takes.
TEST(AnAttributeThatDoesNotFit, AnAclIsToldAsThatNotAsAFullDisk)
{
    SKIP_WITHOUT_SMALL_DISKS();
    SKIP_UNLESS_ROOT("giving a file to another user and saving it as a member of its group");
    std::string acl = "u::rw,g::rw,m::rw,o::r";
    // Named users past the run's ids, none of them the owner or the saver.
    for (unsigned user = 1; user <= 8187; ++user)
        acl += ",u:" + std::to_string(freeIdFor(4343) + user) + ":r";
    const EarlierFile earlier{kOther, kShared, 0664, acl.c_str()};
    const auto run = inClubFolder(8 << 20, 02775, earlier, [&](const ClubFolder& club) {
        const std::string& path = club.file;
        const std::string told = asPerson(kSaverInClub, [&] { return toldSaving(path); });
        std::string wrong = notFitting(told, "its access list (ACL)", "Argument list too long");
        if (readBytes(path) != "earlier")
            wrong += " the file holds \"" + readBytes(path) + "\";";
        return wrong;
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
}

}
