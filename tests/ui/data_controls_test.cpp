/*
 * Runs the data-bound controls against a real table in a temporary folder. The table object holds
 * one current row; the data source stands between it and the grid, edits and lists, which move
 * that row, write into it and are told through refresh() or rowMoved() when code changes it. The
 * tests compare three views of the same data: what a control shows, where the table stands, and
 * what a second table object reads from file. Messages and questions go to a script instead of the
 * screen. Tests that type real keys first show and activate a window.
 */
#include "scripted_messages.h"
#include "store/errors.h"
#include "store/table.h"
#include "store/value.h"
#include "temp_folder.h"
#include "text_fit.h"
#include "ui/data_edit.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/field_text.h"
#include "ui/form_dialog.h"
#include "ui/lookup_list.h"
#include "typed_keys.h"
#include "window_test.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A small club list keyed by name, open in `clubs`, with the grid over it.
class DataControlsTest : public ::testing::Test {
protected:
    // The order matters: the table is created before it is opened, and filled before the grid is
    // bound, so the grid finds its rows at once. Tests start in Browse state on Alpha, the first
    // row by key.
    void SetUp() override
    {
        store::TableDef def;
        // The width of 30 is what EditShowsWhatTheRowTook expects a longer name to be cut to.
        def.fields = {{"OrgName", store::FieldType::String, 30},
                      {"ClubPoint", store::FieldType::Integer, 0},
                      {"Joined", store::FieldType::Date, 0}};
        store::IndexDef key;
        key.fields = "OrgName";
        key.primary = true;
        def.indexes = {key};
        clubs.setDatabase(folder.str());
        clubs.setTableName("Clubs");
        clubs.createTable(def);
        clubs.open();
        fillClubs();
        clubs.first();
        // An empty title makes the grid head the column with the field's own name.
        grid.bind(&source, {{"OrgName", "Club Names"}, {"ClubPoint", {}}});
    }

    // Kestrels 3, Alpha 1 and Eagles 2, appended in that order into an empty table.
    void fillClubs()
    {
        // The names are deliberately out of key order, so a grid that showed them as written would
        // fail. Joined is never set and stays empty. Callers that want the grid to see the new
        // rows must call source.refresh() themselves.
        clubs.emptyTable();
        for (const auto& [name, point] : {std::pair{"Kestrels", 3}, {"Alpha", 1}, {"Eagles", 2}}) {
            clubs.append();
            clubs.setString("OrgName", name);
            clubs.setInteger("ClubPoint", point);
            clubs.post();
        }
    }

    // The name in the row the table stands on, which may differ from the row the grid marks if the
    // two fall out of step.
    std::string current() { return clubs.asString("OrgName"); }
    // Name=points of every row on file, read through an object of its own.
    std::vector<std::string> onFile() const
    {
        // A separate object sees posted rows but not an edit still open in clubs, and reading
        // through it leaves the current row of clubs alone. An empty number gives nothing after
        // the sign, as in "Bluebirds=".
        store::Table file(folder.str(), "Clubs");
        file.open();
        std::vector<std::string> rows;
        for (file.first(); !file.eof(); file.next())
            rows.push_back(file.asString("OrgName") + "=" + file.asString("ClubPoint"));
        return rows;
    }
    void addClubs(int count)
    {
        // Counting from 1000 keeps four figures, so key order is also number order. These names
        // sort between Alpha and Eagles: after addClubs(200) Alpha is row 0, Club 1000 row 1, Club
        // 1199 row 200, Eagles 201 and Kestrels 202.
        for (int i = 0; i < count; ++i) {
            clubs.append();
            clubs.setString("OrgName", "Club " + std::to_string(1000 + i));
            clubs.post();
        }
        source.refresh();
    }
    // The grid shown and active, so its cells open editors as a user's would.
    void showGrid()
    {
        grid.setEditable(true);
        grid.show();
        grid.activateWindow();
        // An ASSERT in a helper ends only the helper, not the test that called it. Keys sent to
        // the focused widget need the active window, hence the wait before setFocus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
    }
    QStringList column0()
    {
        QStringList names;
        for (int r = 0; r < grid.rowsShown(); ++r)
            names << grid.cellText(r, 0);
        return names;
    }
    // Sends the press straight to the grid whatever has the focus, so it works on a grid that was
    // never shown. It does not reach an open cell editor; for that the tests use typeKeys and
    // pressFocusedKey.
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, m);
        QApplication::sendEvent(&grid, &press);
    }
    // Hands the text to the model as a closing cell editor would, without opening one.
    void editCell(int row, int column, const QString& text)
    {
        grid.model()->setData(grid.model()->index(row, column), text, Qt::EditRole);
    }

    // Members are destroyed in reverse order, so the grid goes before its source, the source
    // before the table, and the folder last, after the table that keeps its files there.
    testsupport::TempFolder folder;
    testsupport::ScriptedMessages messages;
    store::Table clubs;
    ui::DataSource source{clubs};
    ui::DataGrid grid;
};

}

TEST_F(DataControlsTest, GridShowsTheRowsInKeyOrderUnderItsTitles)
{
    EXPECT_EQ(column0(), (QStringList{"Alpha", "Eagles", "Kestrels"}));
    EXPECT_EQ(grid.cellText(2, 1), "3");
    EXPECT_EQ(grid.model()->headerData(0, Qt::Horizontal), "Club Names");
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal), "ClubPoint");
}

TEST_F(DataControlsTest, GridAndTableStayOnOneRow)
{
    QSignalSpy clicked(&grid, &ui::DataGrid::cellClicked);
    // The signal is emitted by hand, so no shown grid or mouse position is needed. Row 2 is
    // Kestrels, and cellClicked must carry that row as its first argument.
    emit grid.clicked(grid.model()->index(2, 1));
    EXPECT_EQ(current(), "Kestrels");
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 2);

    grid.setCurrentIndex(grid.model()->index(1, 0));   // keyboard moves too
    EXPECT_EQ(current(), "Eagles");

    clubs.first();                                      // code moves the table
    // clubs.first() tells the grid nothing; rowMoved() is what makes it take up the table's row.
    source.rowMoved();
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(current(), "Alpha");
}

TEST_F(DataControlsTest, EditedCellIsPostedAtOnce)
{
    grid.setEditable(true);
    // OrgName is the key, so the new name also moves the row from first place to last. Browse
    // state shows the post is finished, and the failed search for Alpha shows the row was renamed
    // rather than copied.
    editCell(0, 0, "Zulu Lofts");
    EXPECT_EQ(column0(), (QStringList{"Eagles", "Kestrels", "Zulu Lofts"}));
    EXPECT_EQ(clubs.state(), store::Table::State::Browse);
    EXPECT_TRUE(clubs.findKey({std::string("Zulu Lofts")}));
    EXPECT_FALSE(clubs.findKey({std::string("Alpha")}));
}

TEST_F(DataControlsTest, RefusedPostDropsTheEditAndIsTold)
{
    grid.setEditable(true);
    std::string told;
    // The handler takes the place of the message box. It keeps only the latest refusal, telling a
    // duplicate key from any other engine error by its type.
    grid.setPostFailed([&](const store::EngineError& e) { told = dynamic_cast<const store::KeyViolation*>(&e) ? "key" : "other"; });
    editCell(0, 0, "Eagles");
    // Not a number, so this is refused for another reason than the duplicate name before it, and
    // "other" overwrites "key". That is why the duplicate is tried again on its own at the end.
    editCell(1, 1, "many");
    EXPECT_EQ(told, "other");
    EXPECT_EQ(column0(), (QStringList{"Alpha", "Eagles", "Kestrels"}));
    EXPECT_EQ(grid.cellText(1, 1), "2");
    EXPECT_EQ(clubs.recordCount(), 3);
    EXPECT_EQ(clubs.state(), store::Table::State::Browse);

    told.clear();
    editCell(0, 0, "Eagles");
    EXPECT_EQ(told, "key");
}

TEST_F(DataControlsTest, RefusedPostShowsTheMessageByDefault)
{
    grid.setEditable(true);
    // No handler is set here, so the refusal must come up as exactly one message, and the
    // duplicate must not be stored.
    editCell(0, 0, "Eagles");
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(clubs.recordCount(), 3);
}

TEST_F(DataControlsTest, DownOnTheLastRowOpensANewRow)
{
    grid.setEditable(true);
    // Row 2 is the last of three, so Down has nowhere to go and opens row 3 for typing.
    grid.setCurrentIndex(grid.model()->index(2, 0));
    key(Qt::Key_Down);
    EXPECT_EQ(grid.rowsShown(), 4);
    EXPECT_EQ(clubs.recordCount(), 3);   // nothing written until a name is typed
    editCell(3, 0, "Bluebirds");
    EXPECT_EQ(column0(), (QStringList{"Alpha", "Bluebirds", "Eagles", "Kestrels"}));
    EXPECT_EQ(clubs.recordCount(), 4);

    // Bluebirds sorted into row 1, which makes Kestrels row 3 the last row now. Down opens a fifth
    // row, and leaving it empty must bring the count back to four.
    grid.setCurrentIndex(grid.model()->index(3, 0));
    key(Qt::Key_Down);
    grid.setCurrentIndex(grid.model()->index(0, 0));   // left empty: the new row goes
    EXPECT_EQ(grid.rowsShown(), 4);
}

TEST_F(DataControlsTest, CtrlDelDeletesAfterTheQuestion)
{
    grid.setDeleteQuestion("Delete record?");
    grid.setCurrentIndex(grid.model()->index(1, 0));
    // One answer is used up per question: the first Ctrl+Del is declined and keeps three rows, the
    // second is accepted and removes Eagles.
    messages.answer({false, true});
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(clubs.recordCount(), 3);
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(column0(), (QStringList{"Alpha", "Kestrels"}));
    EXPECT_EQ(messages.texts(), (std::vector<std::string>{"Delete record?", "Delete record?"}));
}

TEST_F(DataControlsTest, EditFollowsTheRowAndWritesIntoIt)
{
    ui::DataEdit edit;
    edit.bind(&source, "ClubPoint");
    emit grid.clicked(grid.model()->index(2, 0));
    EXPECT_EQ(edit.text(), "3");

    edit.setText("12");
    emit edit.editingFinished();
    // Leaving the edit writes into the row but does not post it. The table stays in Edit state
    // until someone posts or cancels.
    EXPECT_EQ(clubs.state(), store::Table::State::Edit);
    source.refresh();                  // the grid cannot walk past the edited row: it keeps its rows
    EXPECT_EQ(column0(), (QStringList{"Alpha", "Eagles", "Kestrels"}));
    clubs.post();
    EXPECT_EQ(clubs.asInteger("ClubPoint"), 12);

    edit.setText("twelve");
    emit edit.editingFinished();       // the store refuses: shown, the program runs on
    EXPECT_EQ(messages.shown().size(), 1u);
    // Drops what the refused text may have left open, so no half-edited row remains at the end of
    // the test.
    clubs.cancel();
}

TEST_F(DataControlsTest, LookupListPickMovesTheTable)
{
    ui::LookupList list;
    // The list shows OrgName and uses ClubPoint as its key. Picking Kestrels therefore reports
    // "3", and setKey("1") finds Alpha.
    list.bind(&source, "OrgName", "ClubPoint");
    ASSERT_EQ(list.count(), 3);
    EXPECT_EQ(list.itemText(1), "Eagles");
    QSignalSpy picked(&list, &ui::LookupList::picked);
    list.setCurrentIndex(2);
    // Changing the index from code does not emit activated, so the user's pick is signalled by
    // hand.
    emit list.activated(2);
    EXPECT_EQ(current(), "Kestrels");
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0][0].toString(), "3");
    EXPECT_TRUE(list.setKey("1"));
    // setKey moves the table as a pick does. A key no row holds, such as 9, returns false.
    EXPECT_EQ(current(), "Alpha");
    EXPECT_FALSE(list.setKey("9"));
}

TEST_F(DataControlsTest, FieldTextUsesTheFixedFormats)
{
    clubs.first();
    clubs.edit();
    // The month comes first: 03/07/2026 is 7 March, as the comparison with encodeDate(2026, 3, 7)
    // proves. The table must already be in Edit state when a field is set.
    ui::setFieldText(clubs, "Joined", "03/07/2026");
    clubs.post();
    EXPECT_EQ(ui::fieldText(clubs, "Joined"), "03/07/2026");
    EXPECT_DOUBLE_EQ(clubs.asDateTime("Joined"), store::encodeDate(2026, 3, 7));
    clubs.next();
    EXPECT_EQ(ui::fieldText(clubs, "Joined"), "");   // empty, not the zero date
    clubs.edit();
    EXPECT_THROW(ui::setFieldText(clubs, "Joined", "2026-03-07"), store::EngineError);
    // The refused date left the edit open, so this goes into the same edit. An empty text clears
    // the field to null, not to zero.
    ui::setFieldText(clubs, "ClubPoint", "");
    clubs.post();
    EXPECT_TRUE(clubs.isNull("ClubPoint"));
}

TEST_F(DataControlsTest, FieldTextReadsATypedYearOfTwoFiguresInItsCentury)
{
    clubs.first();
    clubs.edit();
    ui::setFieldText(clubs, "Joined", "3/7/26");
    clubs.post();
    EXPECT_EQ(ui::fieldText(clubs, "Joined"), "03/07/2026");
    clubs.edit();
    // Four figures are taken as written, so 0026 is the year 26 and is refused, whereas the two
    // figures 26 above became 2026. The cancel then leaves the posted date standing.
    EXPECT_THROW(ui::setFieldText(clubs, "Joined", "03/07/0026"), store::EngineError);
    clubs.cancel();
    EXPECT_EQ(ui::fieldText(clubs, "Joined"), "03/07/2026");
}

// The grid keeps the rows it last read, so a write by another object can make its row numbers
// stale. Each case changes the file behind the grid, then edits or deletes at row 1, where the
// grid still shows Eagles. The write must land on Eagles wherever it now is, or nowhere if it is
// gone.
TEST_F(DataControlsTest, GridWritesOnlyTheRowItShowsAfterAnotherObjectsWrites)
{
    using Rows = std::vector<std::string>;
    struct Case {
        const char* what;
        std::function<void(store::Table&)> otherWrite;
        Rows afterEdit, afterDelete;   // the grid's row 1 showed Eagles
    };
    const auto add = [](store::Table& t) { t.append(); t.setString("OrgName", "Bluebirds"); t.post(); };
    const auto drop = [](const char* name) {
        return [name](store::Table& t) { ASSERT_TRUE(t.findKey({std::string(name)})); t.deleteRow(); };
    };
    // In the first case Bluebirds takes row 1 on file, so a write by row number would hit it
    // instead of Eagles=9. In the second, row 1 on file is Kestrels. In the third both lists are
    // the same, because neither edit nor delete may touch a neighbour.
    const Case cases[] = {
        {"a row came before it", add, {"Alpha=1", "Bluebirds=", "Eagles=9", "Kestrels=3"},
         {"Alpha=1", "Bluebirds=", "Kestrels=3"}},
        {"a row before it went", drop("Alpha"), {"Eagles=9", "Kestrels=3"}, {"Kestrels=3"}},
        {"it went itself", drop("Eagles"), {"Alpha=1", "Kestrels=3"}, {"Alpha=1", "Kestrels=3"}},
    };
    grid.setEditable(true);
    grid.setDeleteQuestion("Delete record?");
    for (const auto& c : cases) {
        for (bool deleting : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (deleting ? ", Ctrl+Del" : ", edit"));
            // Each pass starts from the same three rows, and refresh() makes the grid forget what
            // the previous pass showed.
            fillClubs();
            source.refresh();
            grid.setCurrentIndex(grid.model()->index(1, 0));
            ASSERT_EQ(grid.cellText(1, 0), "Eagles");

            // Lives for one pass only, so no other object is open on the file when the next pass
            // empties the table.
            store::Table other(folder.str(), "Clubs");
            other.open();
            c.otherWrite(other);
            if (deleting) {
                messages.answer({true});
                key(Qt::Key_Delete, Qt::ControlModifier);
            } else {
                editCell(1, 1, "9");
            }
            EXPECT_EQ(onFile(), deleting ? c.afterDelete : c.afterEdit);
            EXPECT_EQ(static_cast<std::size_t>(grid.rowsShown()), onFile().size());   // read again
        }
    }
}

TEST_F(DataControlsTest, BlanksTypedIntoTheNewRowWriteNoRow)
{
    grid.setEditable(true);
    grid.setCurrentIndex(grid.model()->index(2, 0));
    key(Qt::Key_Down);
    for (int column : {0, 1}) {
        // Tried in the text column and in the number column: spaces must count as nothing typed in
        // both, neither storing a blank name nor a row without one.
        editCell(3, column, "   ");
        EXPECT_EQ(clubs.recordCount(), 3) << column;
    }
}

TEST_F(DataControlsTest, GridMovesLandOnTheRowShown)
{
    addClubs(200);   // longer than a step back from the row moved to last
    // The rows cover long jumps, single steps both ways and both ends of 203 rows, so a grid that
    // walks the table from its present row and one that searches for the key are held to the same
    // result.
    struct Move { const char* what; int row; bool tableMovedBehind; };
    const Move moves[] = {
        {"far down", 150, false}, {"one up", 149, false},     {"one down", 150, false},
        {"a page up", 120, false}, {"far up", 5, false},      {"to the last", 202, false},
        {"to the first", 0, false}, {"after the table moved", 100, true}, {"next to it", 101, false},
    };
    for (const auto& m : moves) {
        SCOPED_TRACE(m.what);
        // The table goes to its last row without rowMoved(), so the grid does not know. A move
        // counted in steps from the row it last stood on would end on the wrong one.
        if (m.tableMovedBehind)
            clubs.last();
        grid.setCurrentIndex(grid.model()->index(m.row, 0));
        EXPECT_EQ(QString::fromStdString(current()), grid.cellText(m.row, 0));
    }
}

TEST_F(DataControlsTest, GridFollowsTheTableOntoARowPostedBehindIt)
{
    clubs.append();
    clubs.setString("OrgName", "Bluebirds");
    clubs.post();
    // No refresh() is called: the grid has no line for Bluebirds yet and must read its rows again
    // on rowMoved() alone to find it.
    source.rowMoved();
    ASSERT_TRUE(grid.currentIndex().isValid());
    EXPECT_EQ(grid.cellText(grid.currentIndex().row(), 0), "Bluebirds");
    EXPECT_EQ(column0(), (QStringList{"Alpha", "Bluebirds", "Eagles", "Kestrels"}));
}

// Uses real keys because the order of closing the editor, posting and moving the current cell is
// what is tested. The new name sorts away from the bottom line where it was typed, so the grid
// must follow it to its new place.
TEST_F(DataControlsTest, LeavingANewRowsCellByKeyPostsItAndKeepsGridAndTableInStep)
{
    struct Case { const char* what; Qt::Key leave; };
    const Case cases[] = {{"Up", Qt::Key_Up}, {"Enter", Qt::Key_Return}};
    showGrid();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        source.refresh();
        // From the last row, Down opens the new row. The assertion after it makes sure the typing
        // starts there and not in a stored row.
        grid.setCurrentIndex(grid.model()->index(grid.rowsShown() - 1, 0));
        QTest::keyClick(&grid, Qt::Key_Down);
        ASSERT_EQ(grid.currentIndex().row(), grid.rowsShown() - 1);
        testsupport::typeKeys(QString::fromLatin1(c.what) + " Lofts");
        // The first letter must have opened a cell editor that took the focus; otherwise the
        // leaving key would go to the grid itself.
        ASSERT_NE(QApplication::focusWidget(), &grid);
        testsupport::pressFocusedKey(c.leave);
        QApplication::processEvents();

        EXPECT_TRUE(column0().contains(QString::fromLatin1(c.what) + " Lofts"));
        EXPECT_EQ(static_cast<std::size_t>(grid.rowsShown()), onFile().size());
        ASSERT_TRUE(grid.currentIndex().isValid());
        EXPECT_EQ(grid.cellText(grid.currentIndex().row(), 0), QString::fromStdString(current()));
        // The focus must stay with the grid or a widget inside it, so that a user can go on
        // typing.
        EXPECT_TRUE(grid.isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == &grid);
    }
    EXPECT_TRUE(messages.none());
}

TEST_F(DataControlsTest, EditShowsWhatTheRowTook)
{
    struct Case { const char* field; QString typed, shown; };
    const Case cases[] = {
        {"OrgName", QString(40, 'K'), QString(30, 'K')},   // cut to the field's width
        {"ClubPoint", "0012", "12"},
        {"Joined", "3/7/2026", "03/07/2026"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        ui::DataEdit edit;
        edit.bind(&source, c.field);
        // After it is left, the edit must show the stored form, not the typed one: "0012" is
        // stored as the number 12, and "3/7/2026" is shown with two-figure month and day.
        edit.setText(c.typed);
        emit edit.editingFinished();
        EXPECT_EQ(edit.text(), c.shown);
        EXPECT_EQ(ui::fieldText(clubs, c.field), c.shown);
        // The rows are never posted. Cancelling gives the next field an untouched Alpha row in
        // Browse state.
        clubs.cancel();
    }
}

TEST_F(DataControlsTest, TextLeftInAnEditAsItsWindowClosesTheTableGoesQuietly)
{
    // The window's close step closes the table; the edit is left as the window goes.
    struct Window : ui::FormDialog {
        explicit Window(store::Table& t) : table(t) {}
        void FormClose() override { table.close(); }
        store::Table& table;
    } window(clubs);
    auto* layout = new QVBoxLayout(&window);
    auto* name = new ui::DataEdit(&window);
    auto* points = new ui::DataEdit(&window);
    layout->addWidget(name);
    layout->addWidget(points);
    name->bind(&source, "OrgName");
    points->bind(&source, "ClubPoint");
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    name->setFocus();
    QTest::keyClicks(name, "Hawks");
    // Closing runs FormClose, which closes the table while the name edit still holds "Hawks"
    // unwritten. When that edit then loses the focus it has no open table to write to; it must
    // neither raise a message nor rename Alpha on file.
    window.reject();
    QApplication::processEvents();
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(onFile(), (std::vector<std::string>{"Alpha=1", "Eagles=2", "Kestrels=3"}));
}

// An edit box and the grid share one table object, so the row the grid acts on may already be in
// Edit state with a value not yet posted.
TEST_F(DataControlsTest, GridActsOnARowAnEditOnTheSameTableChanged)
{
    using Rows = std::vector<std::string>;
    struct Case { const char* what; std::function<void()> act; Rows want; std::string standsOn; };
    // In the first case both changes belong to one row and must be posted together, giving Eagle
    // Lofts=7. In the second, moving to Kestrels posts the 7 before the row is left. In the third
    // the open edit goes with the deleted row, and the table stands on the row that followed it.
    const Case cases[] = {
        {"a cell of that row", [this] { editCell(1, 0, "Eagle Lofts"); }, {"Alpha=1", "Eagle Lofts=7", "Kestrels=3"},
         "Eagle Lofts"},
        {"off the row and back",
         [this] {
             grid.setCurrentIndex(grid.model()->index(2, 0));
             emit grid.clicked(grid.model()->index(1, 0));
         },
         {"Alpha=1", "Eagles=7", "Kestrels=3"}, "Eagles"},
        {"Ctrl+Del on it",
         [this] {
             messages.answer({true});
             key(Qt::Key_Delete, Qt::ControlModifier);
         },
         {"Alpha=1", "Kestrels=3"}, "Kestrels"},
    };
    grid.setEditable(true);
    grid.setDeleteQuestion("Delete record?");
    ui::DataEdit points;
    points.bind(&source, "ClubPoint");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fillClubs();
        source.refresh();
        grid.setCurrentIndex(grid.model()->index(1, 0));
        points.setText("7");
        emit points.editingFinished();   // the row is being edited
        c.act();
        EXPECT_EQ(onFile(), c.want);
        EXPECT_EQ(current(), c.standsOn);
        EXPECT_EQ(grid.cellText(grid.currentIndex().row(), 0), QString::fromStdString(c.standsOn));
        // The delete question is expected; a message of any other kind would mean that one of the
        // writes was refused.
        for (const auto& shown : messages.shown())
            EXPECT_EQ(shown.kind, testsupport::ScriptedMessages::Kind::Question) << shown.text;
    }
}

TEST_F(DataControlsTest, AnEmptyGridOffersItsNewRowToTypeInto)
{
    clubs.emptyTable();
    showGrid();
    source.refresh();
    // The one line shown is the new row, which exists only in the grid: the table still counts no
    // records.
    ASSERT_EQ(grid.rowsShown(), 1);
    EXPECT_TRUE(grid.newRowOpen());
    EXPECT_EQ(grid.currentIndex().row(), 0);
    EXPECT_EQ(clubs.recordCount(), 0);

    // Typed as a new user would: no Down first, the first key opens the cell where
    // the grid stands and lands in it.
    testsupport::typeKeys("Hawks");
    testsupport::pressFocusedKey(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(column0(), QStringList{"Hawks"});
    EXPECT_FALSE(grid.newRowOpen());
    EXPECT_EQ(onFile(), (std::vector<std::string>{"Hawks="}));

    // Deleting the last row offers the new row again; a grid that only shows does not.
    grid.setDeleteQuestion("Delete record?");
    messages.answer({true});
    grid.setCurrentIndex(grid.model()->index(0, 0));
    key(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_TRUE(grid.newRowOpen());
    EXPECT_EQ(clubs.recordCount(), 0);
    // The new row belongs to editing, so turning editing off takes it away and leaves no lines.
    grid.setEditable(false);
    EXPECT_EQ(grid.rowsShown(), 0);
}

TEST_F(DataControlsTest, ACellOpensOnlyOnAKeyThatEdits)
{
    // Rows made current by a refresh or a move open no cell; a character, F2 or Enter
    // does, and what is typed lands in it. A window that refreshes after it shows and
    // then takes the focus loses nothing.
    struct Case { const char* what; std::function<void()> open; QString typed, want; };
    const Case cases[] = {
        {"a character", [] {}, "Zebras", "Zebras"},
        {"F2", [] { testsupport::pressFocusedKey(Qt::Key_F2); }, "Zz", "Zz"},
        {"Enter", [] { testsupport::pressFocusedKey(Qt::Key_Return); }, "Zz", "Zz"},
    };
    showGrid();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fillClubs();
        source.refresh();
        // Two moves and a refresh, none of which may open an editor. They leave the grid on row 0,
        // the row the typed name is meant for.
        grid.setCurrentIndex(grid.model()->index(1, 0));
        grid.setCurrentIndex(grid.model()->index(0, 0));
        source.refresh();
        grid.setFocus();
        EXPECT_EQ(QApplication::focusWidget(), &grid);
        // Item views make their cell editors children of the viewport, so an editor opened too
        // early would be found here.
        for (const QLineEdit* editor : grid.viewport()->findChildren<QLineEdit*>())
            EXPECT_FALSE(editor->isVisible()) << "a cell was opened without a key";
        // Does nothing in the first case, where the first typed letter has to open the cell itself
        // and not be lost. After F2 or Enter the typed text must replace the old name, not be
        // added to it.
        c.open();
        testsupport::typeKeys(c.typed);
        testsupport::pressFocusedKey(Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(column0().count(c.want), 1) << column0().join(',').toStdString();
        // Still three rows, so the text changed a row already there and did not go into a new one.
        EXPECT_EQ(onFile().size(), 3u);
    }
    EXPECT_TRUE(messages.none());
}

TEST_F(DataControlsTest, AnEmptyGridRefreshedAfterItShowsTakesTheFirstKeyTyped)
{
    clubs.emptyTable();
    showGrid();
    // As a window's showing does it: the rows read again once the grid is up, the
    // focus given after; no click or Down first.
    source.refresh();
    grid.setFocus();
    // Clears the current cell, so the grid has a new row on show but stands nowhere. The first key
    // must still find that row.
    grid.setCurrentIndex(QModelIndex());
    testsupport::typeKeys("Hawks");
    testsupport::pressFocusedKey(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(onFile(), (std::vector<std::string>{"Hawks="}));
    EXPECT_EQ(column0(), QStringList{"Hawks"});
}

TEST_F(DataControlsTest, EveryColumnIsWideEnoughForItsCaption)
{
    ui::DataGrid wide;
    wide.bind(&source, {{"OrgName", "Club Names"}, {"ClubPoint", "Changed Club Name Somewhat Longer"}});
    for (int c = 0; c < 2; ++c) {
        const QString caption = wide.model()->headerData(c, Qt::Horizontal).toString();
        SCOPED_TRACE(caption.toStdString());
        // Strictly greater, since a heading needs some room beside its text. The second caption is
        // much wider than any ClubPoint value, so the width has to come from the caption.
        EXPECT_GT(wide.columnWidth(c), wide.horizontalHeader()->fontMetrics().horizontalAdvance(caption));
    }
}

TEST_F(DataControlsTest, ColumnsShowTheirHeadingsAndValuesWhole)
{
    // Rows read with the grid and a cell typed later, each wider than what came before.
    struct Case { const char* what; std::function<void()> write; };
    const Case cases[] = {
        {"a long name on file",
         [&] {
             clubs.append();
             clubs.setString("OrgName", "Pretoria North Racing Club");
             clubs.setInteger("ClubPoint", 1234567);
             clubs.post();
             source.refresh();
         }},
        {"a longer name typed into a cell", [&] { editCell(0, 0, "Pretoria North Racing Club and Pigeon Society"); }},
    };
    // The cases run on this one grid in turn, the second name longer than the first. The columns
    // must therefore grow both on a refresh and on an edit made through the grid. It is shown
    // before the check because cutTexts looks only at visible controls.
    grid.bind(&source, {{"OrgName", "MemberName"}, {"ClubPoint", {}}, {"Joined", {}}});
    grid.resize(900, 300);
    grid.show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        EXPECT_EQ(testsupport::cutTexts(grid), std::vector<testsupport::TextCut>{});
    }
}

TEST_F(DataControlsTest, CommonCaseValuesNeedNoWiderColumnsThanAnEmptyGridHas)
{
    clubs.emptyTable();
    // The short headings keep the captions from setting the widths. What is measured on the empty
    // grid is then the room it gives to values it has not seen yet.
    grid.bind(&source, {{"OrgName", "Org"}, {"ClubPoint", "Pt"}, {"Joined", "On"}});
    std::vector<int> empty;
    for (int c = 0; c < 3; ++c)
        empty.push_back(grid.columnWidth(c));
    clubs.append();
    clubs.setString("OrgName", "Kestrels");
    // Six figures and a full date must fit that room, so the columns do not shift when ordinary
    // rows arrive. The last check makes sure that unchanged widths do not simply mean cut text.
    clubs.setInteger("ClubPoint", 999999);
    ui::setFieldText(clubs, "Joined", "12/28/2026");
    clubs.post();
    source.refresh();
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(grid.cellText(0, c).toStdString());
        EXPECT_EQ(grid.columnWidth(c), empty[static_cast<std::size_t>(c)]);
    }
    grid.resize(600, 200);
    grid.show();
    EXPECT_EQ(testsupport::cutTexts(grid), std::vector<testsupport::TextCut>{});
}

TEST_F(DataControlsTest, GridWritesReadOnlyTheirOwnRowAgain)
{
    addClubs(50);
    grid.setEditable(true);
    const int rows = grid.rowsShown();
    // Read through the grid's source alone: another object on the file is not looked at.
    store::Table other(folder.str(), "Clubs");
    other.open();
    const std::uint64_t stamp = clubs.changeStamp();
    // With 50 clubs added, rows 3, 40 and 7 are Club 1002, Club 1039 and Club 1006. Jumping
    // forward and back checks that after each write the table still stands on the row the grid
    // shows, and that the number went into it.
    for (int r : {3, 40, 7}) {
        grid.setCurrentIndex(grid.model()->index(r, 1));
        editCell(r, 1, QString::number(r));
        EXPECT_EQ(QString::fromStdString(current()), grid.cellText(r, 0));
        EXPECT_EQ(clubs.asString("ClubPoint"), std::to_string(r));
    }
    // The stamp must have moved on with the grid's own writes, while the count of lines stays the
    // same because no row was added.
    EXPECT_NE(clubs.changeStamp(), stamp);
    EXPECT_EQ(grid.rowsShown(), rows);
    // A renamed row moves to its place; the grid stays on it.
    grid.setCurrentIndex(grid.model()->index(0, 0));
    // Alpha at row 0 gets a name that sorts after Kestrels, so it must appear at the bottom, with
    // both the grid's current cell and the table on it.
    editCell(0, 0, "Zz Last");
    EXPECT_EQ(grid.cellText(rows - 1, 0), "Zz Last");
    EXPECT_EQ(grid.cellText(grid.currentIndex().row(), 0), "Zz Last");
    EXPECT_EQ(current(), "Zz Last");
}

// A time of exactly midnight is left off the shown text, so a date typed alone and the same date
// with 00:00:00 read alike; any other time is shown in full. Needs no key and no grid, hence a
// small table of its own.
TEST(FieldText, AMidnightDateTimeShowsItsDateAsReportsShowIt)
{
    testsupport::TempFolder folder;
    store::TableDef def;
    def.fields = {{"Released", store::FieldType::DateTime, 0}};
    store::Table t(folder.str(), "Stamps");
    t.createTable(def);
    t.open();
    struct Case { const char* typed; const char* shown; };
    const Case cases[] = {
        {"03/07/2026 00:00:00", "03/07/2026"},
        {"03/07/2026", "03/07/2026"},   // a date alone is its midnight
        {"03/07/2026 14:05:09", "03/07/2026 14:05:09"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        t.append();
        ui::setFieldText(t, "Released", c.typed);
        t.post();
        EXPECT_EQ(ui::fieldText(t, "Released"), c.shown);
        // The text for controls must match the table's own, so that a screen and a report do not
        // show the same moment differently.
        EXPECT_EQ(ui::fieldText(t, "Released").toStdString(), t.asString("Released"));
    }
}
