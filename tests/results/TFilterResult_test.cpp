// The extraction window as the user drives it: a folder and a race file picked,
// a filter typed and clicked; what it says, and what it keeps between openings.
#include "open_organisation.h"
#include "scripted_messages.h"
#include "window_test.h"

#include "catalogue/race_file.h"
#include "results/TFilterResult.h"
#include "store/engine.h"
#include "store/table.h"
#include "table_rows.h"
#include "ui/file_lists.h"

#include <QLineEdit>
#include <QTest>
#include <filesystem>

namespace {

using testsupport::click;
using testsupport::control;
using testsupport::type;
using Texts = std::vector<std::string>;

// Opens the window on a club whose one race has two birds. The tests act through its controls and
// then judge by the messages shown and the files in the folder.
class FilterResultWindow : public testsupport::OpenOrganisation {
protected:
    void SetUp() override
    {
        open(race::Level::Club);
        // The two birds differ in year, ring and group, so a filter on year or group can tell them
        // apart: 2005 keeps ring 1 only.
        addRace("Race 3", "Y",
                {{{"MemNo", "1"}, {"Letters", "ZA"}, {"Year", "2005"}, {"RingNo", "1"}, {"Group", "A"}},
                 {{"MemNo", "2"}, {"Letters", "ZA"}, {"Year", "2004"}, {"RingNo", "2"}, {"Group", "B"}}});
        // Closes what the store still has open from building the race, so that the window starts
        // from the files on disk.
        store::engine().closeAll();
        m_window.show();
    }

    // Picks as a user would, with a click on the entry. An ASSERT in here leaves only this helper,
    // so the calling test carries on after a failed pick.
    void pickFile(const char* file)
    {
        control<ui::FolderList>(m_window, "DirectoryListBox1")->setFolder(QString::fromStdString(folder()));
        auto* list = control<ui::FileList>(m_window, "FileListBox1");
        const auto found = list->findItems(QString::fromUtf8(file), Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << file;
        // The click goes to a point in the viewport, so the entry has to be scrolled into view
        // first.
        list->scrollToItem(found.front());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
    }
    bool made(const char* file) const { return std::filesystem::exists(std::filesystem::path(folder()) / file); }

    // Declared before the window, so it is constructed first and destroyed last and covers the
    // window's whole life.
    testsupport::ScriptedMessages m_messages;
    TFilterResult m_window;
};

TEST_F(FilterResultWindow, EachButtonMakesItsCopyAndSaysSo)
{
    EXPECT_EQ(m_window.windowTitle(), "Extract from Race Result");
    // These texts are there before anything is typed.
    EXPECT_EQ(control<QLineEdit>(m_window, "Edit2")->text(), "2005");
    EXPECT_EQ(control<QLineEdit>(m_window, "Edit3")->text(), "05");
    pickFile("Race 3.db");

    struct Case {
        const char* button;
        const char* edit;
        const char* typed;
        const char* copy;
    };
    // The copy's name is the race's name, a space and the filter: the year as typed, the group
    // code behind a "G", or the typed name itself.
    const Case cases[] = {
        {"BitBtn1", "Edit2", "2005", "Race 3 2005.db"},
        {"BitBtn3", "Edit7", "B", "Race 3 GB.db"},
        {"BitBtn4", "Edit9", "Derby", "Race 3 Derby.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Without this the comparison below would also see the messages of the earlier buttons.
        m_messages.clear();
        type(m_window, c.edit, QString::fromUtf8(c.typed));
        click(m_window, c.button);
        EXPECT_EQ(m_messages.texts(), Texts{"Selected File Filtered"});
        EXPECT_TRUE(made(c.copy));
    }

    // The texts and the pick stay for the next opening.
    m_window.close();
    m_window.show();
    EXPECT_EQ(control<QLineEdit>(m_window, "Edit9")->text(), "Derby");
    EXPECT_EQ(control<ui::FileList>(m_window, "FileListBox1")->fileName(), "Race 3.db");
}

TEST_F(FilterResultWindow, ARaceFileSavedUnderAnotherNameIsFilteredIntoACopyOfItsOwnName)
{
    // Its indexes keep the names of the race it was made for.
    std::filesystem::copy_file(std::filesystem::path(folder()) / "Race 3.db",
                               std::filesystem::path(folder()) / "Saved Race.db");
    // The picked file's name and the race name in its indexes now differ, and the copy must follow
    // the file name.
    pickFile("Saved Race.db");
    type(m_window, "Edit2", "2005");
    click(m_window, "BitBtn1");
    EXPECT_EQ(m_messages.texts(), Texts{"Selected File Filtered"});

    store::Table copy(folder(), "Saved Race 2005");
    copy.open();
    const auto names = catalogue::raceIndexNames("Saved Race 2005");
    for (const std::string* name : {&names.velocity, &names.member, &names.special, &names.club})
        EXPECT_TRUE(copy.definition().findIndex(*name)) << *name;
    // Four indexes are looked up by name above; the count also catches one left over beside them.
    EXPECT_EQ(copy.definition().indexes.size(), 5u);
    copy.close();
    // Reading in velocity order shows that the renamed index works, and the single ring that only
    // the 2005 bird was copied.
    EXPECT_EQ(testsupport::column(folder(), "Saved Race 2005", "RingNo", names.velocity), Texts{"1"});
}

TEST_F(FilterResultWindow, NothingCopiedIsNeverCalledFiltered)
{
    type(m_window, "Edit2", "2005");
    click(m_window, "BitBtn1");   // no file picked
    // Ends the test when there is no message, since front() on an empty list is undefined.
    ASSERT_EQ(m_messages.texts().size(), 1u);
    EXPECT_NE(m_messages.texts().front(), "Selected File Filtered");

    pickFile("Race 3.db");
    m_messages.clear();
    // Unlike the missing file, an empty group filter is passed over without a message.
    click(m_window, "BitBtn3");   // every group code field empty
    EXPECT_TRUE(m_messages.none());

    // A slash would act as a folder separator in the copy's file name, so the text has to be
    // refused before anything is written.
    type(m_window, "Edit9", "Derby/1");
    click(m_window, "BitBtn4");
    ASSERT_EQ(m_messages.texts().size(), 1u);
    EXPECT_NE(m_messages.texts().front().find("may not hold"), std::string::npos);
    EXPECT_FALSE(made("Race 3 Derby/1.db"));
    // This is the name a copy would get if the filter text were dropped.
    EXPECT_FALSE(made("Race 3 .db"));
}

}
