/*
 * Drives the basket number window through its own grids and checks what ends up in the basket
 * tables. DBGrid1 edits HenBasketNumber and DBGrid2 edits CockBasketNumber. A test fills the
 * tables first and then calls showWindow, because the grid helpers reach the grids through
 * m_window. Closing the window posts what is still being typed and marks the row each grid stands
 * on; the mark reads as a trailing * in the rows from baskets().
 */
#include "basketing_fixture.h"

#include "registers/TBasketNumberWindow.h"
#include "scripted_messages.h"
#include "ui/data_grid.h"
#include "typed_keys.h"
#include "window_test.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using testsupport::click;
using testsupport::control;
using Rows = std::vector<std::string>;

namespace {

class BasketNumberWindowTest : public BasketingTest {
protected:
    TBasketNumberWindow& showWindow()
    {
        m_window = std::make_unique<TBasketNumberWindow>();
        m_window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
        return *m_window;
    }
    void TearDown() override
    {
        // The window goes before the base fixture tears down, so it is gone by the time the base
        // class cleans up.
        m_window.reset();
        BasketingTest::TearDown();
    }

    ui::DataGrid& grid(const char* name) { return *control<ui::DataGrid>(*m_window, name); }
    // Puts the grid on the row showing the number.
    void stand(const char* name, const QString& number)
    {
        ui::DataGrid& g = grid(name);
        for (int r = 0; r < g.rowsShown(); ++r)
            if (g.cellText(r, 0) == number) {
                g.setCurrentIndex(g.model()->index(r, 0));
                return;
            }
        // Reached only when no shown row matches; the test then fails but carries on with the grid
        // where it was.
        ADD_FAILURE() << "no basket " << number.toStdString();
    }
    // A number typed into a new row at the grid's foot and posted.
    void typeNew(const char* name, const QString& number)
    {
        ui::DataGrid& g = grid(name);
        // A new row that is already open is used as it is; otherwise Down on the last row opens
        // one. The open row counts in rowsShown(), so rowsShown() - 1 is its index.
        if (!g.newRowOpen()) {
            g.setCurrentIndex(g.model()->index(g.rowsShown() - 1, 0));
            testsupport::pressKey(*m_window, name, Qt::Key_Down);
        }
        ASSERT_TRUE(g.newRowOpen());
        g.model()->setData(g.model()->index(g.rowsShown() - 1, 0), number, Qt::EditRole);
    }
    // Keys typed into the cell's editor, left open.
    QLineEdit* typeInCell(const char* name, int row, const QString& keys)
    {
        ui::DataGrid& g = grid(name);
        const QModelIndex cell = g.model()->index(row, 0);
        // The grid opens the cell's editor as the cell becomes current; closed ones linger hidden.
        g.setCurrentIndex(cell);
        // Hidden editors from earlier cells are still children of the viewport, so only a visible
        // one is taken.
        const auto openEditor = [&g]() -> QLineEdit* {
            for (auto* e : g.viewport()->findChildren<QLineEdit*>())
                if (e->isVisible())
                    return e;
            return nullptr;
        };
        if (!openEditor())
            g.edit(cell);
        QLineEdit* editor = openEditor();
        EXPECT_NE(editor, nullptr);
        // EXPECT_NE does not stop the helper, so a missing editor has to be skipped here; callers
        // get the null back.
        if (editor) {
            editor->clear();
            // Key by key, so that the editor can refuse single characters; setText would bypass a
            // validator.
            QTest::keyClicks(editor, keys);
        }
        return editor;
    }

    testsupport::ScriptedMessages messages;
    std::unique_ptr<TBasketNumberWindow> m_window;
};

}

TEST_F(BasketNumberWindowTest, ClosingMarksTheBasketEachGridStandsOn)
{
    addBaskets("CockBasketNumber", {"2*", "5", "7"});
    showWindow();
    for (const char* number : {"1", "2", "3"})
        typeNew("DBGrid1", QLatin1String(number));
    // The rows the grids stand on at closing decide the marks: hen basket 3 and cock basket 5.
    stand("DBGrid1", "3");
    stand("DBGrid2", "5");
    click(*m_window, "BitBtn1");
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(baskets("HenBasketNumber"), (Rows{"1", "2", "3*"}));
    EXPECT_EQ(baskets("CockBasketNumber"), (Rows{"2*", "5*", "7"}));   // the older mark stays
    EXPECT_TRUE(messages.none());

    // The next hen goes into 3, the one after into 1; the next cock into 2.
    addBird("12", "100", "H");
    addBird("12", "101", "H");
    addBird("12", "200", "C");
    // Basket 3 is the last of the three hen baskets, so the hen after it goes round to 1. Cock
    // baskets 2 and 5 both carry a mark, and the cock gets 2, the lower one.
    EXPECT_EQ(accept("12", "100").message, "Basket Hen in Basket No 3");
    EXPECT_EQ(accept("12", "101").message, "Basket Hen in Basket No 1");
    EXPECT_EQ(accept("12", "200").message, "Basket Cock in Basket No 2");
}

TEST_F(BasketNumberWindowTest, AnEmptyTableGetsNoRowAndACellTakesFiguresOnly)
{
    addBaskets("CockBasketNumber", {"5"});
    showWindow();
    QLineEdit* editor = typeInCell("DBGrid2", 0, "1a2");
    ASSERT_NE(editor, nullptr);
    // The a is dropped and the figures around it stay, so 1a2 becomes 12.
    EXPECT_EQ(editor->text(), "12");
    // typeInCell leaves the editor open, so the number reaches the table only with this commit.
    grid("DBGrid2").commitOpenEdit();
    EXPECT_EQ(baskets("CockBasketNumber"), Rows{"12"});
    // A cell emptied keeps its number.
    typeInCell("DBGrid2", 0, "");
    grid("DBGrid2").commitOpenEdit();
    EXPECT_EQ(baskets("CockBasketNumber"), Rows{"12"});

    m_window->close();
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_EQ(rowCount("HenBasketNumber"), 0);
    // The only cock row is the one the grid stands on, so it gets the mark, while the hen table,
    // empty from the start, stays empty.
    EXPECT_EQ(baskets("CockBasketNumber"), Rows{"12*"});
}

TEST_F(BasketNumberWindowTest, ANumberTypedIntoAnEmptyGridIsKept)
{
    showWindow();
    m_window->activateWindow();
    // The keys below go to whichever widget has the focus, and there is none until the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    // The hen grid has the focus as the window shows; the cock grid is clicked first.
    ASSERT_EQ(QApplication::focusWidget(), &grid("DBGrid1"));
    testsupport::typeKeys("1");
    testsupport::pressFocusedKey(Qt::Key_Return);
    ui::DataGrid& cocks = grid("DBGrid2");
    QTest::mouseClick(cocks.viewport(), Qt::LeftButton, {}, cocks.visualRect(cocks.model()->index(0, 0)).center());
    testsupport::typeKeys("12");
    testsupport::pressFocusedKey(Qt::Key_Return);
    QApplication::processEvents();
    // No * on either number: the window is still open, and marks are set on closing.
    EXPECT_EQ(baskets("HenBasketNumber"), Rows{"1"});
    EXPECT_EQ(baskets("CockBasketNumber"), Rows{"12"});
    EXPECT_TRUE(messages.none());
}

TEST_F(BasketNumberWindowTest, ADuplicateBasketNumberKeepsTheWindowOpen)
{
    addBaskets("HenBasketNumber", {"1", "2"});
    addBaskets("CockBasketNumber", {"5"});
    showWindow();
    // Row 1 holds 2, so typing 1 there repeats row 0. The editor stays open, which leaves it to
    // the closing to find the duplicate.
    typeInCell("DBGrid1", 1, "1");
    click(*m_window, "BitBtn1");
    EXPECT_EQ(messages.texts(), Rows{"Hen Basket Number Duplicated"});
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_EQ(baskets("CockBasketNumber"), Rows{"5"});   // the rest of the closing skipped
    messages.clear();

    typeInCell("DBGrid1", 1, "4");
    m_window->close();
    EXPECT_FALSE(m_window->isVisible());
    EXPECT_TRUE(messages.none());
    // The grid still stands on row 1, so the corrected 4 takes the mark.
    EXPECT_EQ(baskets("HenBasketNumber"), (Rows{"1", "4*"}));
    EXPECT_EQ(baskets("CockBasketNumber"), Rows{"5*"});
}
