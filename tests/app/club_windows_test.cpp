/*
 * Drives the two list windows, TKlubLysWindow and TFedLysWindow, through their grid and buttons,
 * then checks the table files in the organisation's folder and the messages shown. The cases
 * written with TYPED_TEST run once for each window, and a specialised okButton gives the name of
 * the button to click. Text goes in by one of three paths: set on the grid's model, left in an
 * open cell editor, or sent as keys to whatever has the focus. The later cases cover the member
 * clubs' renames and the federations' window at Combine level.
 */
#include "member_clubs_fixture.h"

#include "app/TFedLysWindow.h"
#include "app/TKlubLysWindow.h"
#include "scripted_messages.h"
#include "store/table.h"
#include "ui/data_grid.h"
#include "typed_keys.h"
#include "window_test.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <functional>
#include <memory>

using testsupport::control;
using Column = std::vector<std::string>;

namespace {

// An open new row counts as a row, so an empty list gives one blank text, not none.
QStringList shown(ui::DataGrid& grid, int column = 0)
{
    QStringList texts;
    for (int r = 0; r < grid.rowsShown(); ++r)
        texts << grid.cellText(r, column);
    return texts;
}

ui::DataGrid& gridOf(const QWidget& window) { return *control<ui::DataGrid>(window, "DBGrid1"); }

// The new row takes the name as typed and posted: an empty list offers it, and
// Down on the last row opens it.
void typeNewName(const QWidget& window, const QString& name)
{
    ui::DataGrid& grid = gridOf(window);
    if (!grid.newRowOpen()) {
        // With Eagles alone on the list rows is 1, Down is pressed on row 0, and the name goes
        // into row 1 of the two then shown.
        const int rows = grid.rowsShown();
        grid.setCurrentIndex(grid.model()->index(rows - 1, 0));
        testsupport::pressKey(window, "DBGrid1", Qt::Key_Down);
        // A failed ASSERT leaves only this helper; the test that called it runs on.
        ASSERT_EQ(grid.rowsShown(), rows + 1);
    }
    ASSERT_TRUE(grid.newRowOpen());
    grid.model()->setData(grid.model()->index(grid.rowsShown() - 1, 0), name, Qt::EditRole);
}

// Opens the cell's editor and types into it without leaving it: the row is being edited.
void typeWithoutLeaving(const QWidget& window, int row, int column, const QString& text)
{
    ui::DataGrid& grid = gridOf(window);
    const QModelIndex cell = grid.model()->index(row, column);
    // The grid opens the cell's editor as the cell becomes current; closed editors
    // linger hidden until deleted.
    grid.setCurrentIndex(cell);
    const auto openEditor = [&grid]() -> QLineEdit* {
        for (auto* e : grid.viewport()->findChildren<QLineEdit*>())
            if (e->isVisible())
                return e;
        return nullptr;
    };
    // Becoming current opens no editor when the cell was current already, as the new row of an
    // empty list is, so the editor is then opened by hand.
    if (!openEditor())
        grid.edit(cell);
    QLineEdit* editor = openEditor();
    ASSERT_NE(editor, nullptr);
    editor->setText(text);
}

// The callers destroy their window before this, so none of theirs is still on the list as it is
// emptied for the next round.
void emptyClubs(const std::string& folder)
{
    store::Table clubs(folder, "Clubs");
    clubs.open();
    clubs.emptyTable();
}

// What a user may do in the empty list before typing its first name.
struct FirstStep {
    const char* what;
    std::function<void(ui::DataGrid&)> step;
};
const FirstStep firstSteps[] = {
    {"nothing", [](ui::DataGrid&) {}},
    {"a click", [](ui::DataGrid& grid) {
         // An item view takes its mouse events on the viewport, and visualRect is in viewport
         // coordinates; a key goes to the grid itself.
         QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 0)).center());
     }},
    {"Down", [](ui::DataGrid& grid) { QTest::keyClick(&grid, Qt::Key_Down); }},
};

// The window shown as the program shows it, the first name typed with the keys
// into whatever has the focus, and Enter.
template <class Window>
void typeFirstNameByKeys(Window& window, const FirstStep& first, const QString& name)
{
    window.show();
    window.activateWindow();
    // Activation comes some time after the request, and until then no widget of the window has the
    // focus that the keys below are sent to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QApplication::processEvents();
    first.step(gridOf(window));
    testsupport::typeKeys(name);
    testsupport::pressFocusedKey(Qt::Key_Return);
    QApplication::processEvents();
}

// Unlike typeNewName this types nothing. On an empty list the new row is already open as row 0;
// with one name on the list it opens as row 1, which is why the callers type into those rows.
void opensNewRow(const QWidget& window)
{
    ui::DataGrid& grid = gridOf(window);
    if (grid.newRowOpen())
        return;
    grid.setCurrentIndex(grid.model()->index(grid.rowsShown() - 1, 0));
    testsupport::pressKey(window, "DBGrid1", Qt::Key_Down);
}

template <class Window>
class ClubWindowTest : public MemberClubsTest {
protected:
    // A second call destroys the earlier window, but only after the new one is constructed. A
    // reference from an earlier call must not be used past that point.
    Window& showWindow()
    {
        m_window = std::make_unique<Window>();
        m_window->show();
        return *m_window;
    }
    // The window's OK button.
    static const char* okButton();
    // The count is tested first, so shown()[0] is read only when there is one. A message left from
    // an earlier round would make this false, so loops clear the messages before each round.
    bool keyViolationShownOnce() const
    {
        return messages.shown().size() == 1
            && messages.shown()[0].kind == testsupport::ScriptedMessages::Kind::Error
            && messages.shown()[0].title == "Key Violation"
            && messages.shown()[0].text == "Organisation Name already on list!";
    }

    // Declared before the window and so destroyed after it: the messages are still there while the
    // window is taken down.
    testsupport::ScriptedMessages messages;
    std::unique_ptr<Window> m_window;
};

// These specialisations must stand before the first use of okButton. The template has no general
// definition, so a further window type needs its own here or the program does not link.
template <> const char* ClubWindowTest<TKlubLysWindow>::okButton() { return "FedClubsBitBtn"; }
template <> const char* ClubWindowTest<TFedLysWindow>::okButton() { return "BitBtn1"; }

using ClubWindows = ::testing::Types<TKlubLysWindow, TFedLysWindow>;
TYPED_TEST_SUITE(ClubWindowTest, ClubWindows);

}

// The names are typed as Kestrels, Eagles, Hawks and read back in name order.
TYPED_TEST(ClubWindowTest, NamesTypedAreOnTheListAfterOk)
{
    auto& w = this->showWindow();
    // The empty list offers its new row, current, to type the first name into.
    ui::DataGrid& grid = gridOf(w);
    ASSERT_EQ(grid.rowsShown(), 1);
    EXPECT_TRUE(grid.newRowOpen());
    EXPECT_EQ(grid.currentIndex().row(), 0);
    grid.model()->setData(grid.model()->index(0, 0), QStringLiteral("Kestrels"), Qt::EditRole);
    EXPECT_EQ(shown(grid), QStringList{"Kestrels"});
    for (const char* name : {"Eagles", "Hawks"})
        typeNewName(w, name);
    testsupport::click(w, this->okButton());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(this->column("Clubs", "OrgName"), (Column{"Eagles", "Hawks", "Kestrels"}));
    EXPECT_TRUE(this->messages.none());
}

TYPED_TEST(ClubWindowTest, TheFirstNameIsTypedStraightIntoTheEmptyList)
{
    for (const auto& first : firstSteps) {
        SCOPED_TRACE(first.what);
        // Made here and not by showWindow, since typeFirstNameByKeys shows the window itself.
        this->m_window = std::make_unique<TypeParam>();
        typeFirstNameByKeys(*this->m_window, first, "Kestrels");
        testsupport::click(*this->m_window, this->okButton());
        EXPECT_EQ(this->column("Clubs", "OrgName"), Column{"Kestrels"});
        EXPECT_TRUE(this->messages.none());
        this->m_window.reset();
        emptyClubs(this->folder());
    }
}

// However the second Eagles is left, one box must come and the window must still close. In the
// first case OK follows a name already refused and must not bring the box up again.
TYPED_TEST(ClubWindowTest, ANameTypedTwiceGivesTheBoxAndStaysOnce)
{
    struct Case { const char* what; std::function<void(const QWidget&)> typeAgainAndClose; };
    const Case cases[] = {
        {"posted as typed",
         [this](const QWidget& w) {
             typeNewName(w, "Eagles");
             testsupport::click(w, this->okButton());
         }},
        {"still in its cell at OK",
         [this](const QWidget& w) {
             opensNewRow(w);
             typeWithoutLeaving(w, 1, 0, "Eagles");
             testsupport::click(w, this->okButton());
         }},
        {"still in its cell at the close box",
         [](const QWidget& w) {
             opensNewRow(w);
             typeWithoutLeaving(w, 1, 0, "Eagles");
             // The cases share a const signature, but the window itself is not const, so casting
             // that away to close it is well defined.
             const_cast<QWidget&>(w).close();
         }},
    };
    this->addClub("Eagles");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        this->messages.clear();
        auto& w = this->showWindow();
        c.typeAgainAndClose(w);
        EXPECT_TRUE(this->keyViolationShownOnce());
        EXPECT_FALSE(w.isVisible());
        EXPECT_EQ(this->column("Clubs", "OrgName"), (Column{"Eagles"}));
    }
}

// The message must name the missing table as soon as the window shows, before any name is typed.
// The federations' window is held to this too, though it applies no rename.
TYPED_TEST(ClubWindowTest, ATableARenameReachesThatIsMissingIsToldAsTheWindowShows)
{
    for (const char* table : {"MembersList1", "RaceMap1", "DistanceRecord", "MainPointsRecord1"}) {
        SCOPED_TRACE(table);
        this->apply(this->m_level);   // every table back first
        this->deleteTableFiles(table);
        this->messages.clear();
        auto& w = this->showWindow();
        ASSERT_EQ(this->messages.shown().size(), 1u);
        EXPECT_NE(this->messages.shown()[0].text.find(table), std::string::npos) << this->messages.shown()[0].text;
        w.close();
    }
}

// The new row is in edit when the window closes, yet a blank name must be dropped without a
// message and not posted.
TYPED_TEST(ClubWindowTest, ClosingOnAnEmptyListWritesNoBlankRow)
{
    auto& w = this->showWindow();
    opensNewRow(w);
    typeWithoutLeaving(w, 0, 0, "");
    w.close();
    EXPECT_EQ(this->rowCount("Clubs"), 0);
    EXPECT_TRUE(this->messages.none());
}

// The window object still lives in m_window after OK, so it is the closing that must let go of the
// table, not the destructor.
TYPED_TEST(ClubWindowTest, ClosingLeavesNoTableOfTheWindowOpen)
{
    this->addClub("Eagles");
    auto& w = this->showWindow();
    testsupport::click(w, this->okButton());
    // The list can be re-created only when nothing holds it.
    store::Table clubs(this->folder(), "Clubs");
    EXPECT_NO_THROW(clubs.createTable(catalogue::findCatalogueEntry("Clubs")->def));
}

using MemberClubsWindowTest = ClubWindowTest<TKlubLysWindow>;

// Hawks, left as a new name from before, must be gone from the file as well as from the grid once
// the window shows.
TEST_F(MemberClubsWindowTest, ShowsTheListWithTwoColumnsAndNoPendingRename)
{
    addClub("Eagles", "Hawks");
    auto& w = showWindow();
    ui::DataGrid& grid = gridOf(w);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal), "Club Names");
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal), "Changed Club Name");
    // Wide enough for the caption, not clipped at both ends.
    EXPECT_GT(grid.columnWidth(1), grid.horizontalHeader()->fontMetrics().horizontalAdvance("Changed Club Name"));
    EXPECT_EQ(shown(grid), QStringList{"Eagles"});
    EXPECT_EQ(shown(grid, 1), QStringList{""});
    EXPECT_EQ(column("Clubs", "ChangedName"), Column{""});
}

// The rename must reach the member and the settled race's row, and showing the window again must
// blank the new name just applied.
TEST_F(MemberClubsWindowTest, ARenameTypedBesideTheNameIsAppliedByOk)
{
    addClub("Eagles");
    addClub("Kestrels");
    addMember("1", "Eagles");
    addRace("Ridge", "Y");
    addRow("Ridge", {{"MemNo", "1"}, {"ClubName", "Eagles"}});

    auto& first = showWindow();
    typeWithoutLeaving(first, 0, 1, "Eagle Lofts");   // OK posts it first
    testsupport::click(first, okButton());
    EXPECT_FALSE(first.isVisible());
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(column("Clubs", "OrgName"), (Column{"Eagle Lofts", "Kestrels"}));
    EXPECT_EQ(column("MembersList1", "OrgName"), Column{"Eagle Lofts"});
    EXPECT_EQ(column("Ridge", "ClubName"), Column{"Eagle Lofts"});

    auto& again = showWindow();
    EXPECT_EQ(shown(gridOf(again)), (QStringList{"Eagle Lofts", "Kestrels"}));
    EXPECT_EQ(column("Clubs", "ChangedName"), (Column{"", ""}));
}

// The list reads the same after a swap, so the members prove it. Renaming one club after the other
// would turn both members into Kestrels and then both into Eagles; each must change once.
TEST_F(MemberClubsWindowTest, TwoClubsSwapTheirNamesInOneOk)
{
    addClub("Eagles");
    addClub("Kestrels");
    addMember("1", "Eagles");
    addMember("2", "Kestrels");

    auto& w = showWindow();
    gridOf(w).model()->setData(gridOf(w).model()->index(0, 1), "Kestrels", Qt::EditRole);
    gridOf(w).model()->setData(gridOf(w).model()->index(1, 1), "Eagles", Qt::EditRole);
    testsupport::click(w, okButton());
    EXPECT_TRUE(messages.none());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(column("Clubs", "OrgName"), (Column{"Eagles", "Kestrels"}));
    EXPECT_EQ(column("MembersList1", "OrgName"), (Column{"Kestrels", "Eagles"}));
}

TEST_F(MemberClubsWindowTest, ARenameOntoANameOnTheListIsRefusedAndChangesNothing)
{
    addClub("Eagles");
    addClub("Kestrels");
    addMember("1", "Eagles");
    addRace("Ridge", "Y");
    addRow("Ridge", {{"MemNo", "1"}, {"OrgName", "Eagles"}, {"ClubName", "Eagles"}});
    addDistance("1", "Eagles");
    addPoints("1", "Eagles");

    auto& w = showWindow();
    gridOf(w).model()->setData(gridOf(w).model()->index(0, 1), "Kestrels", Qt::EditRole);
    // Taken after the new name is typed, so the refused OK must leave that pending name in place
    // too.
    const auto pending = everything({"Ridge"});
    testsupport::click(w, okButton());
    EXPECT_TRUE(keyViolationShownOnce());
    EXPECT_TRUE(w.isVisible());   // left open for the name to be put right
    EXPECT_EQ(everything({"Ridge"}), pending);
}

namespace {

// SetUp does not call the inherited one, so these tests run on the Combine organisation opened
// here.
class CombineClubsTest : public ClubWindowTest<TFedLysWindow> {
protected:
    void SetUp() override { open(race::Level::Combine); }
};

}

TEST_F(CombineClubsTest, TheFirstFederationIsTypedStraightIntoTheEmptyList)
{
    for (const auto& first : firstSteps) {
        SCOPED_TRACE(first.what);
        m_window = std::make_unique<TFedLysWindow>();
        typeFirstNameByKeys(*m_window, first, "Kestrels");
        testsupport::click(*m_window, okButton());
        EXPECT_EQ(column("Clubs", "OrgName"), Column{"Kestrels"});
        EXPECT_TRUE(messages.none());
        m_window.reset();
        emptyClubs(folder());
    }
}

// Eagle Lofts is already pending beside Eagles. This window has no column for it and must leave it
// in the file, unlike the member clubs' window, which blanks it on showing; the member stays under
// Eagles.
TEST_F(CombineClubsTest, TheFederationsWindowTakesNamesOnlyAndAppliesNoRename)
{
    addClub("Eagles", "Eagle Lofts");
    addMember("1", "Eagles");
    auto& w = showWindow();
    ui::DataGrid& grid = gridOf(w);
    ASSERT_EQ(grid.model()->columnCount(), 1);
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal), "Federation/Union Names");
    typeNewName(w, "Kestrels");
    testsupport::click(w, okButton());
    EXPECT_EQ(column("Clubs", "OrgName"), (Column{"Eagles", "Kestrels"}));
    EXPECT_EQ(column("Clubs", "ChangedName"), (Column{"Eagle Lofts", ""}));
    EXPECT_EQ(column("MembersList1", "OrgName"), Column{"Eagles"});
}
