// The way out of a refused change, run as the shell runs it by the user it names,
// makes the place writable for the user who was refused: a tree marked whole
// gives back its tables with its folder, and a user who is not the owner is let
// in by the change their place takes (their group's bit, or an ACL entry).
#include "platform/change_refusal_words.h"

#include "club_users.h"
#include "root_only.h"
#include "small_disk.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sstream>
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = testsupport::onSmallDisk(8 << 20, [&](testsupport::SmallDisk& disk) -> std::string {
            const fs::path club = disk.folder() / "Club", folder = club / "Season 2025";
            fs::create_directory(club);
            if (std::string shared = testsupport::shareWithTheClub(club); !shared.empty())
                return shared;
            fs::create_directory(folder);
            for (const char* table : kTables) {
                const fs::path file = folder / table;
                std::ofstream(file) << "rows";
                if (::chown(file.c_str(), c.owner, c.group) != 0 || ::chmod(file.c_str(), c.tableMode) != 0)
                    return failed("cannot set up " + file.string());
            }
            if (::chown(folder.c_str(), c.owner, c.group) != 0 || ::chmod(folder.c_str(), c.folderMode) != 0)
                return failed("cannot set up " + folder.string());
            const std::string table = (folder / (c.reach == Reach::File ? kTables[1] : kTables[0])).string();

            // As the user refused: the reason, and the way its message gives.
            const auto refused = as(c.user, c.inClub, [&]() -> std::string {
                const ChangeRefusal why = platform::fileChangeRefusal(table);
                if (why != c.want)
                    return "refused for reason " + std::to_string(int(why));
                const platform::WayIn way = platform::wayIn(why, table, c.reach);
                const std::string text = platform::wayOutText(why, table, c.reach, "the organisation");
                if (text.find(way.words) == std::string::npos)
                    return "the message does not give the way run: " + text;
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
            const auto after = as(c.user, c.inClub, [&] { return stillRefused(folder, reached); });
            return !after.ran ? "after: " + after.output
                : after.output.empty() ? std::string() : command + " left refused:" + after.output;
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

}
