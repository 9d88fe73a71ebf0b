// A grid's columns as the user meets them in a shown grid: wide enough for what
// they hold up to the cap, a longer value elided and whole in its tooltip, and a
// change measured for the rows it names only, so a width the user set stays.
#include "scripted_messages.h"
#include "store/table.h"
#include "temp_folder.h"
#include "text_fit.h"
#include "typed_keys.h"
#include "ui/column_widths.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <functional>
#include <gtest/gtest.h>

namespace {

constexpr int nameColumn = 1;
const QString longName = QStringLiteral("Christiaan van der Merwe-Oosthuizen");   // the field's 35 characters

class GridColumnsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::TableDef def;
        def.fields = {{"MemNo", store::FieldType::String, 6}, {"MemberName", store::FieldType::String, 35}};
        store::IndexDef key;
        key.fields = "MemNo";
        key.primary = true;
        def.indexes = {key};
        members.setDatabase(folder.str());
        members.setTableName("Members");
        members.createTable(def);
        members.open();
        bindAnew();
        grid.resize(400, 200);
        grid.show();
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
    }

    // Two members on file, and the grid bound to them anew: its columns start at what they hold.
    void bindAnew()
    {
        members.emptyTable();
        for (const auto& [number, name] : {std::pair{"240011", "Jan Botha"}, {"240012", "Pretoria North Racing Club"}})
            addMember(number, name);
        grid.bind(&source, {{"MemNo", {}}, {"MemberName", {}}});
        grid.setEditable(true);
    }

    void addMember(const char* number, const QString& name)
    {
        members.append();
        members.setString("MemNo", number);
        members.setString("MemberName", name.toStdString());
        members.post();
    }

    // The cell's text replaced by typing, as a user does: the first key opens it.
    void typeInto(int row, int column, const QString& text)
    {
        grid.setCurrentIndex(grid.model()->index(row, column));
        testsupport::typeKeys(text);
        testsupport::pressFocusedKey(Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(grid.cellText(row, column), text);
    }

    // What the mouse resting on the cell shows: its tooltip, "" when none.
    QString tooltipOver(int row, int column)
    {
        const QPoint at = grid.visualRect(grid.model()->index(row, column)).center();
        QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
        // Qt hides a tooltip after a delay: one not shown for this cell is told by the event left unaccepted.
        const bool shown = QApplication::sendEvent(grid.viewport(), &help) && help.isAccepted();
        return shown && QToolTip::isVisible() ? QToolTip::text() : QString();
    }

    int widthFor(const QString& text) { return ui::columnWidthFor(grid, text); }

    testsupport::TempFolder folder;
    testsupport::ScriptedMessages messages;
    store::Table members;
    ui::DataSource source{members};
    ui::DataGrid grid;
};

}

TEST_F(GridColumnsTest, AValuePastTheCapShowsElidedAndWholeInItsTooltip)
{
    struct Case { const char* what; std::function<void()> write; int row; };
    const Case cases[] = {
        {"typed into a cell", [&] { typeInto(0, nameColumn, longName); }, 0},
        {"on file, read as the grid reloads",
         [&] {
             addMember("240013", longName);
             source.refresh();
         },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        bindAnew();
        c.write();
        ASSERT_EQ(grid.cellText(c.row, nameColumn), longName);
        EXPECT_EQ(grid.columnWidth(nameColumn), ui::cappedColumnWidth(grid));
        EXPECT_GT(widthFor(longName), grid.columnWidth(nameColumn));
        EXPECT_EQ(tooltipOver(c.row, nameColumn), longName);
        // A value shown whole needs no tooltip.
        EXPECT_EQ(tooltipOver(1 - c.row % 2, nameColumn), QString());
        EXPECT_EQ(testsupport::cutTexts(grid), std::vector<testsupport::TextCut>{});
    }
}

TEST_F(GridColumnsTest, AWrittenRowIsMeasuredAloneAndAReloadMeasuresEveryRow)
{
    const int widest = widthFor(QStringLiteral("Pretoria North Racing Club"));
    ASSERT_EQ(grid.columnWidth(nameColumn), widest);
    // The user narrows the column by its heading's edge.
    const int narrowed = widthFor(QStringLiteral("Jan Botha"));
    grid.horizontalHeader()->resizeSection(nameColumn, narrowed);

    // A row written no wider than the column leaves the width the user set, though
    // another row holds a wider value.
    typeInto(0, nameColumn, QStringLiteral("Jan Smit"));
    EXPECT_EQ(grid.columnWidth(nameColumn), narrowed);
    // A wider one widens it to itself, not to the widest row.
    typeInto(0, nameColumn, QStringLiteral("Jan van Niekerk"));
    EXPECT_EQ(grid.columnWidth(nameColumn), widthFor(QStringLiteral("Jan van Niekerk")));
    // The rows read whole are measured whole.
    source.refresh();
    EXPECT_EQ(grid.columnWidth(nameColumn), widest);
}
