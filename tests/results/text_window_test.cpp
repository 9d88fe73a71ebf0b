// The export window driven as a user drives it: the folder picked, "Create File"
// clicked with the print options' boxes ticked or a scheme page asked for; what
// is written, what is said, and what stays ticked.
#include "results_fixture.h"

#include "catalogue/organisation_alias.h"
#include "results/TRaceNomSelectWindow.h"
#include "results/TTextWindow.h"
#include "temp_folder.h"
#include "ui/file_lists.h"
#include "ui/flag_label.h"
#include "ui/window_registry.h"
#include "window_test.h"

#include <QCheckBox>
#include <QLineEdit>

#include <algorithm>
#include <filesystem>
#include <memory>

using testsupport::click;

// Builds the export window by itself, points it at a temporary folder and clicks "Create File" as
// a user would. What is written depends on boxes in other windows: the print options decide the
// race's files, and the scheme menu's box decides the scheme page. The tests then compare the
// folder's file names, the messages shown, and whether the window and the ticks are still there.
class TextWindow : public ResultsTest {
protected:
    void SetUp() override
    {
        openAt(race::Level::Club);
        addSettledRace("Race", {{"1", "A", 1500, "Kestrels"}});
        pick("Race");
        addRow("RaceTemp", {{"Position", 1}, {"MemberName", "Member 1"}});
        addRow("RaceTemp", {{"Position", 2}, {"MemberName", "Member 2"}});
        m_window = std::make_unique<TTextWindow>(catalogue::organisationAlias);
        m_window->show();
        m_window->DirectoryListBox1->setFolder(QString::fromStdString(m_out.str()));
        m_window->Label12->setValue(QStringLiteral("Race"));
    }
    void TearDown() override
    {
        // The window is destroyed before the base takes down what it set up; left to the fixture's
        // destructor, it would go only afterwards.
        m_window.reset();
        ResultsTest::TearDown();
    }
    // These are the print options' boxes, not the export window's. An unknown name gives null,
    // which the callers do not expect.
    QCheckBox* box(const char* name) { return options().findChild<QCheckBox*>(QLatin1String(name)); }
    std::vector<std::string> written() const
    {
        return m_out.fileNames();
    }
    testsupport::TempFolder m_out;
    std::unique_ptr<TTextWindow> m_window;
};

TEST_F(TextWindow, CreateFileWritesTheTickedFilesThenClosesAndUnticks)
{
    box("CheckBox2")->setChecked(true);   // HTML
    box("CheckBox3")->setChecked(true);   // Text
    click(*m_window, "BitBtn1");
    EXPECT_EQ(written(), (std::vector<std::string>{"Race.htm", "Race.txt"}));
    EXPECT_EQ(m_window->Edit1->text(), "2");
    EXPECT_TRUE(m_messages.texts().empty());
    EXPECT_FALSE(m_window->isVisible());
    for (const char* name : {"CheckBox1", "CheckBox2", "CheckBox3"})
        EXPECT_FALSE(box(name)->isChecked()) << name;
}

// The subfolder "gone" is never created, so the write has nowhere to go. The window and the tick
// stay, and the user can pick another folder and click again.
TEST_F(TextWindow, AFailedWriteNamesTheFileAndKeepsTheWindowAndBoxes)
{
    box("CheckBox1")->setChecked(true);
    m_window->DirectoryListBox1->setFolder(QString::fromStdString((m_out / "gone").string()));
    click(*m_window, "BitBtn1");
    ASSERT_EQ(m_messages.texts().size(), 1u);
    EXPECT_NE(m_messages.texts()[0].find("Race.csv"), std::string::npos) << m_messages.texts()[0];
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(box("CheckBox1")->isChecked());
}

// Three clicks on one window. With "SchemeNor" asked, the "x" is read as a number and refused, so
// nothing is written and the window stays. With "Best1" and the box cleared, the window closes
// without writing. Ticked again, it writes Spring.htm, named after Label18, and the same "x" no
// longer matters.
TEST_F(TextWindow, TheSchemePageIsWrittenOnlyWhileTheSchemeMenusBoxIsTicked)
{
    QCheckBox* html = ui::windows()->byClass("TSchemeMenuWindow")->findChild<QCheckBox*>(QStringLiteral("CheckBox1"));
    m_window->schemeAsk = {"x", "Spring Points"};
    m_window->Label17->setValue(QStringLiteral("SchemeNor"));
    m_window->Label18->setValue(QStringLiteral("Spring"));
    html->setChecked(true);
    click(*m_window, "BitBtn1");
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{"'x' is not a valid integer value"});
    EXPECT_TRUE(written().empty());
    EXPECT_TRUE(m_window->isVisible());

    // Unticked after the menu asked: the ask alone writes nothing.
    m_messages.clear();
    m_window->Label17->setValue(QStringLiteral("Best1"));
    html->setChecked(false);
    click(*m_window, "BitBtn1");
    EXPECT_TRUE(m_messages.texts().empty());
    EXPECT_TRUE(written().empty());
    EXPECT_FALSE(m_window->isVisible());

    // The second click closed the window, so it is shown again for the third.
    m_window->show();
    html->setChecked(true);
    click(*m_window, "BitBtn1");
    EXPECT_TRUE(m_messages.texts().empty());
    EXPECT_EQ(written(), std::vector<std::string>{"Spring.htm"});
    EXPECT_FALSE(m_window->isVisible());
}
