// Another organisation's table file opened from a private copy: read like our
// own with the rows of its log, never written, nothing left beside it, and a
// file that is not a readable table of ours refused with the object left closed.
#include "file_bytes.h"
#include "small_disk.h"
#include "store_test_support.h"

#include "store/disk_fault_counter.h"
#include "store/foreign_table.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace storetest;
namespace fs = std::filesystem;

class ForeignTable : public StoreTest {
protected:
    std::string other() const { return folder() + "/other"; }
    std::string memberFile() const { return other() + "/MembersList1.db"; }

    void SetUp() override
    {
        fs::create_directory(other());
        store::Table t(other(), "MembersList1");
        t.createTable(membersDef());
        t.open();
        appendRows(t, twoMembers());
        t.close();
        m_bytes = testsupport::readBytes(memberFile());
    }

    std::vector<std::string> entriesOfOther() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(other()))
            names.push_back(e.path().filename().string());
        return names;
    }

    // Every file of the other folder with its bytes.
    std::map<std::string, std::string> filesOfOther() const
    {
        std::map<std::string, std::string> files;
        for (const auto& name : entriesOfOther())
            files[name] = testsupport::readBytes(fs::path(other()) / name);
        return files;
    }

    std::string m_bytes;
};

TEST_F(ForeignTable, ReadsTheRowsAndNeverWritesTheOriginal)
{
    store::Table t;
    store::ForeignCopy copy;
    copy.open(t, memberFile());
    EXPECT_EQ(column(t, "MemNo"), (std::vector<std::string>{"1", "2"}));
    ASSERT_TRUE(t.findKey({"2"}));
    EXPECT_EQ(t.asString("Name"), "Jones");
    const std::string copied = t.filePath();
    EXPECT_NE(fs::path(copied).parent_path(), fs::path(other()));

    t.edit();
    t.setString("Name", "Changed");
    EXPECT_THROW(t.post(), store::EngineError);
    t.cancel();
    t.append();
    t.setString("MemNo", "3");
    EXPECT_THROW(t.post(), store::EngineError);
    t.cancel();
    EXPECT_THROW(t.emptyTable(), store::EngineError);
    EXPECT_EQ(column(t, "Name"), (std::vector<std::string>{"Smith", "Jones"}));

    copy.close();
    EXPECT_FALSE(t.isOpen());
    EXPECT_FALSE(fs::exists(copied));
    EXPECT_FALSE(fs::exists(fs::path(copied).parent_path()));
    EXPECT_EQ(testsupport::readBytes(memberFile()), m_bytes);
    EXPECT_EQ(entriesOfOther(), std::vector<std::string>{"MembersList1.db"});
}

TEST_F(ForeignTable, SideFilesBesideTheOriginalAreLeftAlone)
{
    // A log the other program left: ours would replay or set it aside.
    std::ofstream(memberFile() + "-wal") << "not ours to touch";
    store::Table t;
    store::ForeignCopy copy;
    copy.open(t, memberFile());
    EXPECT_EQ(t.recordCount(), 2);
    copy.close();
    EXPECT_EQ(testsupport::readBytes(memberFile() + "-wal"), "not ours to touch");
    EXPECT_EQ(testsupport::readBytes(memberFile()), m_bytes);
}

TEST_F(ForeignTable, RowsCommittedToTheOtherProgramsLogAreReadAndItsFilesLeftAlone)
{
    // The other program was killed with its posts in its log, none folded back.
    runKilled(other(), "MembersList1", [](store::Table& t) { appendRows(t, numberedMembers(50)); });
    ASSERT_TRUE(fs::exists(memberFile() + "-wal"));
    const auto before = filesOfOther();

    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        store::Table t;
        store::ForeignCopy copy;
        copy.open(t, memberFile());
        EXPECT_EQ(t.recordCount(), 52);
        std::vector<std::string> want{"1"};
        for (int n = 1000; n < 1050; ++n)
            want.push_back(std::to_string(n));
        want.push_back("2");
        EXPECT_EQ(column(t, "MemNo"), want);
        copy.close();
        EXPECT_EQ(filesOfOther(), before);
    }
}

TEST_F(ForeignTable, ALogThatCannotBeReadWithTheFileIsNamedInTheRefusal)
{
    {
        store::Table t(other(), "MembersList1");
        t.open();
        appendRows(t, numberedMembers(400));
    }
    runKilled(other(), "MembersList1",
              [](store::Table& t) { appendRows(t, {{{"MemNo", std::string("3")}, {"Name", std::string("Brown")}}}); });
    // Pages the log does not hold were damaged besides.
    ASSERT_GT(testsupport::breakPages(memberFile(), {2, 10}), 0);
    const auto before = filesOfOther();

    store::Table t;
    store::ForeignCopy copy;
    try {
        copy.open(t, memberFile());
        ADD_FAILURE() << "opened";
    } catch (const store::EngineError& error) {
        EXPECT_NE(std::string(error.what()).find(memberFile() + "-wal"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(t.isOpen());
    EXPECT_FALSE(copy.isHeld());
    EXPECT_EQ(filesOfOther(), before);
}

// The private copy and its log copied where the disk is full: the refusal says
// so and names the folder, whichever of the two copies could not be made.
TEST_F(ForeignTable, ACopyOnAFullDiskSaysTheDiskIsFull)
{
    runKilled(other(), "MembersList1", [](store::Table& t) { appendRows(t, numberedMembers(50)); });
    ASSERT_TRUE(fs::exists(memberFile() + "-wal"));
    for (const std::size_t failing : {1u, 2u}) {
        SCOPED_TRACE(failing == 1 ? "the table's copy" : "its log's copy");
        store::Table t;
        store::ForeignCopy copy;
        store::armDiskFaults([=](std::size_t operation) { return operation == failing; });
        try {
            copy.open(t, memberFile());
            ADD_FAILURE() << "opened";
        } catch (const store::DiskFull& full) {
            EXPECT_NE(std::string(full.what()).find("The disk is full"), std::string::npos) << full.what();
            EXPECT_NE(std::string(full.what()).find(fs::temp_directory_path().string()), std::string::npos)
                << full.what();
        }
        store::disarmDiskFaults();
        EXPECT_FALSE(t.isOpen());
    }
}

TEST_F(ForeignTable, FilesThatAreNoReadableTableAreRefused)
{
    const std::string path = other() + "/Race1.db";
    struct Case { const char* what; std::string bytes; };
    const Case cases[] = {
        {"random bytes", std::string(4096, '\x5a')},
        {"truncated table", m_bytes.substr(0, 1024)},
        {"empty file", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.bytes;
        store::Table t;
        store::ForeignCopy copy;
        EXPECT_THROW(copy.open(t, path), store::EngineError);
        EXPECT_FALSE(t.isOpen());
        EXPECT_FALSE(copy.isHeld());
        EXPECT_EQ(testsupport::readBytes(path), c.bytes);
    }
    store::Table missing;
    store::ForeignCopy copy;
    EXPECT_THROW(copy.open(missing, other() + "/Nothing.db"), store::EngineError);
    EXPECT_EQ(entriesOfOther().size(), 2u);
}

// A pipe at the picked name or at its log is refused at once, never waited on,
// and the refusal names what was a pipe: the copy runs in a child the alarm ends,
// so a hang fails the test instead of hanging it.
TEST_F(ForeignTable, APipeAtThePickedNameOrItsLogIsRefusedWithoutWaiting)
{
    struct Case {
        const char* what;
        std::string picked;
        std::string pipe;
    };
    const Case cases[] = {
        {"the picked name", other() + "/Race1.db", other() + "/Race1.db"},
        {"its log", memberFile(), memberFile() + "-wal"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(::mkfifo(c.pipe.c_str(), 0664), 0);
        const auto run = testsupport::runInChild([&] {
            ::alarm(10);
            store::Table t;
            store::ForeignCopy copy;
            try {
                copy.open(t, c.picked);
            } catch (const store::EngineError& error) {
                return std::string(t.isOpen() ? "refused, table open: " : "refused: ") + error.what();
            }
            return std::string("taken");
        });
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_EQ(run.output.rfind("refused: ", 0), 0u) << run.output;
        EXPECT_NE(run.output.find(c.pipe + " is "), std::string::npos) << run.output;
        fs::remove(c.pipe);
    }
    EXPECT_EQ(testsupport::readBytes(memberFile()), m_bytes);
}

}
