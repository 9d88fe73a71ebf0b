// Where a table file comes to be, and what it then has: a new one the mode any
// new file of its folder gets, so the club's other member writes it too; one made
// anew or put in place over an earlier file what that file had. A table marked
// read-only, or one in a folder so marked, stays as it is whoever runs: no job
// deletes, moves, replaces or makes it anew, and each says so by name before
// anything is written.
#include "store_test_support.h"

#include "club_users.h"
#include "free_ids.h"
#include "file_bytes.h"
#include "file_systems.h"
#include "no_override.h"
#include "read_only_marks.h"
#include "root_only.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace storetest;
using testsupport::asMember;
using testsupport::kColleague;
using testsupport::kMember;
using testsupport::ownership;

// A row appended to the members table by whoever runs; "" when it went in.
std::string appendMember(const fs::path& folder, const std::string& memNo)
{
    try {
        store::Table members(folder.string(), "Members");
        members.open();
        members.append();
        members.setString("MemNo", memNo);
        members.setString("Name", "Member " + memNo);
        members.post();
        return {};
    } catch (const store::EngineError& e) {
        return std::string(" appending ") + memNo + " fails: " + e.what() + ";";
    }
}

// The account of a member's run: what it returned, or why it did not run.
std::string account(const testsupport::SmallDiskRun& run)
{
    return run.ran ? run.output : " the run failed: " + run.output + ";";
}

// Runs `work` in a club's shared folder on a small disk of its own: what it
// returns, or why it did not run.
testsupport::SmallDiskRun inClubFolder(const std::function<std::string(const fs::path&)>& work)
{
    return testsupport::onSmallDisk(8 << 20, [&](testsupport::SmallDisk& disk) {
        const fs::path folder = disk.folder() / "Kestrels";
        fs::create_directory(folder);
        if (const std::string refused = testsupport::shareWithTheClub(folder); !refused.empty())
            return refused;
        return work(folder);
    });
}

class TablePlacing : public StoreTest {};

// A job on the colleague's table in the club's folder, by root or by the member.
struct MakingAnew {
    const char* what;
    uid_t by;   // 0: root
    void (*run)(const fs::path& folder);
};

void madeAnew(const fs::path& f)
{
    store::Table(f.string(), "Members").createTable(membersDef());
}

void replacedByAFileWrittenAside(const fs::path& f)
{
    store::Table(f.string(), "Aside").createTable(membersDef());
    store::replaceTableFile((f / "Aside.db").string(), (f / "Members.db").string());
}

// The colleague makes the table and adds a row, the job runs, then the colleague,
// the member and the colleague again each add one. "" when all went in and
// nothing was left beside the table; a job by root also leaves the table's
// owner, group and mode as they were.
std::string madeAnewThenBothWrite(const MakingAnew& job)
{
    const auto run = inClubFolder([&](const fs::path& folder) {
        std::string wrong = account(asMember(kColleague, [&] {
            madeAnew(folder);
            return appendMember(folder, "1");
        }));
        const std::string before = ownership(folder / "Members.db");
        const auto doJob = [&] {
            try {
                job.run(folder);
                return std::string();
            } catch (const store::EngineError& e) {
                return std::string(" the job fails: ") + e.what() + ";";
            }
        };
        wrong += job.by == 0 ? doJob() : account(asMember(job.by, doJob));
        if (job.by == 0 && ownership(folder / "Members.db") != before)
            wrong += " the table was " + before + " and is " + ownership(folder / "Members.db") + ";";
        wrong += account(asMember(kColleague, [&] { return appendMember(folder, "2"); }));
        wrong += account(asMember(kMember, [&] { return appendMember(folder, "3"); }));
        wrong += account(asMember(kColleague, [&] { return appendMember(folder, "4"); }));
        wrong += testsupport::holdsOtherThan(folder, " Members.db");
        return wrong;
    });
    return run.ran ? run.output : "did not run: " + run.output;
}

// A member makes a table in the club's folder; the other member writes it after,
// and SQLite's files beside it while it is open let the group write them too.
TEST_F(TablePlacing, ANewTableInAClubFolderIsTheGroupsAndTheOtherMemberWritesIt)
{
    SKIP_UNLESS_ROOT("making a table as one member of a club's group and writing it as the other");
    SKIP_WITHOUT_SMALL_DISKS();
    const auto run = inClubFolder([](const fs::path& folder) {
        std::string wrong = account(asMember(kMember, [&] {
            store::Table(folder.string(), "Members").createTable(membersDef());
            std::string besides;
            store::Table members(folder.string(), "Members");
            members.open();
            members.append();
            members.setString("MemNo", "1");
            members.post();
            // The other member writing meanwhile writes through them.
            for (const std::string side : {"-wal", "-shm"})
                if (const std::string got = ownership(folder / ("Members.db" + side)); got != testsupport::withFreeIds("4242:4343 0664"))
                    besides += " its " + side + " is " + got + ";";
            return besides;
        }));
        if (ownership(folder / "Members.db") != testsupport::withFreeIds("4242:4343 0664"))
            wrong += " the table is " + ownership(folder / "Members.db") + ";";
        wrong += account(asMember(kColleague, [&] { return appendMember(folder, "3"); }));
        wrong += testsupport::holdsOtherThan(folder, " Members.db");
        return wrong;
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
}

// A colleague's table they keep to themselves (0644) shows to the member, and a
// write to it is refused in the store's own words, not SQLite's: a whole
// sentence naming the table, and who can let this member write it.
TEST_F(TablePlacing, AColleaguesTableNotSharedWithTheGroupIsRefusedInTheStoresWords)
{
    SKIP_UNLESS_ROOT("keeping a table to one member of a club's group and writing it as the other");
    SKIP_WITHOUT_SMALL_DISKS();
    const auto run = inClubFolder([](const fs::path& folder) {
        std::string told = account(asMember(kColleague, [&] {
            madeAnew(folder);
            const std::string wrong = appendMember(folder, "1");
            fs::permissions(folder / "Members.db", fs::perms::group_write, fs::perm_options::remove);
            return wrong;
        }));
        told += account(asMember(kMember, [&] { return appendMember(folder, "2"); }));
        return told;
    });
    ASSERT_TRUE(run.ran) << run.output;
    for (const std::string& said : {std::string(" appending 2 fails: The table "),
                                   std::string("/Kestrels/Members.db is not writable for this user (its permissions leave "
                                   "them out): nothing was written to it. To write it, let this user write the file "
                                   "(chmod g+w on it, for a group this user is in): "),
                                   std::to_string(kColleague) + " (its owner) or root can do it. "})
        EXPECT_NE(run.output.find(said), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("readonly"), std::string::npos) << run.output;
}

// Root's job leaves the colleague's table theirs, group-writable as it was.
TEST_F(TablePlacing, ATableMadeAnewOrReplacedByRootKeepsItsOwnerGroupAndMode)
{
    SKIP_UNLESS_ROOT("a table of a club member's that root makes anew or replaces");
    SKIP_WITHOUT_SMALL_DISKS();
    for (const MakingAnew& job : {MakingAnew{"made anew", 0, madeAnew},
                                  MakingAnew{"replaced by a file written aside", 0, replacedByAFileWrittenAside}}) {
        SCOPED_TRACE(job.what);
        EXPECT_EQ(madeAnewThenBothWrite(job), "");
    }
}

// The member's job on the colleague's table: both still write it after.
TEST_F(TablePlacing, ATableMadeAnewOrReplacedByTheOtherMemberIsWrittenByBothAfter)
{
    SKIP_UNLESS_ROOT("a table of one club member's that the other makes anew or replaces");
    SKIP_WITHOUT_SMALL_DISKS();
    for (const MakingAnew& job : {MakingAnew{"made anew", kMember, madeAnew},
                                  MakingAnew{"replaced by a file written aside", kMember, replacedByAFileWrittenAside}}) {
        SCOPED_TRACE(job.what);
        EXPECT_EQ(madeAnewThenBothWrite(job), "");
    }
}

// Each job that would take a table file away or put one in its place, on the
// table "Members" of the folder, beside which "Aside" lies.
struct Job {
    const char* what;
    void (*run)(const std::string& folder);
    bool folderOnly;   // a job only a read-only folder refuses
};

const Job kJobs[] = {
    {"made anew", [](const std::string& f) { store::Table(f, "Members").createTable(membersDef()); }, false},
    {"replaced by a file written aside",
     [](const std::string& f) { store::replaceTableFile(f + "/Aside.db", f + "/Members.db"); }, false},
    {"moved onto", [](const std::string& f) { store::moveTableFile(f + "/Aside.db", f + "/Members.db"); },
     false},
    {"moved away", [](const std::string& f) { store::moveTableFile(f + "/Members.db", f + "/Moved.db"); },
     false},
    {"copied onto", [](const std::string& f) { store::copyTableFile(f + "/Aside.db", f + "/Members.db"); },
     false},
    {"deleted", [](const std::string& f) { store::deleteTableFile(f + "/Members.db"); }, false},
    {"deleted where failures pass over",
     [](const std::string& f) {
         if (!store::deleteTableFile(f + "/Members.db", false))
             throw store::EngineError("passed over: read-only " + f + "/Members.db");
     },
     false},
    {"made new", [](const std::string& f) { store::Table(f, "New").createTable(membersDef()); }, true},
};

// Runs every job on the folder: "" when each was refused, naming the folder when
// it is marked read-only, else the marked table, and the folder is as it was
// after each.
std::string everyJobRefused(const fs::path& folder, bool folderMarked)
{
    const std::string named = folderMarked ? folder.string() : (folder / "Members.db").string();
    const auto before = testsupport::folderBytes(folder);
    std::string wrong;
    for (const Job& job : kJobs) {
        if (job.folderOnly && !folderMarked)
            continue;
        std::string told = "nothing";
        try {
            job.run(folder.string());
        } catch (const store::EngineError& e) {
            told = e.what();
        }
        store::engine().closeAll();
        if (told.find("read-only") == std::string::npos || told.find(named) == std::string::npos)
            wrong += std::string(" ") + job.what + ": told \"" + told + "\";";
        if (testsupport::folderBytes(folder) != before)
            wrong += std::string(" ") + job.what + ": the folder changed, it holds" + testsupport::listed(folder) + ";";
    }
    return wrong;
}

class MarkedTableStaysOn : public StoreTest, public ::testing::WithParamInterface<testsupport::FileSystem> {
protected:
    void SetUp() override { SKIP_WITHOUT_FILE_SYSTEM(GetParam()); }
    const testsupport::FileSystemKind& kind() const { return testsupport::fileSystemKind(GetParam()); }
};

// As root, whose override would write the file otherwise, and as a plain user.
TEST_P(MarkedTableStaysOn, NoJobTakesItAwayOrPutsAnotherInItsPlace)
{
    for (const bool asRoot : {true, false}) {
        SCOPED_TRACE(asRoot ? "as root" : "as a plain user");
        const auto run = kind().run([&](const fs::path& where) {
            const fs::path folder = where / "Kestrels";
            fs::create_directory(folder);
            store::Table(folder.string(), "Members").createTable(membersDef());
            store::Table(folder.string(), "Aside").createTable(membersDef());
            if (const std::string refused = testsupport::markReadOnly(kind(), folder / "Members.db", asRoot);
                !refused.empty())
                return refused;
            return everyJobRefused(folder, false);
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output, "");
    }
}

INSTANTIATE_TEST_SUITE_P(On, MarkedTableStaysOn, testsupport::allFileSystems(), testsupport::fileSystemCaseName);

// A folder with no write bit for anyone, as root: not a table in it is made,
// made anew, replaced, moved or deleted.
TEST_F(TablePlacing, NothingInAReadOnlyFolderIsMadeOrTakenAwayEvenByRoot)
{
    SKIP_UNLESS_ROOT("keeping root, whose override writes anywhere, out of a read-only folder");
    SKIP_WITHOUT_SMALL_DISKS();
    const auto run = testsupport::onSmallDisk(8 << 20, [](testsupport::SmallDisk& disk) {
        const fs::path folder = disk.folder() / "Kestrels";
        fs::create_directory(folder);
        store::Table(folder.string(), "Members").createTable(membersDef());
        store::Table(folder.string(), "Aside").createTable(membersDef());
        ::chmod(folder.c_str(), 0555);
        return everyJobRefused(folder, true);
    });
    ASSERT_TRUE(run.ran) << run.output;
    EXPECT_EQ(run.output, "");
}

}
