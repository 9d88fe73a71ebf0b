// Files beside a closed table: the log of a run that was killed is replayed, so
// what it posted is there, while a log or rollback journal the program did not
// write for the table is never read into it: it is kept aside under another name,
// the open says so once, and the table stays as it was.
#include "store_test_support.h"

#include "file_bytes.h"
#include "tied_fork.h"

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace storetest;
using Keys = std::vector<std::string>;
namespace fs = std::filesystem;
using testsupport::readBytes;
using testsupport::writeBytes;

void putBigEndian(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
}

// The hot rollback journal of some other database: replayed, it writes its one
// page, rubbish, over page 1 of the file it lies beside.
std::string foreignHotJournal(std::size_t pageSize, std::uint32_t pages)
{
    constexpr std::size_t sector = 512;
    constexpr std::uint32_t seed = 0x5eed1899;
    std::string journal(sector, '\0');
    journal.replace(0, 8, "\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    putBigEndian(journal, 8, 1);        // one page record
    putBigEndian(journal, 12, seed);    // checksum seed
    putBigEndian(journal, 16, pages);   // the database's size before
    putBigEndian(journal, 20, sector);
    putBigEndian(journal, 24, static_cast<std::uint32_t>(pageSize));
    const std::string page(pageSize, '\xA5');
    std::uint32_t sum = seed;
    for (auto i = static_cast<std::ptrdiff_t>(pageSize) - 200; i > 0; i -= 200)
        sum += static_cast<unsigned char>(page[static_cast<std::size_t>(i)]);
    std::string record(4, '\0');
    putBigEndian(record, 0, 1);
    record += page + std::string(4, '\0');
    putBigEndian(record, 4 + pageSize, sum);
    return journal + record;
}

class SideFiles : public StoreTest {
protected:
    void SetUp() override { createMembers(); }

    fs::path file(const std::string& name) const { return m_folder / name; }

    static void post(store::Table& t, const std::string& memNo)
    {
        t.append();
        t.setString("MemNo", memNo);
        t.post();
    }

    // The members on file, read through a fresh object.
    Keys members()
    {
        store::Table t(folder(), "Members");
        t.open();
        return column(t, "MemNo");
    }

    // Opens the table expecting the message about side files; returns it.
    std::string refusedOpen()
    {
        store::Table t(folder(), "Members");
        try {
            t.open();
        } catch (const store::EngineError& e) {
            EXPECT_FALSE(t.isOpen());
            return e.what();
        }
        ADD_FAILURE() << "opened without a word";
        return {};
    }
};

TEST_F(SideFiles, AKilledRunsLogIsReplayed)
{
    struct Case {
        const char* what;
        std::function<void(store::Table&)> work;   // in the child, on the open table
        Keys want;
    };
    const Case cases[] = {
        {"posts", [](store::Table& t) { post(t, "3"); post(t, "4"); }, {"1", "2", "3", "4"}},
        {"a post after the log was folded back and begun anew",
         [this](store::Table& t) {
             post(t, "3");
             store::copyTableFile(t.filePath(), file("copy.db").string());
             post(t, "4");
         },
         {"1", "2", "3", "4"}},
        {"a unit left open",
         [](store::Table& t) {
             post(t, "3");
             store::Transaction unit(t);
             post(t, "4");
             raise(SIGKILL);
         },
         {"1", "2", "3"}},
        {"a unit left open in a log begun anew",
         [this](store::Table& t) {
             post(t, "3");
             store::copyTableFile(t.filePath(), file("copy.db").string());
             store::Transaction unit(t);
             post(t, "4");
             raise(SIGKILL);
         },
         {"1", "2", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        runKilled(folder(), "Members", c.work);
        ASSERT_TRUE(fs::exists(file("Members.db-wal")));
        EXPECT_EQ(members(), c.want);
        EXPECT_FALSE(fs::exists(file("Members.db-wal")));
        EXPECT_FALSE(fs::exists(file("Members.db-walmark")));
    }
}

TEST_F(SideFiles, FilesNotWrittenForTheTableAreKeptAsideUnread)
{
    // Another table of the same layout, open, with its rows still in its log.
    create("Other", membersDef());
    store::Table other(folder(), "Other");
    other.open();
    appendRows(other, {{{"MemNo", std::string("7")}}, {{"MemNo", std::string("8")}}, {{"MemNo", std::string("9")}}});
    const std::string otherLog = readBytes(file("Other.db-wal"));
    const std::string otherMark = readBytes(file("Other.db-walmark"));
    ASSERT_FALSE(otherLog.empty());
    ASSERT_FALSE(otherMark.empty());

    struct Case {
        const char* what;
        std::map<std::string, std::string> beside;   // suffix -> bytes
        std::string keptAs;
    };
    const std::size_t pages = readBytes(file("Members.db")).size() / 4096;
    const Case cases[] = {
        {"another table's log", {{"-wal", otherLog}}, "Members.db-wal.set-aside"},
        {"another table's log with its mark", {{"-wal", otherLog}, {"-walmark", otherMark}},
         "Members.db-wal.set-aside"},
        {"another database's hot journal", {{"-journal", foreignHotJournal(4096, static_cast<std::uint32_t>(pages))}},
         "Members.db-journal.set-aside"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = readBytes(file("Members.db"));
        for (const auto& [suffix, bytes] : c.beside)
            writeBytes(file("Members.db" + suffix), bytes);

        const std::string message = refusedOpen();
        EXPECT_NE(message.find("It was not read into the table and is kept as " + file(c.keptAs).string()),
                  std::string::npos)
            << message;
        EXPECT_TRUE(readBytes(file("Members.db")) == before) << "the table was changed";
        EXPECT_TRUE(readBytes(file(c.keptAs)) == c.beside.begin()->second);

        // Said once: the next open reads the table as it was.
        EXPECT_EQ(members(), (Keys{"1", "2"}));
        fs::remove(file(c.keptAs));
    }
    EXPECT_EQ(column(other, "MemNo"), (Keys{"7", "8", "9"}));
}

// The table's own log that cannot be read into it: the table is put back as it
// was, the log kept aside, and the message says so.
TEST_F(SideFiles, AnOwnLogThatCannotBeReplayedIsKeptAside)
{
    {
        store::Table t(folder(), "Members");
        t.open();
        appendRows(t, numberedMembers(400));
    }
    runKilled(folder(), "Members", [](store::Table& t) { post(t, "3"); });
    const std::string log = readBytes(file("Members.db-wal"));
    ASSERT_FALSE(log.empty());
    // The file itself was damaged meanwhile.
    ASSERT_GT(testsupport::breakPages(file("Members.db"), {2, 10}), 0);
    const std::string damaged = readBytes(file("Members.db"));

    const std::string message = refusedOpen();
    EXPECT_NE(message.find("could not be read into it"), std::string::npos) << message;
    EXPECT_NE(message.find(file("Members.db-wal.set-aside").string()), std::string::npos) << message;
    EXPECT_TRUE(readBytes(file("Members.db")) == damaged);
    EXPECT_TRUE(readBytes(file("Members.db-wal.set-aside")) == log);
    EXPECT_FALSE(fs::exists(file("Members.db-wal")));
}

}

namespace {

// Kills at random moments of a run of posts, single and in units, with the log
// folded back and begun anew now and then, while another program posts to the
// same table in every other round: every post either saw return is there
// afterwards, and every index is in step with the rows.
TEST_F(SideFiles, NoAcknowledgedPostIsLostToAKillAtARandomMoment)
{
    using store::FieldType;
    std::mt19937 random(20261215);
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        create("Birds", {"Birds",
                         {{"Ring", FieldType::String, 10}, {"Name", FieldType::String, 20}, {"N", FieldType::Integer, 0}},
                         {ix("", "Ring", Primary), ix("ByName", "Name"), ix("ByN", "N", Descending)}});
        int acks[2];
        ASSERT_EQ(pipe(acks), 0);
        const pid_t child = testsupport::tiedFork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(acks[0]);
            try {
                store::Table t(folder(), "Birds");
                t.open();
                for (int i = 0;; ++i) {
                    const bool unit = i % 7 == 0;
                    std::optional<store::Transaction> tx;
                    if (unit)
                        tx.emplace(t);
                    for (int k = 0; k < (unit ? 5 : 1); ++k) {
                        t.append();
                        t.setString("Ring", std::to_string(1000000 + i * 10 + k));
                        t.setString("Name", "Bird " + std::to_string((i * 31 + k) % 97));
                        t.setInteger("N", (i * 17 + k) % 50);
                        t.post();
                    }
                    if (tx)
                        tx->commit();
                    // Acknowledged: the posts have returned.
                    if (write(acks[1], &i, sizeof i) != sizeof i)
                        _exit(5);
                    // Refused at times: the other program may be writing.
                    if (i % 40 == 39)
                        try {
                            store::copyTableFile(t.filePath(), folder() + "/copy.db");
                        } catch (const store::EngineError&) {
                        }
                }
            } catch (...) {
                _exit(3);
            }
        }
        close(acks[1]);
        // Another program posts to the table meanwhile, in every other round.
        std::optional<store::Table> other;
        int otherPosts = 0;
        if (round % 2 == 1) {
            other.emplace(folder(), "Birds");
            other->open();
            for (; otherPosts < 40 + static_cast<int>(random() % 200); ++otherPosts)
                appendRows(*other, {{{"Ring", std::to_string(2000000 + otherPosts)}, {"N", std::int64_t{otherPosts}}}});
        } else {
            usleep(static_cast<useconds_t>(5000 + random() % 60000));
        }
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exit code " << WEXITSTATUS(status);
        int acked = -1, i = 0;
        while (read(acks[0], &i, sizeof i) == sizeof i)
            acked = i;
        close(acks[0]);
        other.reset();

        store::Table t(folder(), "Birds");
        try {
            t.open();
        } catch (const store::EngineError& e) {
            // Killed between a commit and its mark: the unacknowledged post is kept aside.
            EXPECT_NE(std::string(e.what()).find("is kept as"), std::string::npos) << e.what();
            t.open();
        }
        for (int n = 0; n <= acked; ++n)
            for (int k = 0; k < (n % 7 == 0 ? 5 : 1); ++k)
                ASSERT_TRUE(t.findKey({std::to_string(1000000 + n * 10 + k)})) << n << "/" << k;
        for (int n = 0; n < otherPosts; ++n)
            ASSERT_TRUE(t.findKey({std::to_string(2000000 + n)})) << "the other program's " << n;
        const std::int64_t rows = t.recordCount();
        for (const char* index : {"", "ByName", "ByN"}) {
            SCOPED_TRACE(index);
            t.setIndexName(index);
            std::int64_t walked = 0;
            for (t.first(); !t.eof(); t.next())
                ++walked;
            EXPECT_EQ(walked, rows);
        }
        t.close();
        store::engine().closeAll();
    }
}

}
