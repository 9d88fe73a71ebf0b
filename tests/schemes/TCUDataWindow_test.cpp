// The award summaries window driven as the award buttons and a user drive it:
// shown for a family and key, its grids clicked, the document written through a
// scripted save question, and the files handed on with a launcher that starts nothing.
#include "award_fixture.h"

#include "catalogue/organisation_alias.h"
#include "docx_reading.h"
#include "exchange/mail_handoff.h"
#include "exchange/staging.h"
#include "file_bytes.h"
#include "platform/folders.h"
#include "platform/path_walk.h"
#include "platform/repair_files.h"
#include "recording_launcher.h"
#include "schemes/TCUDataWindow.h"
#include "scripted_messages.h"
#include "scripted_save_question.h"
#include "ui/data_grid.h"
#include "ui/shared_values.h"
#include "window_test.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QUrl>
#include <QUrlQuery>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

using ::testing::ElementsAre;
using testsupport::click;
using testsupport::clickGridRow;
using testsupport::type;

namespace {

namespace fs = std::filesystem;

// Fixture for the award window. The scripted messages, launcher and save question are declared
// before the window, so they exist when it is built and are destroyed after it.
class CUDataWindow : public AwardTest {
protected:
    void SetUp() override
    {
        AwardTest::SetUp();
        // Two birds in "Old Bird Short": one of small clubs, one of bigger ones.
        const double points[] = {12.5, 11.25, 10, 9, 8, 7};
        // One entry per race, in step with the points. The totals expected later are those of the
        // best five races: 12.5 + 11.25 + 10 + 9 + 8 = 50.75, with the sixth race's 7 left out.
        const long long flyers[] = {5, 8, 12, 8, 9, 15};
        for (int i = 0; i < 6; ++i)
            addAward("OldBirdShort", "R" + std::to_string(i), 200, points[i], flyers[i]);
        // The second bird flies one race only, but its 60 points beat the other's 50.75. That
        // makes the order by points differ from the order by group.
        addAward("OldBirdShort", "R1", 200, 60, 4, {{"BandNo", "200"}, {"Flyer", "M 2"}});
        // Three equal races for the UPR grid: 3 x 2.5 gives its 7.500 and 3 x 200 its 600.000.
        for (const char* race : {"R1", "R2", "R3"})
            addAward("UOldBirdShort", race, 200, 2.5);
    }

    // Sets the award first and then shows the window, as an award button would. There is one
    // window per test, so a second call shows the same object again for another award.
    TCUDataWindow& shown(schemes::AwardFamily family, const char* key)
    {
        m_window.setAward(family, key);
        m_window.show();
        return m_window;
    }
    QString text(const char* name) { return testsupport::control<QLabel>(m_window, name)->text(); }
    ui::DataGrid* grid(const char* name) { return testsupport::control<ui::DataGrid>(m_window, name); }
    fs::path staging() const { return exchange::stagingFolder(base()); }

    testsupport::ScriptedMessages m_messages;
    testsupport::RecordingLauncher m_launcher;
    testsupport::ScriptedSaveQuestion m_save;
    TCUDataWindow m_window{catalogue::organisationAlias};
};

TEST_F(CUDataWindow, CrpuShowingRanksTheBirdsAndOpensTheDetailOnAClick)
{
    auto& w = shown(schemes::AwardFamily::Crpu, "Old Bird Short");
    EXPECT_EQ(w.objectName(), "CUDataWindow");
    EXPECT_EQ(text("Label1"), "CU Awards");
    EXPECT_EQ(text("Label4"), "Group1: Champion Old Bird Short Distance");
    EXPECT_TRUE(testsupport::control<QGroupBox>(w, "GroupBox1")->isVisible());
    EXPECT_TRUE(testsupport::control<QRadioButton>(w, "RadioButton1")->isChecked());
    EXPECT_EQ(w.Label27->value(), "Bird");
    ASSERT_TRUE(grid("DBGrid1")->isVisible());
    // An ASSERT, because the cell checks that follow need both rows to be there.
    ASSERT_EQ(grid("DBGrid1")->rowsShown(), 2);
    EXPECT_EQ(grid("DBGrid1")->cellText(0, 3), "200");     // 60 points, highest first
    EXPECT_EQ(grid("DBGrid1")->cellText(1, 6), "50.75");

    // "Groups" puts the bigger clubs' bird first.
    click(w, "RadioButton2");
    // Band 100 now leads although its total, 50.75, is below the 60 of band 200.
    EXPECT_EQ(grid("DBGrid1")->cellText(0, 3), "100");

    // The 3 is the band column, the one read with cellText(0, 3) above.
    clickGridRow(w, "DBGrid1", "100", 3);
    EXPECT_TRUE(grid("DBGrid2")->isVisible());
    EXPECT_EQ(text("Label3"), "2020  ZA  100   Total Points: 50.75");
    // Six races were added for this bird; the detail shows the five that make up its total.
    EXPECT_EQ(grid("DBGrid2")->rowsShown(), 5);
    // Leads back from the detail to the summary; the two grids take turns and are not shown
    // together.
    click(w, "BitBtn2");
    EXPECT_FALSE(grid("DBGrid2")->isVisible());
    EXPECT_TRUE(grid("DBGrid1")->isVisible());
    EXPECT_TRUE(m_messages.none());
}

TEST_F(CUDataWindow, UprShowingHidesTheGroupsAndIgnoresClicks)
{
    auto& w = shown(schemes::AwardFamily::Upr, "Old Bird Short");
    EXPECT_EQ(text("Label1"), "UPR Awards");
    EXPECT_EQ(text("Label4"), "Champion Old Bird Short Distance");
    EXPECT_FALSE(testsupport::control<QGroupBox>(w, "GroupBox1")->isVisible());
    EXPECT_FALSE(testsupport::control<QLabel>(w, "StaticText1")->isVisible());
    ASSERT_TRUE(grid("DBGrid3")->isVisible());
    // One bird only: the three rows of UOldBirdShort belong together, and the OldBirdShort birds
    // do not appear here.
    ASSERT_EQ(grid("DBGrid3")->rowsShown(), 1);
    EXPECT_EQ(grid("DBGrid3")->cellText(0, 6), "7.500");
    EXPECT_EQ(grid("DBGrid3")->cellText(0, 7), "600.000");
    clickGridRow(w, "DBGrid3", "M 1");
    EXPECT_TRUE(grid("DBGrid3")->isVisible());
    // The click has not filled the detail table either, so nothing was worked out behind the
    // unchanged grid.
    EXPECT_EQ(rowCount("BirdDetail"), 0);
}

TEST_F(CUDataWindow, WriteToWordWritesTheTitleAndTheFirstRowsInTheGridsOrder)
{
    auto& w = shown(schemes::AwardFamily::Crpu, "Old Bird Short");
    // Switches to the order by group, so the document's first row must be band 100 and not the
    // bird with the most points.
    click(w, "RadioButton2");
    type(w, "Edit1", "1");
    const std::string path = base() + "/Champions.docx";
    // The path the scripted question gives back as the user's choice; what the window proposed is
    // kept apart in m_save.suggested.
    m_save.answer = QString::fromStdString(path);
    click(w, "BitBtn3");

    ASSERT_EQ(m_save.suggested.size(), 1u);
    // Only the end is compared: the title must serve as the file name, whatever folder the window
    // proposes.
    EXPECT_TRUE(m_save.suggested[0].endsWith("/Group1: Champion Old Bird Short Distance.docx"));
    const testsupport::ReadDocx doc = testsupport::readDocx(path);
    ASSERT_TRUE(doc.opened);
    EXPECT_TRUE(doc.landscape);
    ASSERT_EQ(doc.paragraphs.size(), 1u);
    EXPECT_EQ(doc.paragraphs[0].text, "Group1: Champion Old Bird Short Distance");
    EXPECT_EQ(doc.paragraphs[0].pointSize, 14);
    EXPECT_TRUE(doc.paragraphs[0].bold);
    // A count of 1 fills the first of the two rows below the headings. The second bird's row is
    // there with eight empty cells.
    EXPECT_THAT(doc.tableRows,
                ElementsAre(ElementsAre("Flyer", "Clubname", "Year", "BandNo", "Letters", "Races", "Points1", "Group"),
                            ElementsAre("M 1", "Kestrels", "2020", "100", "ZA", "5", "50.75", "Group2"),
                            ElementsAre("", "", "", "", "", "", "", "")));
    EXPECT_TRUE(doc.firstRowShaded);
    ASSERT_EQ(m_launcher.calls.size(), 1u);
    EXPECT_EQ(m_launcher.calls[0].item, path);
    EXPECT_EQ(m_launcher.withoutHourglass, 0);   // the desktop's answer is awaited under it
    EXPECT_TRUE(m_messages.none());
}

// The table has a row for every summary row whatever the count asked: the rows
// past the count stay empty, and a count past the summary adds none.
TEST_F(CUDataWindow, WriteToWordHasARowPerSummaryRow)
{
    // A typed row count and the first column expected below the headings, where an empty string
    // means a row left blank.
    struct Case {
        const char* count;
        std::vector<std::string> firstCells;   // below the heading row
    };
    // The default order by points applies here, so M 2 with 60 comes before M 1 with 50.75. The
    // count 5 is more than the two summary rows and gives the same as 2.
    const Case cases[] = {{"0", {"", ""}}, {"2", {"M 2", "M 1"}}, {"5", {"M 2", "M 1"}}};
    auto& w = shown(schemes::AwardFamily::Crpu, "Old Bird Short");
    const std::string path = base() + "/Champions.docx";
    // All cases save to one path, so each document replaces the one before and is read back before
    // the next is written.
    m_save.answer = QString::fromStdString(path);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        type(w, "Edit1", c.count);
        click(w, "BitBtn3");
        const testsupport::ReadDocx doc = testsupport::readDocx(path);
        // The heading row and two summary rows, the same for every count.
        ASSERT_EQ(doc.tableRows.size(), 3u);
        std::vector<std::string> firstCells;
        // Starts at 1 to pass over the heading row.
        for (std::size_t r = 1; r < doc.tableRows.size(); ++r) {
            ASSERT_EQ(doc.tableRows[r].size(), 8u);
            firstCells.push_back(doc.tableRows[r][0]);
        }
        EXPECT_EQ(firstCells, c.firstCells);
    }
    EXPECT_TRUE(m_messages.none());
}

TEST_F(CUDataWindow, RowsForWordMustBeAWholeNumber)
{
    auto& w = shown(schemes::AwardFamily::Crpu, "Old Bird Short");
    // A word, a negative number and a fraction: all three are refused, "-1" with the same message
    // as the others.
    for (const char* typed : {"x", "-1", "2.5"}) {
        type(w, "Edit1", typed);
        click(w, "BitBtn3");
    }
    EXPECT_EQ(m_messages.texts(),
              (std::vector<std::string>{"'x' is not a valid integer value", "'-1' is not a valid integer value",
                                        "'2.5' is not a valid integer value"}));
    // The count is checked before the save question is put, so a refused one asks for no file
    // name.
    EXPECT_TRUE(m_save.suggested.empty());
    // A cancelled save writes and opens nothing.
    type(w, "Edit1", "0");
    // No answer was scripted in this test, which the window takes as a cancelled question. Zero is
    // a valid count, so this time the question is asked.
    click(w, "BitBtn3");
    EXPECT_EQ(m_save.suggested.size(), 1u);
    EXPECT_TRUE(m_launcher.calls.empty());
}

TEST_F(CUDataWindow, MailStagesTheFamilysFilesAndOpensTheLink)
{
    // The ampersand is there for the link: left unescaped in a query it would end the subject
    // after "Rock ".
    setOrgName("Rock & Roll Club");
    // The folder must exist first, since std::ofstream creates files but no folders.
    platform::makeFoldersWalked(staging().string());
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // window looks at it.
    std::ofstream(staging() / "earlier.db") << "earlier";
    // A table repair's saved copy, where a run before the repairs had a folder of
    // their own left it with its note: it is no award file, and it is not lost.
    const fs::path copy = staging() / "OldBirdShort.db";
    std::ofstream(copy) << "saved copy";
    // The note ties the copy to the table it was saved from.
    ASSERT_EQ(platform::writeRepairNote(copy.string(), (fs::path(base()) / "OldBirdShort.db").string()), std::error_code());
    auto& w = shown(schemes::AwardFamily::Crpu, "Old Bird Short");
    // Showing deletes nothing staged for another hand-off.
    EXPECT_TRUE(fs::exists(staging() / "earlier.db"));

    // Staging happens on this click, not on showing: leftovers go, saved copies move to the
    // repairs' folder and the award files come in.
    click(w, "BitBtn4");
    EXPECT_FALSE(fs::exists(staging() / "earlier.db"));
    // The twenty award files and the repairs' folder.
    EXPECT_EQ(platform::folderEntries(staging().string()).size(), 21u);
    // This is now the award file; the old content under the same name is looked for in the
    // repairs' folder below.
    EXPECT_TRUE(fs::exists(staging() / "OldBirdShort.db"));
    const fs::path moved = platform::repairsFolderIn(staging().string());
    EXPECT_EQ(testsupport::readBytes(moved / "OldBirdShort.db"), "saved copy");
    // The note has to move along with its copy.
    EXPECT_TRUE(fs::exists(platform::repairNotePath((moved / "OldBirdShort.db").string())));
    ASSERT_EQ(m_launcher.urls.size(), 1u);
    EXPECT_EQ(m_launcher.withoutHourglass, 0);
    const QUrl link(QString::fromStdString(m_launcher.urls[0]));
    EXPECT_EQ(link.scheme(), "mailto");
    // An empty path means no recipient is filled in; the user chooses one in the mail program.
    EXPECT_EQ(link.path(), "");
    const QUrlQuery query(link);
    // FullyDecoded turns the escaped ampersand and spaces back, so the whole subject can be
    // compared.
    EXPECT_EQ(query.queryItemValue("Subject", QUrl::FullyDecoded), "Rock & Roll Club - CU Awards");
    EXPECT_EQ(query.queryItemValue("Body", QUrl::FullyDecoded).toStdString(), exchange::attachStagedText);
    EXPECT_TRUE(m_messages.none());
}

TEST_F(CUDataWindow, UprMailStopsAtAMissingFileAndSaysAFailedOpen)
{
    auto& w = shown(schemes::AwardFamily::Upr, "Old Bird Short");
    // The launcher still records the link but reports a failure, which the window has to tell the
    // user.
    m_launcher.urlsFail = true;
    click(w, "BitBtn4");
    EXPECT_THAT(m_messages.texts(), ElementsAre(exchange::mailNotOpenedText));
    ASSERT_EQ(m_launcher.urls.size(), 1u);
    // The link is searched as it was sent, still encoded, hence the %20 for the space.
    EXPECT_NE(m_launcher.urls[0].find("URP%20Awards"), std::string::npos);
    // The files stay staged although the mail program did not open.
    EXPECT_EQ(platform::folderEntries(staging().string()).size(), 14u);

    // Only the messages are cleared. The recorded links are kept, so their count staying at 1
    // shows that the second click opened none.
    m_messages.clear();
    deleteTableFiles("UOldBirdL");
    click(w, "BitBtn4");
    ASSERT_EQ(m_messages.texts().size(), 1u);
    // The message has to name the file that is missing.
    EXPECT_NE(m_messages.texts()[0].find("UOldBirdL.db"), std::string::npos);
    EXPECT_EQ(m_launcher.urls.size(), 1u);   // no second link
}

}

// The three grids only show rows: keys typed into them, as a user might type into
// any list, add no row and change none.
TEST_F(CUDataWindow, KeysTypedIntoTheGridsAddAndChangeNothing)
{
    // Types into a grid and compares it with what it showed before: the number of rows, the first
    // cell, and whether a new row was opened for input.
    const auto untouchedByKeys = [](ui::DataGrid& g, int rows) {
        const QString first = g.cellText(0, 0);
        testsupport::typeIntoList(g);
        EXPECT_EQ(g.rowsShown(), rows) << g.objectName().toStdString();
        EXPECT_FALSE(g.newRowOpen()) << g.objectName().toStdString();
        EXPECT_EQ(g.cellText(0, 0), first) << g.objectName().toStdString();
    };

    auto& w = shown(schemes::AwardFamily::Crpu, "Old Bird Short");
    untouchedByKeys(*grid("DBGrid1"), 2);
    // The detail grid has rows only after a bird is clicked.
    clickGridRow(w, "DBGrid1", "100", 3);
    untouchedByKeys(*grid("DBGrid2"), 5);
    click(w, "BitBtn2");
    // Closed before the same window object is shown again for the other family.
    w.close();

    shown(schemes::AwardFamily::Upr, "Old Bird Short");
    untouchedByKeys(*grid("DBGrid3"), 1);
    EXPECT_TRUE(m_messages.none());
}
