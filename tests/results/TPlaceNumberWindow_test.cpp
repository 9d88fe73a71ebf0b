// The variable places window: a scheme's places seeded once from the organisation's
// and written back by its Apply, the organisation's places kept by their grid, and
// the flags each way of leaving raises or not.
#include "print_menu_fixture.h"

#include "results/TPlaceNumberWindow.h"
#include "results/TPrintWindow.h"
#include "ui/data_grid.h"
#include "ui/flag_label.h"
#include "ui/variable_places.h"
#include "window_test.h"

#include "typed_keys.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using testsupport::click;
using Texts = std::vector<std::string>;

namespace {

// Works on three races with 5, 10 and 20 places and three registered schemes, two of them for
// selected members. Tests address grid rows by number: 0 is Aliwal, 1 Kimberley, 2 Upington.
class PlacesWindow : public PrintMenuTest {
protected:
    void SetUp() override
    {
        PrintMenuTest::SetUp();
        openAt(race::Level::Club);
        // The first entry spells out std::pair to fix the element type; the braced ones after it
        // are converted to it.
        for (const auto& [race, places] : {std::pair{"Aliwal", 5}, {"Kimberley", 10}, {"Upington", 20}})
            addRow("RacePlaces", {{"RaceName", race}, {"Places", places}});
        addRow("SchemeRegister", {{"SchemeName", "Derby Own"}, {"Member", "SelectS"}});
        addRow("SchemeRegister", {{"SchemeName", "Average"}, {"Member", "All"}});
        addRow("SchemeRegister", {{"SchemeName", "Young Bird Own"}, {"Member", "SelectS"}});
    }
    // The window belongs to the registry. Tests keep the reference and go on using it after
    // closing the window and showing it again.
    TPlaceNumberWindow& showWindow()
    {
        auto& w = *m_registry->get<TPlaceNumberWindow>();
        w.show();
        return w;
    }
    // Keys typed into the places cell of a row, the editor left open.
    static void typeInCell(ui::DataGrid& grid, int row, const QString& keys)
    {
        const QModelIndex cell = grid.model()->index(row, 1);
        grid.setCurrentIndex(cell);
        grid.edit(cell);
        // Qt deletes a closed editor later, so one from an earlier cell may still be among the
        // children; only the visible one takes the keys.
        for (auto* editor : grid.viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible()) {
                // Selecting first makes the keys replace the old value: 12 typed over 10 gives 12,
                // not 1012.
                editor->selectAll();
                QTest::keyClicks(editor, keys);
                return;
            }
        ADD_FAILURE() << "no editor open";
    }
    Texts schemePlaces() const { return column("SchemeRacePlaces", "Places"); }
    // The print menu shows "Var" in this label once variable places have been applied.
    bool printMenuFlagged() { return menu().Label6->value() == "Var"; }
};

}

TEST_F(PlacesWindow, ASchemesPlacesSeededOnceAndWrittenBackByItsApply)
{
    TPlaceNumberWindow& w = showWindow();
    EXPECT_EQ(w.ComboBox1->count(), 2);   // the selected-member schemes only
    EXPECT_EQ(w.ComboBox1->itemText(0), "Derby Own");
    testsupport::pickEntry(w, "ComboBox1", "Derby Own");
    ASSERT_EQ(w.DBGrid2->rowsShown(), 3);
    EXPECT_EQ(w.DBGrid2->cellText(0, 0), "Aliwal");
    // Seeding brings over the race names but leaves the places blank.
    EXPECT_EQ(w.DBGrid2->cellText(0, 1), "");
    // Types 3, 4 and 5. Moving to the next row ends the edit before it, but the last cell is still
    // being edited when Apply is clicked, so Apply has to take that value too.
    for (int row = 0; row < 3; ++row)
        typeInCell(*w.DBGrid2, row, QString::number(row + 3));
    click(w, "BitBtn2");

    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(schemePlaces(), (Texts{"3", "4", "5"}));
    // Round brackets make this three copies of the name, one for each race.
    EXPECT_EQ(column("SchemeRacePlaces", "SchemeName"), Texts(3, "Derby Own"));
    EXPECT_TRUE(printMenuFlagged());
    EXPECT_TRUE(ui::variablePlacesFlags().racePlaces);
    // Applying a scheme raises both flags; applying the organisation's own places raises only
    // racePlaces, as the next test shows.
    EXPECT_TRUE(ui::variablePlacesFlags().schemeRacePlaces);

    // Picked again: its rows as written, no second seeding.
    addRow("RacePlaces", {{"RaceName", "Zeerust"}, {"Places", 1}});
    showWindow();
    testsupport::pickEntry(w, "ComboBox1", "Derby Own");
    EXPECT_EQ(w.DBGrid2->rowsShown(), 3);
    EXPECT_EQ(w.DBGrid2->cellText(2, 1), "5");
    w.close();
    EXPECT_TRUE(m_messages.none());
}

TEST_F(PlacesWindow, TheRacePlacesApplyAndTheCloseBox)
{
    struct Case {
        const char* what;
        bool apply;
    };
    // The order matters because both cases share one fixture. The close box must be seen to leave
    // the flags down before Apply raises them, and Apply then replaces the 7 that the first case
    // stored.
    const Case cases[] = {{"close box", false}, {"apply", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TPlaceNumberWindow& w = showWindow();
        typeInCell(*w.DBGrid1, 1, c.apply ? "12" : "7");   // still being edited as the window goes
        if (c.apply)
            click(w, "BitBtn1");
        else
            w.reject();
        EXPECT_FALSE(w.isVisible());
        // The typed value is stored either way; the two ways of leaving differ only in the flags.
        EXPECT_EQ(column("RacePlaces", "Places"), (Texts{"5", c.apply ? "12" : "7", "20"}));
        EXPECT_EQ(printMenuFlagged(), c.apply);
        EXPECT_EQ(ui::variablePlacesFlags().racePlaces, c.apply);
        EXPECT_FALSE(ui::variablePlacesFlags().schemeRacePlaces);
        EXPECT_TRUE(schemePlaces().empty());
    }
}

// The two added names differ only in their last letter. Showing and closing the window, with no
// scheme picked, must give one message that names both.
TEST_F(PlacesWindow, SchemesSharingTheirPlacesAreNamed)
{
    addRow("SchemeRegister", {{"SchemeName", "Young Bird Own Series A"}, {"Member", "SelectS"}});
    addRow("SchemeRegister", {{"SchemeName", "Young Bird Own Series AB"}, {"Member", "SelectS"}});
    showWindow().close();
    ASSERT_EQ(m_messages.texts().size(), 1u) << m_messages.texts().front();
    EXPECT_NE(m_messages.texts().front().find("\"Young Bird Own Series A\" and \"Young Bird Own Series AB\""),
              std::string::npos) << m_messages.texts().front();
}

TEST_F(PlacesWindow, TheFirstRowTypedIntoTheEmptySchemeGridIsKept)
{
    TPlaceNumberWindow& w = showWindow();   // no scheme picked yet: its grid is empty
    ASSERT_TRUE(column("RacePlacesTemp", "RaceName").empty());
    w.activateWindow();
    // Keyboard focus takes effect only in an active window, and typeRow is given no widget, so its
    // keys depend on the focus set next.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.DBGrid2->setFocus();
    testsupport::typeRow({"Zeerust", "7"});
    // Lets events still queued from the typing run before the window closes.
    QApplication::processEvents();
    w.close();
    // No Apply was clicked, so closing alone must keep the row.
    EXPECT_EQ(column("RacePlacesTemp", "RaceName"), Texts{"Zeerust"});
    EXPECT_EQ(column("RacePlacesTemp", "Places"), Texts{"7"});
    EXPECT_TRUE(m_messages.none());
}
