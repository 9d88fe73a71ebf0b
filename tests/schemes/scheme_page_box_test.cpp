// The scheme menu's "HTML" box as "Create File" finds it: a scheme's page is
// written while the box is ticked, and a race printed after the box was
// unticked writes its own files alone, not the scheme's page under its name.
#include "scheme_sheets_fixture.h"

#include "catalogue/organisation_alias.h"
#include "file_bytes.h"
#include "previewed.h"
#include "results/TClubResultWindow.h"
#include "results/TRaceNomSelectWindow.h"
#include "results/TRaceResultWindow.h"
#include "results/TTextWindow.h"
#include "schemes/TSchemeMenuWindow.h"
#include "schemes/TSchemeNorWindow.h"
#include "store/table.h"
#include "temp_folder.h"
#include "ui/data_grid.h"
#include "ui/file_lists.h"
#include "ui/window_registry.h"
#include "window_test.h"

#include <QCheckBox>
#include <QTest>

#include <algorithm>
#include <filesystem>

using testsupport::click;
using testsupport::control;
using testsupport::maker;
using testsupport::type;

namespace {

// A mouse click on the first row of the grid showing `text` in `column`.
void clickRow(const QWidget& window, const char* grid, const QString& text, int column)
{
    // A missing grid is not fatal here: the loop is skipped and the failure at the end names the
    // grid.
    auto* g = control<ui::DataGrid>(window, grid);
    for (int r = 0; g && r < g->rowsShown(); ++r)
        if (g->cellText(r, column) == text) {
            const QModelIndex cell = g->model()->index(r, column);
            // Scrolled first, because the rectangle of a cell out of view lies outside the
            // viewport and a click at its centre would miss the row.
            g->scrollTo(cell);
            // The click goes to the viewport, the child widget in which an item view takes its
            // mouse events.
            QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(cell).center());
            return;
        }
    ADD_FAILURE() << "no row " << text.toStdString() << " in " << grid;
}

// Holds one scheme with points to print and one race with a result to print, plus the registry
// through which the windows find each other.
class SchemePageBox : public SchemeSheetsTest {
protected:
    void SetUp() override
    {
        SchemeSheetsTest::SetUp();
        setOrgName("Kestrels");
        addScheme("Spring", {{"Bird", "All"}, {"Award", "Points"}, {"PointBasis", "FirstN"}, {"Member", "All"}});
        addFlownRace("Ra01");
        addPoints("Spring", "A", "Ra01", 5);
        addRace("Race", "Y", {{"1", "A", 1500}}, 1, 1);
        store::Table programme(folder(), "RaceMap1");   // counts as the race file has them
        programme.open();
        // The row must be found before edit(), which works on the current row. If it is missing,
        // the assertion ends SetUp at this point.
        ASSERT_TRUE(programme.findKey({"Race"}));
        programme.edit();
        programme.setInteger("Members", 1);
        programme.setInteger("Pigeons", 1);
        programme.post();
        addRow("RacePlaces", {{"RaceName", "Race"}});
        m_registry.createAll();
        ui::setWindows(&m_registry);
        testsupport::previewed().clear();
    }
    void TearDown() override
    {
        // The global pointer is cleared while the registry still exists; the members are destroyed
        // only after TearDown, and the pointer would otherwise outlive them.
        ui::setWindows(nullptr);
        SchemeSheetsTest::TearDown();
    }

    std::vector<std::string> written() const
    {
        return m_out.fileNames();
    }

    // Separate from the data folder, so a listing shows only what "Create File" wrote.
    testsupport::TempFolder m_out;
    ui::WindowRegistry m_registry{{{"TRaceResultWindow", maker<TRaceResultWindow>()},
                                   {"TClubResultWindow", maker<TClubResultWindow>()},
                                   {"TRaceNomSelectWindow", maker<TRaceNomSelectWindow>()},
                                   {"TTextWindow", maker<TTextWindow>()},
                                   {"TSchemeNorWindow", maker<TSchemeNorWindow>()},
                                   {"TSchemeMenuWindow", maker<TSchemeMenuWindow>()}}};
};

TEST_F(SchemePageBox, ARacePrintedAfterTheBoxWasUntickedWritesNoSchemePage)
{
    auto& menu = *m_registry.get<TSchemeMenuWindow>();
    auto& text = *m_registry.get<TTextWindow>();
    menu.show();
    auto* html = control<QCheckBox>(menu, "CheckBox1");
    // Ticked before the scheme is picked, since the click on the row is what brings up the text
    // window.
    html->setChecked(true);
    clickRow(menu, "SchemeDBGrid", "Spring", 0);
    ASSERT_TRUE(text.isVisible());
    // Set once. The race is printed later through this same window without choosing a folder
    // again, so both files are expected here.
    text.DirectoryListBox1->setFolder(QString::fromStdString(m_out.str()));
    click(text, "BitBtn1");
    ASSERT_EQ(written(), std::vector<std::string>{"Spring.htm"});
    // The page's bytes are kept because a file list alone could not tell an untouched page from
    // one written again with other content.
    const std::string page = testsupport::readBytes(m_out / "Spring.htm");
    html->setChecked(false);

    auto& picker = *m_registry.get<TRaceResultWindow>();
    auto& options = *m_registry.get<TRaceNomSelectWindow>();
    picker.show();
    // The race's name is looked for in column 1 of this grid, where the scheme's name was in
    // column 0 of the menu's.
    clickRow(picker, "DBGrid1", "Race", 1);
    ASSERT_TRUE(options.isVisible());
    type(options, "PlaceEdit", "3");
    control<QCheckBox>(options, "CheckBox3")->setChecked(true);   // Text
    click(options, "BitBtn1");
    ASSERT_TRUE(text.isVisible());
    click(text, "BitBtn1");

    // Exactly one file is new. A page written for the race under another name would show up here,
    // and one written over the scheme's page in the comparison below.
    EXPECT_EQ(written(), (std::vector<std::string>{"Race.txt", "Spring.htm"}));
    EXPECT_EQ(testsupport::readBytes(m_out / "Spring.htm"), page);
    EXPECT_FALSE(text.isVisible());
}

}
