// The store reaches a club's folder the one way (platform/path_walk.h): a link
// on the way that another member of the club's group could have laid or renamed
// (a folder, the records' folder, a table's own name, a link of a chain) is
// refused by name and nothing is read or written where it leads; a pipe at any
// of the store's names is told within seconds instead of hanging; a file
// swapped for a link while it is opened is never written through the link; the
// club's folder swapped for a link once a table in it is open, or while a
// table's rows are salvaged or its indexes renamed, leads nothing of SQLite's or
// the store's there; and a killed run's private copies go with the next run.
#include "club_users.h"
#include "file_bytes.h"
#include "job_unit_fixture.h"
#include "root_only.h"
#include "swap_at_open.h"
#include "temp_folder.h"

#include "platform/run_scratch_folder.h"
#include "store/engine.h"
#include "store/index_rename.h"
#include "store/job_put_back.h"
#include "store/private_copies.h"
#include "store/sqlite_opens.h"
#include "store/table_file.h"
#include "store/table_salvage.h"

#include <algorithm>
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
        fs::copy_file(m_folder / "Beta.db", m_private / "Beta.db");
        testsupport::writeBytes(m_private / "private.txt", "only mine\n");
        m_before = testsupport::treeBytes(m_private.path());
    }

    // A club's folder as another member could swap it: in a folder the club's
    // group writes, holding the same Alpha and Beta as the test folder.
    fs::path clubInASharedFolder()
    {
        EXPECT_EQ(testsupport::shareWithTheClub(m_level.path()), "");
        const fs::path club = m_level / "Club";
        fs::create_directory(club);
        EXPECT_EQ(testsupport::shareWithTheClub(club), "");
        for (const char* table : {"Alpha.db", "Beta.db"})
            fs::copy_file(m_folder / table, club / table);
        return club;
    }

    // Another member exchanging the club's folder with a link to the member's
    // private folder at every file the program opens in it, and back a moment
    // later; `landed` counts the exchanges made.
    pid_t swapTheClubAtEveryOpen(const fs::path& club, testsupport::SharedCount& landed)
    {
        m_club = club;
        m_laid = club.string() + ".link";
        EXPECT_EQ(::symlink(m_private.path().c_str(), m_laid.c_str()), 0);
        return testsupport::swapAtEveryOpen(club, [&](unsigned turn) {
            if (!exchange())
                return;
            landed.add();
            ::usleep(turn % 7 * 60);
            exchange();
        });
    }

    // Stops the member and puts the club's folder back in its place.
    void stopSwappingTheClub(pid_t swapper)
    {
        testsupport::stopSwapping(swapper);
        if (fs::is_symlink(m_club))
            exchange();
    }

    // Counts in `opened` the times anything in the member's private folder is opened.
    pid_t watchThePrivateFolder(testsupport::SharedCount& opened)
    {
        return testsupport::swapAtEveryOpen(m_private.path(), [&](unsigned) { opened.add(); });
    }

    // Runs `work` `times` times while the club's folder is swapped for a link at
    // every open: each is done or refused naming the club. At least `leastLanded`
    // swaps land, some runs are done, and nothing in the private folder is
    // opened or changed.
    void doneWhileSwapped(const fs::path& club, int times, int leastLanded, const std::function<void()>& work)
    {
        testsupport::SharedCount landed, openedThere;
        const pid_t watcher = watchThePrivateFolder(openedThere);
        const pid_t swapper = swapTheClubAtEveryOpen(club, landed);
        int done = 0;
        for (int run = 0; run < times; ++run) {
            // A pause, so the member waits for the next open, not for the last one's swap back.
            ::usleep(1000);
            const std::string said = refusalOf(work);
            if (said == "done")
                ++done;
            else
                EXPECT_NE(said.find(club.string()), std::string::npos) << said;
        }
        stopSwappingTheClub(swapper);
        testsupport::stopSwapping(watcher);
        EXPECT_GE(landed.value(), leastLanded);
        EXPECT_GT(done, 0);
        EXPECT_EQ(openedThere.value(), 0);
        EXPECT_EQ(testsupport::treeBytes(m_private.path()), m_before);
    }

    testsupport::TempFolder m_private, m_mine, m_level;
    std::map<std::string, std::string> m_before;

private:
    bool exchange() const
    {
        return ::renameat2(AT_FDCWD, m_laid.c_str(), AT_FDCWD, m_club.c_str(), RENAME_EXCHANGE) == 0;
    }

    fs::path m_club, m_laid;
};

// The names of a table's rows, in key order.
std::vector<std::string> namesIn(const fs::path& folder, const std::string& table)
{
    store::Table t(folder.string(), table);
    t.open();
    return column(t, "Name");
}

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


// The club's folder, swapped for a link to a member's private folder holding
// tables of the same names once a table of it is open: its log, shared memory
// and mark, a table opened since, a new table's build file and its journal, the
// logs folded back and removed at the close are all reached from the folder
// held, and nothing is made or written in the private folder.
TEST_F(ReachedByTheWalk, TheClubsFolderSwappedForALinkOnceATableIsOpenLeadsNothingThere)
{
    const fs::path club = clubInASharedFolder(), away = club.string() + ".away";
    std::string said;
    {
        store::Table alpha(club.string(), "Alpha");
        alpha.open();
        appendRows(alpha, {{{"MemNo", "7"}, {"Name", "Before"}}});
        fs::rename(club, away);
        fs::create_directory_symlink(m_private.path(), club);
        said = refusalOf([&] {
            appendRows(alpha, {{{"MemNo", "8"}, {"Name", "After"}}});
            store::Table made(club.string(), "Made");
            made.createTable(membersDef());
            store::Table beta(club.string(), "Beta");
            beta.open();
            appendRows(beta, {{{"MemNo", "9"}, {"Name", "Opened since"}}});
        });
    }
    fs::remove(club);
    fs::rename(away, club);
    EXPECT_EQ(said, "done");
    EXPECT_EQ(testsupport::treeBytes(m_private.path()), m_before);
    EXPECT_EQ(namesIn(club, "Alpha"), (std::vector<std::string>{"Smith", "Jones", "Before", "After"}));
    EXPECT_EQ(namesIn(club, "Beta"), (std::vector<std::string>{"Smith", "Jones", "Opened since"}));
    EXPECT_TRUE(fs::exists(club / "Made.db"));
}

// The same swap laid by another member at every file the program opens in the
// club's folder, over two hundred openings that each add a row and some that
// make a table: whatever each opening is told, nothing is made or written in
// the private folder, and every row taken is in the club's own file.
TEST_F(ReachedByTheWalk, TheClubsFolderSwappedForALinkAtEveryOpenLeadsNothingThere)
{
    const fs::path club = clubInASharedFolder();
    testsupport::SharedCount landed;
    const pid_t swapper = swapTheClubAtEveryOpen(club, landed);
    int posted = 0;
    for (int opening = 0; opening < 200; ++opening) {
        // Whatever the opening is told, a row it took is counted.
        refusalOf([&] {
            store::Table t(club.string(), "Alpha");
            t.open();
            appendRows(t, {{{"MemNo", std::to_string(100 + opening)}, {"Name", "Typed"}}});
            ++posted;
            if (opening % 10 == 0) {
                store::Table made(club.string(), "Made");
                made.createTable(membersDef());
            }
        });
    }
    stopSwappingTheClub(swapper);
    EXPECT_EQ(testsupport::treeBytes(m_private.path()), m_before);
    EXPECT_GE(landed.value(), 50);
    EXPECT_EQ(namesIn(club, "Alpha").size(), 2u + static_cast<unsigned>(posted));
}

// The same swap while rows are salvaged out of a table of the club's into
// another: the table salvaged, and the one written, are reached from the
// folder the walk held whatever its name leads to by then. Nothing in the
// private folder is opened, written, made or removed, each salvage is done on
// the club's own files or refused by name, and the table written holds the
// club's rows.
TEST_F(ReachedByTheWalk, RowsSalvagedWhileTheClubsFolderIsSwappedForALinkComeFromTheClubsOwnTable)
{
    const fs::path club = clubInASharedFolder();
    {
        store::Table alpha(club.string(), "Alpha");
        alpha.open();
        appendRows(alpha, {{{"MemNo", "7"}, {"Name", "Club's own"}}});
    }
    doneWhileSwapped(club, 400, 20, [&] {
        const store::Salvage s = store::salvageTable((club / "Alpha.db").string(), (club / "Beta.db").string());
        EXPECT_EQ(s.rowsRead, 3);
        EXPECT_TRUE(s.complete());
    });
    std::vector<std::string> salvaged = namesIn(club, "Beta");
    std::sort(salvaged.begin(), salvaged.end());
    EXPECT_EQ(salvaged, (std::vector<std::string>{"Club's own", "Jones", "Smith"}));
}

// The same swap while the indexes of a table of the club's are renamed, back
// and forth, with a table of the same name in the private folder: each rename
// is done on the club's own file or refused by name, the file ends under the
// names the renames done give it, and nothing in the private folder is opened,
// written, made or removed.
TEST_F(ReachedByTheWalk, IndexesRenamedWhileTheClubsFolderIsSwappedForALinkAreTheClubsOwn)
{
    const fs::path club = clubInASharedFolder();
    {
        store::Table ranked(club.string(), "Ranked");
        store::TableDef def = membersDef();
        def.indexes.push_back(ix("ByName", "Name"));
        ranked.createTable(def);
    }
    fs::copy_file(club / "Ranked.db", m_private / "Ranked.db");
    m_before = testsupport::treeBytes(m_private.path());
    std::string name = "ByName", other = "ByMember";
    doneWhileSwapped(club, 100, 30, [&] {
        store::renameIndexes((club / "Ranked.db").string(), {{name, other}});
        std::swap(name, other);
    });
    store::Table ranked(club.string(), "Ranked");
    ranked.open();
    EXPECT_EQ(ranked.definition().indexes.back().name, name);
}

// The table renamed over by another regular file (not a table of this program)
// after the store judged it and before SQLite opens it: SQLite's open is
// compared with the file judged and refused, and the other file is never
// written. Enough openings are refused so that the swap is known to have landed
// between the two.
TEST_F(ReachedByTheWalk, ATableRenamedOverByAnotherFileBeforeSqliteOpensItIsRefused)
{
    const fs::path club = m_folder.path(), race = club / "Alpha.db", away = club / "Alpha.away",
                   other = club / "Alpha.other";
    std::string bytes = testsupport::readBytes(race);
    bytes[68] ^= 0x5a;   // another program's database: its application id differs
    testsupport::writeBytes(other, bytes);
    testsupport::SharedCount landed;
    const pid_t swapper = testsupport::swapAtEveryOpen(club, [&](unsigned turn) {
        ::usleep(turn % 13 * 40);
        if (::rename(race.c_str(), away.c_str()) != 0)
            return;
        if (::rename(other.c_str(), race.c_str()) == 0) {
            landed.add();
            ::usleep(300);
            ::rename(race.c_str(), other.c_str());
        }
        ::rename(away.c_str(), race.c_str());
    });
    int replaced = 0;
    for (int opening = 0; opening < 150; ++opening) {
        const std::string said = refusalOf([&] {
            store::Table t(folder(), "Alpha");
            t.open();
            appendRows(t, {{{"MemNo", std::to_string(100 + opening)}, {"Name", "Typed"}}});
        });
        replaced += said.find("was replaced by another file") != std::string::npos ? 1 : 0;
    }
    testsupport::stopSwapping(swapper);
    if (fs::exists(away)) {
        if (!fs::exists(other))
            fs::rename(race, other);
        fs::rename(away, race);
    }
    EXPECT_GT(landed.value(), 0);
    EXPECT_GE(replaced, 3);
    EXPECT_EQ(testsupport::readBytes(other), bytes);
}

// A pipe laid at a table's log mark once the table is open would hang the
// next post that marks its log: it is told by name within seconds instead,
// and the post is not made.
TEST_F(ReachedByTheWalk, APipeLaidAtTheLogMarkOnceTheTableIsOpenIsToldWithinSeconds)
{
    const fs::path club = m_folder.path(), mark = club / "Alpha.db-walmark";
    struct Case {
        const char* what;
        bool postedFirst;   // a post made its mark; the log then begins anew
    };
    const Case cases[] = {{"before the first post", false}, {"as the next log begins", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reset();
        const auto run = testsupport::runInChild([&] {
            ::alarm(10);
            store::Table t(folder(), "Alpha");
            t.open();
            if (c.postedFirst)
                appendRows(t, {{{"MemNo", "7"}, {"Name", "Marked"}}});
            fs::remove(mark);
            if (::mkfifo(mark.c_str(), 0664) != 0)
                return std::string("no pipe");
            return refusalOf([&] {
                // A copy folds the log in; the next commit begins a new one.
                store::copyTableFile((club / "Alpha.db").string(), (m_mine / "Copy.db").string());
                appendRows(t, {{{"MemNo", "8"}, {"Name", "Next"}}});
                appendRows(t, {{{"MemNo", "9"}, {"Name", "Told"}}});
            });
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_NE(run.output.find(mark.string() + " is a pipe"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("Move it away or remove it"), std::string::npos) << run.output;
        fs::remove(mark);
        EXPECT_EQ(everything()[0].back(), c.postedFirst ? "8 Next" : "2 Jones");
    }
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
