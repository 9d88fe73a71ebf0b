// The export of table files: the ticked files in their order, each under its own
// name; the race box's two refusals that let the rest go on; the stops at the first
// file that fails, a full disk and a table another program has open each said for
// what it is; and never a copy into the organisation's own folder or a cut-short
// file under a real name.
#include "child_word.h"
#include "exchange_fixture.h"
#include "file_bytes.h"
#include "replacement_sweep.h"

#include "exchange/table_export.h"
#include "store/append_rows.h"
#include "store/engine.h"
#include "store/table.h"

#include <gmock/gmock.h>

#include <csignal>
#include <filesystem>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// Another program holding a table open, from its making until it goes: forked
// with no table open here, so the table file sees two programs.
class TableHeldElsewhere {
public:
    // The child is forked after closeAll, opens the table, sends its word and then blocks on
    // m_done, so `held` stays in scope and the table stays open. The constructor returns once
    // m_opened.wait has an answer, so a test can read told() straight away.
    TableHeldElsewhere(const std::string& folder, const std::string& table)
    {
        store::engine().closeAll();
        m_child = testsupport::startChild(
            [&] {
                store::Table held(folder, table);
                held.open();
                m_opened.send();
                // An empty answer from the wait means the parent's word came and gives exit status
                // 0; anything else gives 4.
                return m_done.wait().empty() ? 0 : 4;
            },
            &m_opened);
        m_told = m_opened.wait(m_child);
    }
    ~TableHeldElsewhere()
    {
        // The word must go out before waitpid. The child sits in m_done.wait until it comes, so
        // the other way round both sides would wait for each other.
        m_done.send();
        int status = 0;
        waitpid(m_child, &status, 0);
    }
    // A copy would send the word and wait for the same process a second time.
    TableHeldElsewhere(const TableHeldElsewhere&) = delete;
    TableHeldElsewhere& operator=(const TableHeldElsewhere&) = delete;

    // "" once it holds the table, else why it never will.
    const std::string& told() const { return m_told; }

private:
    // One word for each direction: m_opened goes from child to parent, m_done from parent to
    // child.
    testsupport::ChildWord m_opened, m_done;
    pid_t m_child = -1;
    std::string m_told;
};

class TableExportTest : public ExchangeTest {
protected:
    // Boxes are numbered from 1 and the ticked flags from 0, so box 2 sets ticked[1]. A box number
    // of 0 would turn into a huge index, so callers must start at 1.
    exchange::ExportRequest request(const std::vector<int>& boxes, const std::string& race,
                                    const std::string& target) const
    {
        exchange::ExportRequest r;
        for (int box : boxes)
            r.ticked[static_cast<std::size_t>(box - 1)] = true;
        r.race = race;
        r.sourceFolder = folder();
        r.targetFolder = target;
        return r;
    }
};

TEST_F(TableExportTest, TickedFilesGoInBoxOrderAndTheFirstFailureStopsTheRest)
{
    struct Case {
        const char* what;
        std::vector<int> boxes;
        std::string race;
        Names messages;
        Names copied;
        bool completed;
    };
    const std::string target = driveFolder('d', "Transfer");
    // Box 5 stands for the picked race's file. With boxes 2, 5, 6 and a race that has no file, box
    // 2 is copied, box 5 stops the run and box 6 is not reached, so MembersList1.db alone arrives.
    // An empty or unfit race name merely skips box 5: its message comes first, box 7 is still
    // copied and the run counts as completed.
    const Case cases[] = {
        {"every box", {1, 2, 3, 4, 5, 6, 7}, "Alpha", {exchange::exportDoneText},
         {"Alpha.db", "BirdBasket.db", "BirdRegister.db", "DistPoint.db", "DistanceRecord.db", "MembersList1.db",
          "RaceMap1.db"}, true},
        {"nothing ticked", {}, "Alpha", {exchange::exportDoneText}, {}, true},
        {"no race picked", {2, 5, 7}, "", {exchange::noRaceText, exchange::exportDoneText},
         {"MembersList1.db", "RaceMap1.db"}, true},
        {"a race without its file", {2, 5, 6}, "Charlie",
         {"Cannot open file " + folder() + "/Charlie.db"}, {"MembersList1.db"}, false},
        {"a race name no file can have", {5, 7}, "Del.ta",
         {"The race \"Del.ta\" cannot be passed on: The Race Name may not have a - . Fullstop - in it. Please correct",
          exchange::exportDoneText},
         {"RaceMap1.db"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The target is emptied for each case, or files from the case before would show up in the
        // copied list.
        fs::remove_all(target);
        fs::create_directories(target);
        const auto outcome = exchange::exportTables(request(c.boxes, c.race, target));
        EXPECT_EQ(outcome.messages, c.messages);
        EXPECT_EQ(outcome.completed, c.completed);
        EXPECT_EQ(filesIn(target), c.copied);
    }
    // The last case left RaceMap1.db behind; counting its rows shows that the copy opens as a
    // table and is not just a name in the folder.
    EXPECT_EQ(rowsIn(target, "RaceMap1"), 2);
}

TEST_F(TableExportTest, ADriveRootTakesTheFilesStraightIn)
{
    for (const std::string& root : {driveFolder('a'), driveFolder('a') + "/"}) {
        SCOPED_TRACE(root);
        // The second pass must make the file anew, so the first pass's copy is taken away. On the
        // first pass there may be nothing to remove, which fs::remove reports without throwing.
        fs::remove(fs::path(driveFolder('a')) / "MembersList1.db");
        const auto outcome = exchange::exportTables(request({2}, "", root));
        EXPECT_TRUE(outcome.completed);
        EXPECT_EQ(filesIn(driveFolder('a')), Names{"MembersList1.db"});
    }
    // A target that cannot be made is named with one separator before the file,
    // and its missing folder named.
    const auto outcome = exchange::exportTables(request({2}, "", driveFolder('a') + "/gone/"));
    EXPECT_EQ(outcome.messages, Names{"Cannot create file " + driveFolder('a') + "/gone/MembersList1.db: the folder "
                                      + driveFolder('a') + "/gone does not exist."});
}

TEST_F(TableExportTest, TheOrganisationFolderIsNeverATarget)
{
    const std::string before = std::to_string(fs::file_size(fs::path(folder()) / "MembersList1.db"));
    // The link reaches the organisation's folder by a path that is spelt differently, so comparing
    // the two paths as text would not catch it.
    fs::create_directory_symlink(folder(), fs::path(base()) / "same place");
    for (const std::string& target : {folder(), folder() + "/", (fs::path(base()) / "same place").string()}) {
        SCOPED_TRACE(target);
        // All seven boxes are ticked, yet one message is expected: the refusal is for the whole
        // run, not for each file.
        const auto outcome = exchange::exportTables(request({1, 2, 3, 4, 5, 6, 7}, "Alpha", target));
        EXPECT_EQ(outcome.messages, Names{exchange::ownFolderText});
        EXPECT_FALSE(outcome.completed);
    }
    EXPECT_EQ(std::to_string(fs::file_size(fs::path(folder()) / "MembersList1.db")), before);
    EXPECT_EQ(rowCount("MembersList1"), 2);
}

TEST_F(TableExportTest, ACopyHoldsTheRowsAnOpenTablePosted)
{
    // The table stays open through the export, so the posted rows have to reach the copy without
    // the caller closing it first. The fixture's 2 members and the 3 posted here make 5.
    store::Table members(folder(), "MembersList1");
    members.open();
    for (const char* memNo : {"201", "202", "203"}) {
        members.append();
        members.setString("MemNo", memNo);
        members.post();
    }
    const std::string target = driveFolder('d');
    const auto outcome = exchange::exportTables(request({2}, "", target));
    EXPECT_TRUE(outcome.completed);
    // The export must leave the caller's table open.
    EXPECT_TRUE(members.isOpen());
    members.close();
    EXPECT_EQ(rowsIn(target, "MembersList1"), 5);
}

TEST_F(TableExportTest, ACopyThatBreaksOffLeavesTheOldFileWhole)
{
    const std::string target = driveFolder('d');
    ASSERT_TRUE(exchange::exportTables(request({2}, "", target)).completed);
    for (int i = 0; i < 300; ++i)
        addMember("M" + std::to_string(i), "Kestrels with a long club name");
    const auto sourceSize = fs::file_size(fs::path(folder()) / "MembersList1.db");
    const auto oldSize = fs::file_size(fs::path(target) / "MembersList1.db");
    // The limit set below is oldSize + 4096. A source more than 8192 bytes larger than the old
    // copy is sure to run into it partway, which is the case under test.
    ASSERT_GT(sourceSize, oldSize + 8192);

    // Writes past a size limit fail as a full disk would, part of the copy written.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error that the
    // export can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowering the soft limit alone keeps the hard limit as it was, so the saved value can be put
    // back without special rights.
    small.rlim_cur = static_cast<rlim_t>(oldSize + 4096);
    setrlimit(RLIMIT_FSIZE, &small);
    const auto outcome = exchange::exportTables(request({2}, "", target));
    // The limit holds for the whole process, so it is lifted before the checks, whose own output
    // might go to a file.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    // The system's reason is told.
    EXPECT_EQ(outcome.messages, Names{"Cannot create file " + target + "/MembersList1.db: File too large."});
    // One name in the folder means that no partly written file was left beside the old copy.
    EXPECT_EQ(filesIn(target), Names{"MembersList1.db"});
    EXPECT_EQ(fs::file_size(fs::path(target) / "MembersList1.db"), oldSize);
    EXPECT_EQ(rowsIn(target, "MembersList1"), 2);
}

TEST_F(TableExportTest, OnAFullDiskTheEarlierCopyStaysWholeAndTheDiskIsNamedFull)
{
    SKIP_WITHOUT_SMALL_DISKS();
    const std::string earlier = driveFolder('d');
    ASSERT_TRUE(exchange::exportTables(request({2}, "", earlier)).completed);
    {
        // The block ends the table and the transaction before closeAll and the forks that follow.
        store::Table members(folder(), "MembersList1");
        members.open();
        store::Transaction unit(members);
        std::vector<store::FieldValues> rows;
        // Past the copy's block of 1 MiB.
        const std::string line(30, 'a');
        for (int i = 0; i < 6000; ++i)
            rows.push_back({{"MemNo", "M" + std::to_string(i)}, {"OrgName", "Kestrels with a long club name"},
                            {"Address1", line}, {"Address2", line}, {"Address3", line}, {"Address4", line}});
        store::appendRows(members, rows);
        unit.commit();
    }
    // Fork with no table open.
    store::engine().closeAll();
    const std::string earlierBytes = testsupport::readBytes(earlier + "/MembersList1.db");
    const std::string newBytes = testsupport::readBytes(folder() + "/MembersList1.db");
    ASSERT_GT(newBytes.size(), std::size_t{1} << 20);

    // The sweep hands over the full path of the file, while an export takes a folder, so the
    // parent folder is used. An empty string means success; otherwise the messages come back as
    // text.
    const auto exported = [&](const std::string& at) {
        const auto outcome = exchange::exportTables(request({2}, "", fs::path(at).parent_path().string()));
        return outcome.completed ? std::string() : testing::PrintToString(outcome.messages);
    };
    const auto run = testsupport::sweepReplacement(
        4 << 20, {.name = "MembersList1.db", .earlier = earlierBytes, .wanted = newBytes, .save = exported});
    ASSERT_TRUE(run.ran) << run.output;
    // The pattern must match the whole output: "EEN" passes, while "ENE" or "EEE" fails, so the
    // result may change from E to N once and not go back.
    EXPECT_THAT(run.output, testing::MatchesRegex("E+N+"));
}

TEST_F(TableExportTest, ATableAnotherProgramHasOpenThereIsSaidToBeOpen)
{
    const std::string target = driveFolder('d');
    ASSERT_TRUE(exchange::exportTables(request({2}, "", target)).completed);
    // The source now differs from the earlier copy, so a replacement that went through would show
    // in the byte comparison.
    addMember("103", "Kestrels");
    const std::string copy = target + "/MembersList1.db";
    const std::string before = testsupport::readBytes(copy);
    exchange::ExportOutcome outcome;
    {
        // The block lets the other program go before the target's file is read and its folder
        // listed.
        const TableHeldElsewhere other(target, "MembersList1");
        // Without this check a child that failed to open the table would make the export succeed
        // and hide the real cause.
        ASSERT_EQ(other.told(), "");
        outcome = exchange::exportTables(request({2}, "", target));
    }

    EXPECT_EQ(outcome.messages, Names{"Table is in use by another program.\nTable: " + copy});
    EXPECT_FALSE(outcome.completed);
    EXPECT_EQ(testsupport::readBytes(copy), before);
    EXPECT_EQ(filesIn(target), Names{"MembersList1.db"});
}

// The other program that cannot open its table says so at once, with why.
TEST_F(TableExportTest, AnotherProgramThatCannotHoldItsTableSaysWhy)
{
    const std::string target = driveFolder('d');
    // Nothing has been exported to this folder, so the child's open throws. The constructor still
    // returns, with the reason in place of the empty word.
    const TableHeldElsewhere other(target, "MembersList1");
    EXPECT_EQ(other.told(), "it threw: Table does not exist.\nTable: " + target + "/MembersList1.db");
}

}
