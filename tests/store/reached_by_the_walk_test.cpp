// The store reaches a club's folder the one way (platform/path_walk.h): a link
// on the way that another member of the club's group could have laid or renamed
// (a folder, the records' folder, a table's own name, a link of a chain) is
// refused by name and nothing is read or written where it leads; a pipe at any
// of the store's names is told within seconds instead of hanging; a file
// swapped for a link while it is opened is never written through the link; and
// a killed run's private copies go with the next run.
#include "club_users.h"
#include "file_bytes.h"
#include "job_unit_fixture.h"
#include "root_only.h"
#include "temp_folder.h"

#include "platform/run_scratch_folder.h"
#include "store/job_put_back.h"
#include "store/private_copies.h"
#include "store/sqlite_opens.h"
#include "store/table_file.h"

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace storetest {

namespace {


// What the work threw, or "done" when it did not.
std::string refusalOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& refused) {
        store::engine().closeAll();
        return refused.what();
    }
    store::engine().closeAll();
    return "done";
}

// A pipe at a name the store opens would hang the opening for good: it is told
// by name, with the way out, within seconds. Each try runs in a child that the
// alarm ends, so a hang fails the test instead of hanging it. Whoever laid the
// pipe, it is met the same, so this runs in a plain user's run too.
using PipeAtAStoresName = JobUnitTest;

TEST_F(PipeAtAStoresName, IsToldByNameWithinSeconds)
{
    const fs::path club = m_folder.path();
    struct Case {
        const char* what;
        fs::path pipe;
        std::function<void()> work;
    };
    const auto openAlpha = [&] {
        store::Table t(folder(), "Alpha");
        t.open();
        t.first();
    };
    const Case cases[] = {
        {"a table's journal", club / "Alpha.db-journal", openAlpha},
        {"a table's log", club / "Alpha.db-wal", openAlpha},
        {"a table's shared memory", club / "Alpha.db-shm", openAlpha},
        {"a job's record", club / ".jobs" / ".job-1.unit", [&] { job(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        fs::create_directories(club / ".jobs");
        fs::remove(c.pipe);
        ASSERT_EQ(::mkfifo(c.pipe.c_str(), 0664), 0);
        const auto run = testsupport::runInChild([&] {
            ::alarm(10);
            return refusalOf(c.work);
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_NE(run.output.find(c.pipe.string() + " is a pipe"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Move it away or remove it"), std::string::npos) << run.output;
        fs::remove(c.pipe);
    }
}

// The club's folder shared by its group (2775), as every member's program sees
// it; a member's private folder (0700) holding a table and a note; and a folder
// of this user's alone, where a link of theirs is followed.
class ReachedByTheWalk : public JobUnitTest {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "a club's folder shared by its group needs root, and this run is a plain user's";
        JobUnitTest::SetUp();
        ASSERT_EQ(testsupport::shareWithTheClub(m_folder.path()), "");
        ::chmod(m_private.path().c_str(), 0700);
        ::chmod(m_mine.path().c_str(), 0700);
        fs::copy_file(m_folder / "Alpha.db", m_private / "Alpha.db");
        testsupport::writeBytes(m_private / "private.txt", "only mine\n");
        m_before = testsupport::treeBytes(m_private.path());
    }

    testsupport::TempFolder m_private, m_mine;
    std::map<std::string, std::string> m_before;
};

TEST_F(ReachedByTheWalk, ALinkOnTheWayThatAnotherMemberCouldHaveLaidIsRefusedByNameAndNothingIsWrittenWhereItLeads)
{
    const fs::path club = m_folder.path();
    struct Case {
        const char* what;
        std::function<void()> lay;
        std::function<void()> work;
        fs::path link;   // the link the refusal names
    };
    const Case cases[] = {
        {"the level folder a link to a private folder",
         [&] { fs::create_directory_symlink(m_private.path(), club / "PavClub"); },
         [&] {
             store::Table t((club / "PavClub").string(), "Alpha");
             t.open();
             appendRows(t, {{{"MemNo", "9"}, {"Name", "Planted"}}});
         },
         club / "PavClub"},
        {"a new table made under the level folder a link",
         [&] { fs::create_directory_symlink(m_private.path(), club / "PavClub"); },
         [&] {
             store::Table t((club / "PavClub").string(), "Members");
             t.createTable(membersDef());
         },
         club / "PavClub"},
        {"a table's own name a member's link, renamed into the club's folder",
         [&] {
             fs::remove(club / "Alpha.db");
             fs::create_symlink(m_private / "Alpha.db", club / "Alpha.db");
         },
         [&] {
             store::Table t(folder(), "Alpha");
             t.emptyTable();
         },
         club / "Alpha.db"},
        {"a chain of this user's own link through a link in the club's folder",
         [&] {
             fs::create_symlink(m_private / "Alpha.db", club / "relay.db");
             fs::create_symlink(club / "relay.db", m_mine / "Alpha.db");
         },
         [&] {
             store::Table t(m_mine.str(), "Alpha");
             t.open();
             appendRows(t, {{{"MemNo", "9"}, {"Name", "Planted"}}});
         },
         club / "relay.db"},
        {"the records' folder a link to a private folder",
         [&] {
             fs::remove_all(club / ".jobs");
             fs::create_directory_symlink(m_private.path(), club / ".jobs");
         },
         [&] { job(); },
         club / ".jobs"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        c.lay();
        const std::string said = refusalOf(c.work);
        EXPECT_NE(said.find("The link " + c.link.string() + " (to "), std::string::npos) << said;
        EXPECT_EQ(testsupport::treeBytes(m_private.path()), m_before);
        for (const fs::path& laid : {club / "PavClub", club / "relay.db", club / ".jobs", club / "Alpha.db",
                                     m_mine / "Alpha.db"}) {
            std::error_code ec;
            if (fs::is_symlink(fs::symlink_status(laid)))
                fs::remove(laid, ec);
        }
    }
    // The same table reached by a link of this user's in a folder of theirs alone is that table.
    reset();
    fs::create_symlink(club / "Alpha.db", m_mine / "Alpha.db");
    EXPECT_EQ(refusalOf([&] {
                  store::Table t(m_mine.str(), "Alpha");
                  t.open();
                  appendRows(t, {{{"MemNo", "9"}, {"Name", "Through mine"}}});
              }),
              "done");
    EXPECT_EQ(everything().front().back(), "9 Through mine");
}

// Another member swaps the race file for a link to the member's private copy of
// it, again and again, while the member opens it and posts a row: nothing ever
// goes into the private copy.
TEST_F(ReachedByTheWalk, ATableSwappedForALinkWhileItIsOpenedIsNeverWrittenThroughTheLink)
{
    const fs::path club = m_folder.path();
    const fs::path race = club / "Alpha.db", away = club / "Alpha.away", laid = club / "Alpha.link";
    const pid_t swapper = ::fork();
    ASSERT_NE(swapper, -1);
    if (swapper == 0) {
        ::alarm(120);
        for (unsigned turn = 0;; ++turn) {
            ::symlink((m_private / "Alpha.db").c_str(), laid.c_str());
            if (::rename(race.c_str(), away.c_str()) == 0) {
                ::rename(laid.c_str(), race.c_str());
                ::usleep(turn % 7 * 50);
                ::rename(away.c_str(), race.c_str());
            }
            ::usleep(turn % 5 * 40);
        }
    }
    int posted = 0;
    for (int opening = 0; opening < 50; ++opening) {
        const std::string said = refusalOf([&] {
            store::Table t(folder(), "Alpha");
            t.open();
            appendRows(t, {{{"MemNo", std::to_string(100 + opening)}, {"Name", "Typed"}}});
        });
        posted += said == "done" ? 1 : 0;
    }
    ::kill(swapper, SIGKILL);
    ::waitpid(swapper, nullptr, 0);
    EXPECT_EQ(testsupport::treeBytes(m_private.path()), m_before);
    // Every row an opening took is in the club's own file.
    if (fs::exists(fs::symlink_status(away)))
        fs::rename(away, race);
    store::Table t(folder(), "Alpha");
    t.open();
    EXPECT_EQ(t.recordCount(), 2 + posted);
}

}

// SQLite hands back a connection even when the file it opens is refused; that
// connection is closed before the refusal is thrown, so fifty refused openings
// (the swaps above) leave none of SQLite's memory behind.
TEST(RefusedOpening, AConnectionRefusedAtItsOpeningLeavesNothingOfSqliteBehind)
{
    const testsupport::TempFolder folder;
    const fs::path table = folder / "Alpha.db", other = folder / "Other.db";
    testsupport::writeBytes(table, "");
    testsupport::writeBytes(other, "");
    const int otherFd = ::open(other.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(otherFd, 0);
    store::guardSqliteOpens();
    const sqlite3_int64 before = sqlite3_memory_used();
    std::string said;
    {
        const store::ExpectedFile expected(table.string(), otherFd);
        try {
            store::Connection refused(table.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, "Alpha");
        } catch (const std::exception& error) {
            said = error.what();
        }
    }
    ::close(otherFd);
    EXPECT_NE(said.find("was replaced by another file"), std::string::npos) << said;
    EXPECT_EQ(sqlite3_memory_used(), before);
}

// A run killed with private copies open leaves them in its scratch folder, which
// the next run sweeps: nothing of a killed run stays among the temporary files.
TEST(PrivateCopies, AKilledRunsCopiesAreSweptByTheNextRun)
{
    const testsupport::TempFolder temporary;
    const char* const was = std::getenv("TMPDIR");
    const std::string kept = was ? was : "";
    ::setenv("TMPDIR", temporary.str().c_str(), 1);
    const fs::path where = temporary / "where";
    const auto killed = testsupport::runInChild([&] {
        const fs::path copy = store::newPrivateCopyFolder();
        testsupport::writeBytes(copy / "Members.db", "rows");
        std::ofstream(where) << copy.string();
        ::raise(SIGKILL);
        return std::string("not killed");
    });
    const std::string copy = testsupport::readBytes(where);
    const auto next = testsupport::runInChild([&] {
        std::error_code error;
        const std::string made = platform::runScratchFolder(error);
        return made.empty() ? "no folder: " + error.message() : std::string();
    });
    if (was)
        ::setenv("TMPDIR", kept.c_str(), 1);
    else
        ::unsetenv("TMPDIR");
    EXPECT_FALSE(killed.ran) << killed.output;
    ASSERT_FALSE(copy.empty());
    EXPECT_EQ(fs::path(copy).parent_path().parent_path(), temporary.path());
    EXPECT_TRUE(next.ran) << next.output;
    EXPECT_EQ(next.output, "");
    EXPECT_FALSE(fs::exists(copy));
    EXPECT_FALSE(fs::exists(fs::path(copy).parent_path()));
}

}
