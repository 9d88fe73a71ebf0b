// The scheme results window driven as a user drives it: a click on a scheme
// leads by its kind to a panel or straight to the points report, the award
// buttons follow the family picked, the count and category panels build and
// preview their lists, and with "HTML" the export window comes up before the
// preview. The windows it shows live in a registry of their own here.
#include "scheme_sheets_fixture.h"

#include "catalogue/organisation_alias.h"
#include "previewed.h"
#include "results/TTextWindow.h"
#include "schemes/TBestBird1Window.h"
#include "schemes/TBestBirdWindow.h"
#include "schemes/TCUDataWindow.h"
#include "schemes/TSchemeMenuWindow.h"
#include "schemes/TSchemeNorWindow.h"
#include "schemes/TUPRResultWindow.h"
#include "scripted_messages.h"
#include "store/table.h"
#include "ui/button_label.h"
#include "ui/data_grid.h"
#include "ui/flag_label.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"
#include "window_test.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gmock/gmock.h>

using testsupport::click;
using testsupport::clickGridRow;
using testsupport::control;
using testsupport::maker;
using testsupport::type;

namespace {

// Notes, at each preview, whether the export window was already up.
class ExportWatch : public report::Previewer {
public:
    // Looks the export window up at the moment of the preview, because a check after the click
    // could not tell which of the two came first. A null window counts as not up.
    void preview(const report::RenderedReport& r) override
    {
        auto* text = ui::persistent<TTextWindow>();
        exportUpAtPreview.push_back(text && text->isVisible());
        titles.push_back(r.title);
    }
    // One entry for each preview in call order, at the same index as its title, so the length also
    // tells how many previews there were.
    std::vector<bool> exportUpAtPreview;
    QStringList titles;
};

// Gives each test seven schemes that between them reach the different panels and the direct
// report, and a menu window taken from the fixture's own registry. Tests act on the window by
// control name and then read the panels, the shared values and the previewed reports.
class SchemeMenu : public SchemeSheetsTest {
protected:
    void SetUp() override
    {
        SchemeSheetsTest::SetUp();
        // The windows are made before the registry is handed to the ui code, so a lookup made
        // through ui::persistent finds them ready.
        m_registry.createAll();
        ui::setWindows(&m_registry);
        // The previewed reports are kept outside the fixture, so they are cleared here for each
        // test to count from nought.
        testsupport::previewed().clear();
        // The two award families are told by name alone. For the others Bird and Award choose:
        // Best and Best1 lead to Panel4, Loft to Panel1, Ace to Panel3, and Points with Bird "All"
        // straight to the report.
        addScheme("CRPU Awards");
        addScheme("UPR Awards");
        addScheme("Best Birds", {{"Bird", "Best"}, {"Award", "Points"}});
        addScheme("Averages", {{"Bird", "Best1"}, {"Award", "Points"}});
        addScheme("Lofts", {{"Bird", "All"}, {"Award", "Loft"}});
        addScheme("Aces", {{"Bird", "All"}, {"Award", "Ace"}});
        addScheme("Spring", {{"Bird", "All"}, {"Award", "Points"}, {"PointBasis", "FirstN"}, {"Member", "All"}});
        // Two flown races with points give Spring two points columns, the "2" that Label77 is
        // expected to show.
        for (const char* race : {"Ra01", "Ra02"}) {
            addFlownRace(race);
            addPoints("Spring", "A", race, 5);
        }
    }
    void TearDown() override
    {
        // The registry is a member and dies only after TearDown, so the ui code must let go of the
        // pointer here or it would keep one to a destroyed object.
        ui::setWindows(nullptr);
        SchemeSheetsTest::TearDown();
    }

    // Hands out the same window object on every call, so a second call within a test reopens the
    // window with whatever state the first showing left in it.
    TSchemeMenuWindow& shown()
    {
        auto& w = *m_registry.get<TSchemeMenuWindow>();
        w.show();
        return w;
    }
    // The count panel stands beside the list, so it is looked for first.
    static QWidget* front(const TSchemeMenuWindow& w)
    {
        // Panel4 can be visible together with another panel, so the order of the names decides the
        // answer. With none of the five visible the result is null, and the callers use it
        // unchecked.
        for (const char* name : {"Panel4", "Panel1", "Panel2", "Panel3", "Panel6"})
            if (control(w, name)->isVisible())
                return control(w, name);
        return nullptr;
    }
    TTextWindow& exportWindow() const { return *m_registry.get<TTextWindow>(); }
    // A left-button click in the middle of the scheme's row, where the user clicks.
    static void clickScheme(TSchemeMenuWindow& w, const QString& name)
    {
        auto* grid = control<ui::DataGrid>(w, "SchemeDBGrid");
        for (int r = 0; r < grid->rowsShown(); ++r)
            if (grid->cellText(r, 0) == name) {
                // The cell's rectangle is in viewport coordinates, so the click has to go to the
                // viewport and not to the grid itself.
                const QRect cell = grid->visualRect(grid->model()->index(r, 0));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                return;
            }
        // This failure does not stop the test: it goes on without a click, and later expectations
        // may fail as a result.
        ADD_FAILURE() << "no scheme " << name.toStdString();
    }

    // Declared before the registry, so it is there before the windows are made and is destroyed
    // after them.
    testsupport::ScriptedMessages m_messages;
    ui::WindowRegistry m_registry{{{"TTextWindow", maker<TTextWindow>()},
                                   {"TCUDataWindow", maker<TCUDataWindow>()},
                                   {"TSchemeNorWindow", maker<TSchemeNorWindow>()},
                                   {"TBestBirdWindow", maker<TBestBirdWindow>()},
                                   {"TBestBird1Window", maker<TBestBird1Window>()},
                                   {"TUPRResultWindow", maker<TUPRResultWindow>()},
                                   {"TSchemeMenuWindow", maker<TSchemeMenuWindow>()}}};
};

TEST_F(SchemeMenu, AClickLeadsByTheSchemesKind)
{
    struct Case {
        const char* scheme;
        const char* panel;
        std::size_t previews;
    };
    // The order of the cases matters because they share one showing: Spring expects Panel3 only
    // because Aces was clicked just before it.
    const Case cases[] = {
        {"CRPU Awards", "Panel6", 0}, {"Best Birds", "Panel4", 0}, {"Averages", "Panel4", 0},
        {"Lofts", "Panel1", 0},       {"Aces", "Panel3", 0},
        // A points scheme previews at once and leaves the panel in front as it was.
        {"Spring", "Panel3", 1},
    };
    auto& w = shown();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        // Cleared for each case, so the size checked below is what this one click previewed and
        // not a running total.
        testsupport::previewed().clear();
        clickGridRow(w, "SchemeDBGrid", c.scheme);
        EXPECT_EQ(front(w)->objectName(), c.panel);
        EXPECT_EQ(testsupport::previewed().reports().size(), c.previews);
    }
    EXPECT_EQ(testsupport::previewed().last().title, "Spring");
    EXPECT_EQ(ui::shared().selectedSchemeName, "Spring");
    EXPECT_EQ(w.Label77->value(), "2");
    EXPECT_TRUE(m_messages.none());
}

TEST_F(SchemeMenu, AwardButtonsFollowTheFamilyAndOpenTheSummaries)
{
    auto& w = shown();
    const char* crpuOnly[] = {"BitBtn7", "BitBtn8", "BitBtn9", "BitBtn15", "BitBtn11", "BitBtn22"};
    // UPR comes last on purpose of the checks below: the family picked last is still in force when
    // BitBtn19 opens the awards window, hence "UPR" in Label7.
    for (const char* family : {"CRPU Awards", "UPR Awards"}) {
        SCOPED_TRACE(family);
        clickGridRow(w, "SchemeDBGrid", family);
        const bool crpu = std::string(family) == "CRPU Awards";
        for (const char* name : crpuOnly)
            EXPECT_EQ(control(w, name)->isEnabled(), crpu) << name;
        EXPECT_TRUE(control(w, "BitBtn4")->isEnabled());
    }
    // The dialog is modal, so its checks must be queued before the click, which returns only once
    // the dialog is closed. The step ends with reject() for that reason, and the cast to a
    // reference throws if another dialog turns up.
    testsupport::ModalScript script;
    script.then([](QDialog& d) {
        auto& awards = dynamic_cast<TCUDataWindow&>(d);
        EXPECT_EQ(awards.Label7->value(), "UPR");
        EXPECT_EQ(awards.Label22->value(), "Old Loft Long");
        EXPECT_EQ(awards.Label27->value(), "Loft");
        d.reject();
    });
    click(w, "BitBtn19");
    EXPECT_EQ(script.dialogsShown(), 1);
    click(w, "BitBtn25");
    EXPECT_EQ(front(w)->objectName(), "Panel2");
}

TEST_F(SchemeMenu, CountButtonsReadTheCountFirstThenPreviewTheList)
{
    // Two birds with 30 and 20 points: a count of 1 must keep Flyer A and drop Flyer B, so the
    // list shows whether the count was used.
    addRow("BestBird3", {{"SchemeName", "Best Birds"}, {"Letters", "ZA"}, {"Year", "24"}, {"RingNo", "1"},
                         {"MemberName", "Flyer A"}, {"Points", 30LL}});
    addRow("BestBird3", {{"SchemeName", "Best Birds"}, {"Letters", "ZA"}, {"Year", "24"}, {"RingNo", "2"},
                         {"MemberName", "Flyer B"}, {"Points", 20LL}});
    auto& w = shown();
    clickGridRow(w, "SchemeDBGrid", "Best Birds");
    EXPECT_EQ(w.focusWidget(), control(w, "Edit1"));
    // A count that is no number must stop the run before a list is built: one message and no
    // preview.
    type(w, "Edit1", "x");
    click(w, "BitBtn3");
    EXPECT_THAT(m_messages.texts(), testing::ElementsAre("'x' is not a valid integer value"));
    EXPECT_TRUE(testsupport::previewed().reports().empty());

    // The same window carries on after the refused count, so this also shows that the failure left
    // it usable.
    clickGridRow(w, "SchemeDBGrid", "Best Birds");
    type(w, "Edit1", "1");
    click(w, "BitBtn3");
    EXPECT_EQ(w.Label28->value(), "Bird");
    ASSERT_EQ(testsupport::previewed().reports().size(), 1U);
    EXPECT_EQ(testsupport::previewed().last().texts("NameText"), QStringList{"Flyer A"});
    EXPECT_EQ(w.focusWidget(), control(w, "ScCompleteBitBtn"));
    EXPECT_EQ(front(w)->objectName(), "Panel2");
}

// The count panel waits beside the list; a points scheme clicked meanwhile
// previews, and a count button then rebuilds it plainly and prints the last six
// races numbered from the column the click's build wrote last.
TEST_F(SchemeMenu, CountPanelLeavesTheListClickableAndThePlainRebuildShowsTheLastSixRaces)
{
    // Together with Ra01 and Ra02 this makes nine races. The points repeat the race number, 30 for
    // Ra03 up to 90 for Ra09, so a column shifted by one would show at once.
    for (int i = 3; i <= 9; ++i) {
        const std::string race = "Ra0" + std::to_string(i);
        addFlownRace(race);
        addPoints("Spring", "A", race, 10LL * i);
    }
    auto& w = shown();
    auto* grid = control<ui::DataGrid>(w, "SchemeDBGrid");
    clickScheme(w, "Best Birds");
    EXPECT_TRUE(control(w, "Panel4")->isVisible());
    EXPECT_TRUE(grid->isVisible());

    clickScheme(w, "Spring");
    ASSERT_EQ(testsupport::previewed().reports().size(), 1U);
    // Nine races give 8 here, which fits columns counted from 0.
    EXPECT_EQ(m_registry.get<TSchemeNorWindow>()->Label2->value(), "8");
    EXPECT_TRUE(control(w, "Panel4")->isVisible());

    type(w, "Edit1", "3");
    click(w, "BitBtn3");
    ASSERT_EQ(testsupport::previewed().reports().size(), 2U);
    // The six columns end at the last race: Ra04 with 40 points comes first and Ra09 with 90 comes
    // sixth. Numbering from any other column would change both ends.
    const report::RenderedReport& plain = testsupport::previewed().last();
    ASSERT_NE(plain.find("Race1Caption"), nullptr);
    EXPECT_EQ(plain.find("Race1Caption")->text, "Ra04");
    EXPECT_EQ(plain.texts("Race1Text").value(0), "40");
    EXPECT_EQ(plain.find("Race6Caption")->text, "Ra09");
    EXPECT_EQ(plain.texts("Race6Text").value(0), "90");
    // The plain rebuild leaves the number of the last column as the click's build set it.
    EXPECT_EQ(m_registry.get<TSchemeNorWindow>()->Label2->value(), "8");
    EXPECT_FALSE(control(w, "Panel4")->isVisible());
    EXPECT_TRUE(grid->isVisible());
    EXPECT_TRUE(m_messages.none());
}

TEST_F(SchemeMenu, AceItemsWaitForTheSexThenPreviewTheCategory)
{
    auto& w = shown();
    clickGridRow(w, "SchemeDBGrid", "Aces");
    // The category label stays disabled until BitBtn2 is clicked; only then does a click on it
    // store the category, and the report title joins scheme and category as "Aces Young Bird".
    EXPECT_FALSE(control(w, "Label11")->isEnabled());
    click(w, "BitBtn2");
    EXPECT_TRUE(control(w, "Label11")->isEnabled());
    click(w, "Label11");
    EXPECT_EQ(ui::shared().selectedAwardCategory, "Young Bird");
    EXPECT_EQ(control<QLabel>(w, "Label2")->text(), "Young Bird");
    EXPECT_EQ(front(w)->objectName(), "Panel2");
    ASSERT_EQ(testsupport::previewed().reports().size(), 1U);
    EXPECT_EQ(testsupport::previewed().last().title, "Aces Young Bird");
}

TEST_F(SchemeMenu, WithHtmlTheExportWindowComesFirstAndStays)
{
    addRow("SchemeRaces", {{"SchemeName", "Spring"}, {"RaceName", "Ra02"}});
    auto& w = shown();
    // Ticked before the click, since the click on a points scheme builds and previews in one go.
    control<QCheckBox>(w, "CheckBox1")->setChecked(true);
    // Declared outside the block so that it outlives the scoped previewer that refers to it and
    // can still be read afterwards.
    ExportWatch watch;
    {
        report::ScopedPreviewer scoped(watch);
        clickGridRow(w, "SchemeDBGrid", "Spring");
    }
    // Comparing the whole vector checks two things: there was exactly one preview, and the export
    // window was visible when it came.
    EXPECT_EQ(watch.exportUpAtPreview, std::vector<bool>{true});
    TTextWindow& text = exportWindow();
    EXPECT_TRUE(text.isVisible());
    EXPECT_EQ(text.Label17->value(), "SchemeNor");
    EXPECT_EQ(text.Label18->value(), "Spring");
    EXPECT_EQ(text.schemeAsk.title, "Spring");
    // The export window must be asked for as many points columns as the menu window itself shows.
    EXPECT_EQ(text.schemeAsk.pointsColumns, w.Label77->value().toStdString());
    text.close();
}

TEST_F(SchemeMenu, ASecondShowingResetsTheOptionsAndThePanels)
{
    auto& w = shown();
    // Both options are changed and a panel other than Panel2 is brought up, so that each reset has
    // something to undo.
    control<QCheckBox>(w, "CheckBox1")->setChecked(true);
    control<QRadioButton>(w, "RadioButton2")->setChecked(true);
    clickGridRow(w, "SchemeDBGrid", "Lofts");
    w.close();
    // Added while the window is closed, so the click on it below succeeds only if showing the
    // window reads the table afresh.
    addScheme("Autumn", {{"Award", "Points"}});
    shown();
    EXPECT_FALSE(control<QCheckBox>(w, "CheckBox1")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(w, "RadioButton1")->isChecked());
    EXPECT_EQ(front(w)->objectName(), "Panel2");
    clickGridRow(w, "SchemeDBGrid", "Autumn");   // the list is read again
    EXPECT_EQ(testsupport::previewed().last().title, "Autumn");
}

}

TEST_F(SchemeMenu, KeysTypedIntoTheSchemeListAddNoSchemeAndChangeNone)
{
    // Schemes come in through the scheme window alone: the list takes no typed
    // row, whether it shows schemes or none.
    for (const bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "no scheme" : "schemes");
        if (empty) {
            // The window is closed before the table is emptied, so the next showing has to read
            // the empty table. The loop takes this case second because it destroys the schemes the
            // first one needs.
            m_registry.get<TSchemeMenuWindow>()->close();
            store::Table(folder(), schemes::schemeRegisterTable).emptyTable();
        }
        auto& w = shown();
        auto* grid = control<ui::DataGrid>(w, "SchemeDBGrid");
        // Reads the grid anew at each call, so the same function gives the names before and after
        // the typing.
        const auto names = [grid] {
            QStringList shown;
            for (int row = 0; row < grid->rowsShown(); ++row)
                shown << grid->cellText(row, 0);
            return shown;
        };
        const QStringList before = names();
        // Without this the empty pass could run on a full list, or the other way round, and still
        // succeed.
        ASSERT_EQ(before.isEmpty(), empty);
        // The row count catches a scheme stored by the typing; the names catch a row that was
        // altered, or one that appears in the grid without being stored.
        const auto rows = rowCount(schemes::schemeRegisterTable);
        testsupport::typeIntoList(*grid);
        EXPECT_EQ(rowCount(schemes::schemeRegisterTable), rows);
        EXPECT_EQ(names(), before);
    }
}
