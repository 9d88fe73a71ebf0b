// Every reason of a refused change, as each user it refuses: the table's, the
// opening's and the save's messages give the reason in the same words and the
// way out, and that way, run as the shell runs it by the user it names, makes the
// place writable for the user who was refused: a tree marked whole gives back its
// tables with its folder, a save's folder is given back alone, and a user who is
// not the owner is let in by the change their place takes (their group's bit, or
// an ACL entry). A read-only disk is told alike, and takes writes once mounted
// for writing; Windows' attribute is cleared by the copy the message gives.
#include "platform/change_refusal_words.h"

#include "club_users.h"
#include "file_bytes.h"
#include "ntfs_image.h"
#include "read_only_marks.h"
#include "root_only.h"
#include "small_disk.h"
#include "organisation/shown_only.h"
#include "platform/whole_file_write.h"
#include "store/read_only_place.h"
#include "store/write_failures.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sstream>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::ChangeRefusal;
using platform::Reach;
using testsupport::kClubGroup;
using testsupport::kColleague;
using testsupport::kMember;

// Two tables, the second with the ending as a Windows copy may have it.
const char* const kTables[] = {"FilesData.db", "MEMBERS.DB"};

std::string failed(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

// The club's shared folder holding the season's `folder`, and the tables in it,
// owned and moded as given; "" or what could not be set up.
std::string setUpSeason(const fs::path& folder, uid_t owner, gid_t group, mode_t folderMode, mode_t tableMode)
{
    fs::create_directory(folder.parent_path());
    if (std::string shared = testsupport::shareWithTheClub(folder.parent_path()); !shared.empty())
        return shared;
    fs::create_directory(folder);
    for (const char* table : kTables) {
        const fs::path file = folder / table;
        std::ofstream(file) << "rows";
        if (::chown(file.c_str(), owner, group) != 0 || ::chmod(file.c_str(), tableMode) != 0)
            return failed("cannot set up " + file.string());
    }
    if (::chown(folder.c_str(), owner, group) != 0 || ::chmod(folder.c_str(), folderMode) != 0)
        return failed("cannot set up " + folder.string());
    return {};
}

// Runs `work` in a child as `uid` (root stays root), in the club's group or not.
testsupport::SmallDiskRun as(uid_t uid, bool inClub, const std::function<std::string()>& work)
{
    return testsupport::runInChild([&] {
        if (uid != 0) {
            const gid_t groups[] = {static_cast<gid_t>(uid), kClubGroup};
            if (::setgroups(inClub ? 2 : 1, groups) != 0 || ::setgid(static_cast<gid_t>(uid)) != 0
                || ::setuid(uid) != 0)
                return failed("cannot become user " + std::to_string(uid));
        }
        return work();
    });
}

// What still refuses a change in `folder` or to one of `tables`, for this process.
std::string stillRefused(const fs::path& folder, const std::vector<std::string>& tables)
{
    std::string refused;
    if (platform::folderChangeRefusal(folder) != ChangeRefusal::None)
        refused += " the folder";
    for (const std::string& table : tables)
        if (platform::fileChangeRefusal(folder / table) != ChangeRefusal::None)
            refused += " " + table;
    return refused;
}

// What the user is told of the refusal of `table` for `why`, as the one refused
// for `reach` tells it: a table's change, the opening of its organisation, or a
// save of the file (which is tried here, and must be refused).
std::string told(ChangeRefusal why, const std::string& table, Reach reach)
{
    switch (reach) {
    case Reach::File:
        return store::readOnlyTableText(table, why);
    case Reach::Tables: {
        const std::string folder = fs::path(table).parent_path().string();
        return organisation::shownOnlyText(folder, why, organisation::markedTables(folder), {});
    }
    case Reach::SavedFile:
        break;
    }
    const std::error_code ec = platform::writeWholeFile(table, "saved");
    return ec ? store::fileWriteFailure(table, ec, "Cannot save") : "the save went through";
}

// What is wrong with the messages for `why` of `table`: each must give the reason
// in its own words and the way out's. "" when all give both.
std::string toldWrong(ChangeRefusal why, const std::string& table, Reach reach)
{
    const std::string text = told(why, table, reach), way = platform::wayOut(why, table, reach).words;
    if (text.find(platform::reasonText(why)) == std::string::npos || text.find(way) == std::string::npos)
        return "the message does not give the reason \"" + platform::reasonText(why) + "\" and the way \"" + way
            + "\": " + text;
    return {};
}

// Whether the user now saves the file, or changes the tables the way reached.
std::string stillRefusedAfter(const fs::path& folder, const std::string& table, Reach reach,
                              const std::vector<std::string>& tables)
{
    if (reach != Reach::SavedFile)
        return stillRefused(folder, tables);
    if (const std::error_code ec = platform::writeWholeFile(table, "saved"))
        return " the save: " + store::fileWriteFailure(table, ec, "Cannot save");
    return testsupport::readBytes(table) == "saved" ? "" : " the save left \"" + testsupport::readBytes(table) + "\"";
}

TEST(ChangeRefusalWords, EachWayOutRunByWhomItNamesMakesThePlaceWritableForTheUserRefused)
{
    SKIP_UNLESS_ROOT("giving a folder to club members and writing it as each");
    SKIP_WITHOUT_SMALL_DISKS();
    struct Case {
        const char* what;
        uid_t owner;   // of the folder and its tables
        gid_t group;
        mode_t folderMode, tableMode;
        uid_t user;   // who is refused
        bool inClub;
        Reach reach;
        ChangeRefusal want;
        uid_t runBy;
    };
    const Case cases[] = {
        {"a tree marked whole (chmod -R a-w), its owner", kMember, kMember, 0555, 0444, kMember, true,
         Reach::Tables, ChangeRefusal::FolderMarked, kMember},
        {"a tree marked whole, root", kMember, kMember, 0555, 0444, 0, false, Reach::Tables,
         ChangeRefusal::FolderMarked, 0},
        {"a tree marked whole, a member of its group", kColleague, kClubGroup, 0555, 0444, kMember, true,
         Reach::File, ChangeRefusal::FolderMarked, kColleague},
        {"a tree only its owner writes, a user outside its group", kColleague, kColleague, 0755, 0644, kMember,
         false, Reach::File, ChangeRefusal::FolderNotPermitted, kColleague},
        {"tables marked, their owner", kMember, kClubGroup, 02775, 0444, kMember, true, Reach::Tables,
         ChangeRefusal::FileMarkedByMode, kMember},
        {"a table its group may not write, a member of the group", kColleague, kClubGroup, 02775, 0644, kMember,
         true, Reach::File, ChangeRefusal::FileNotPermitted, kColleague},
        {"tables only their owner writes, a user outside their group", kColleague, kColleague, 0777, 0644, kMember,
         false, Reach::Tables, ChangeRefusal::FileNotPermitted, kColleague},
        {"a file marked, saved by its owner", kMember, kClubGroup, 02775, 0444, kMember, true, Reach::SavedFile,
         ChangeRefusal::FileMarkedByMode, kMember},
        {"a file marked, saved by root", kMember, kClubGroup, 02775, 0444, 0, false, Reach::SavedFile,
         ChangeRefusal::FileMarkedByMode, 0},
        {"a file marked, saved by a member of its group", kColleague, kClubGroup, 02775, 0444, kMember, true,
         Reach::SavedFile, ChangeRefusal::FileMarkedByMode, kColleague},
        {"a file only its owner writes, saved by a user outside its group", kColleague, kColleague, 0777, 0644,
         kMember, false, Reach::SavedFile, ChangeRefusal::FileNotPermitted, kColleague},
        {"a folder marked, saved in by its owner", kMember, kMember, 0555, 0644, kMember, false, Reach::SavedFile,
         ChangeRefusal::FolderMarked, kMember},
        {"a folder marked, saved in by root", kMember, kMember, 0555, 0644, 0, false, Reach::SavedFile,
         ChangeRefusal::FolderMarked, 0},
        {"a folder only its owner writes, saved in by a member of its group", kColleague, kClubGroup, 0755, 0664,
         kMember, true, Reach::SavedFile, ChangeRefusal::FolderNotPermitted, kColleague},
        {"a folder only its owner writes, saved in by a user outside its group", kColleague, kColleague, 0755, 0666,
         kMember, false, Reach::SavedFile, ChangeRefusal::FolderNotPermitted, kColleague},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = testsupport::onSmallDisk(8 << 20, [&](testsupport::SmallDisk& disk) -> std::string {
            const fs::path folder = disk.folder() / "Club" / "Season 2025";
            if (std::string setUp = setUpSeason(folder, c.owner, c.group, c.folderMode, c.tableMode); !setUp.empty())
                return setUp;
            const std::string table = (folder / (c.reach == Reach::Tables ? kTables[0] : kTables[1])).string();

            // As the user refused: the reason, and the way its message gives.
            const auto refused = as(c.user, c.inClub, [&]() -> std::string {
                const ChangeRefusal why = platform::fileChangeRefusal(table);
                if (why != c.want)
                    return "refused for reason " + std::to_string(int(why));
                const platform::WayOut way = platform::wayOut(why, table, c.reach);
                if (std::string wrong = toldWrong(why, table, c.reach); !wrong.empty())
                    return wrong;
                // Through the pipe: the child's memory goes with it.
                return "ran\n" + std::to_string(way.runBy) + "\n" + way.folder + "\n" + way.command;
            });
            if (!refused.ran || refused.output.rfind("ran\n", 0) != 0)
                return "as the user refused: " + refused.output;
            std::istringstream told(refused.output.substr(4));
            std::string runBy, in, command;
            std::getline(told, runBy);
            std::getline(told, in);
            std::getline(told, command, '\0');
            if (runBy != std::to_string(c.runBy))
                return "the way is for user " + runBy + ": " + command;

            // As whom it names, in the folder it names.
            const auto wayRun = as(c.runBy, true, [&]() -> std::string {
                if (::chdir(in.c_str()) != 0)
                    return failed("cd " + in);
                const int status = std::system(command.c_str());
                return status == 0 ? "" : command + " ended " + std::to_string(status);
            });
            if (!wayRun.ran || !wayRun.output.empty())
                return "the way out: " + wayRun.output;

            // One table's own reason is that table's way out; any other, every table's.
            std::vector<std::string> reached(std::begin(kTables), std::end(kTables));
            if (c.reach == Reach::File && !platform::isPlaceRefusal(c.want))
                reached = {fs::path(table).filename().string()};
            const auto after = as(c.user, c.inClub, [&] { return stillRefusedAfter(folder, table, c.reach, reached); });
            return !after.ran ? "after: " + after.output
                : after.output.empty() ? std::string() : command + " left refused:" + after.output;
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

// A read-only disk is told by the table, the opening and the save alike, as
// root and as a member; it names no command (none of this desktop's writes a
// write-protected stick), and once the disk is mounted for writing, as the
// message says, the tables and a save take writes.
TEST(ChangeRefusalWords, AReadOnlyDiskIsToldAlikeAndTakesWritesOnceMountedForWriting)
{
    SKIP_UNLESS_ROOT("writing a shared folder as a club member");
    SKIP_WITHOUT_SMALL_DISKS();
    const auto run = testsupport::onSmallDisk(8 << 20, [&](testsupport::SmallDisk& disk) -> std::string {
        const fs::path folder = disk.folder() / "Club" / "Season 2025";
        if (std::string setUp = setUpSeason(folder, 0, kClubGroup, 02775, 0664); !setUp.empty())
            return setUp;
        const auto remount = [&](unsigned long readOnly) {
            return ::mount(nullptr, disk.folder().c_str(), nullptr, MS_REMOUNT | MS_NOSUID | MS_NODEV | readOnly,
                           nullptr) == 0 ? std::string() : failed("remount");
        };
        if (std::string refused = remount(MS_RDONLY); !refused.empty())
            return refused;
        std::string wrong;
        for (const uid_t user : {uid_t(0), kMember}) {
            const auto refused = as(user, true, [&]() -> std::string {
                std::string said;
                for (const Reach reach : {Reach::File, Reach::Tables, Reach::SavedFile}) {
                    const std::string table = (folder / kTables[reach == Reach::Tables ? 0 : 1]).string();
                    if (platform::fileChangeRefusal(table) != ChangeRefusal::DiskReadOnly)
                        said += " refused for reason " + std::to_string(int(platform::fileChangeRefusal(table)));
                    said += toldWrong(ChangeRefusal::DiskReadOnly, table, reach);
                    if (told(ChangeRefusal::DiskReadOnly, table, reach).find("mount the disk for writing")
                        == std::string::npos)
                        said += " no word of mounting the disk for writing";
                    if (!platform::wayOut(ChangeRefusal::DiskReadOnly, table, reach).command.empty())
                        said += " a command is given";
                }
                return said;
            });
            wrong += refused.ran ? refused.output : " as " + std::to_string(user) + ": " + refused.output;
        }
        if (std::string refused = remount(0); !refused.empty())
            return refused;
        const std::vector<std::string> tables(std::begin(kTables), std::end(kTables));
        const std::string table = (folder / kTables[1]).string();
        const auto after = as(kMember, true, [&] {
            return stillRefused(folder, tables) + stillRefusedAfter(folder, table, Reach::SavedFile, tables);
        });
        return wrong + (after.ran ? after.output : "after: " + after.output);
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
}

// Windows' attribute on one file, as ntfs-3g shows it, is told by the table and
// the save with the copy that clears it; this user runs it in the file's folder,
// and the table then takes writes and the save goes through. The opening's way,
// for every table, is Windows' own: no command.
TEST(ChangeRefusalWords, WindowsReadOnlyAttributeIsClearedByTheCopyTheMessageGives)
{
    SKIP_UNLESS_ROOT("mounting an NTFS image");
    testsupport::NtfsImage image;
    SKIP_WITHOUT_NTFS(image);
    for (const Reach reach : {Reach::File, Reach::SavedFile}) {
        SCOPED_TRACE(reach == Reach::File ? "a table" : "a save");
        const fs::path folder = image.folder() / (reach == Reach::File ? "Tables" : "Saves");
        fs::create_directory(folder);
        for (const char* name : kTables)
            testsupport::writeBytes(folder / name, "rows");
        const std::string table = (folder / kTables[1]).string();
        ASSERT_EQ(testsupport::markReadOnly(table, false), "");
        ASSERT_EQ(platform::fileChangeRefusal(table), ChangeRefusal::FileMarkedByAttribute);
        EXPECT_EQ(toldWrong(ChangeRefusal::FileMarkedByAttribute, table, reach), "");
        const std::string opening = (folder / kTables[0]).string();
        ASSERT_EQ(testsupport::markReadOnly(opening, false), "");
        EXPECT_EQ(toldWrong(ChangeRefusal::FileMarkedByAttribute, opening, Reach::Tables), "");
        EXPECT_EQ(platform::wayOut(ChangeRefusal::FileMarkedByAttribute, opening, Reach::Tables).command, "");

        const platform::WayOut way = platform::wayOut(ChangeRefusal::FileMarkedByAttribute, table, reach);
        ASSERT_TRUE(way.byThisUser);
        const auto wayRun = testsupport::runInChild([&]() -> std::string {
            if (::chdir(way.folder.c_str()) != 0)
                return failed("cd " + way.folder);
            const int status = std::system(way.command.c_str());
            return status == 0 ? "" : way.command + " ended " + std::to_string(status);
        });
        ASSERT_TRUE(wayRun.ran && wayRun.output.empty()) << wayRun.output;
        EXPECT_EQ(stillRefusedAfter(folder, table, reach, {kTables[1]}), "");
    }
}

}
