// The smaller station and distance windows: co-ordinates changed, stations
// deleted, the break point, distances copied and typed by hand.
#include "station_windows_fixture.h"

#include "registers/TBreakPointForm.h"
#include "registers/TDeleteDisPointWindow.h"
#include "registers/TDisChangeWindow.h"
#include "registers/TDisCopyWindow.h"
#include "registers/TDisUpdateWindow.h"
#include "registers/TDistanceCalcWindow.h"
#include "registers/distance_copy.h"
#include "ui/data_grid.h"
#include "ui/lookup_list.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

using testsupport::click;
using testsupport::control;
using testsupport::type;
using Column = std::vector<std::string>;

namespace {

// Two members and two stations give four distance rows, ordered by member and then station. Member
// 1's are filled and member 2's are empty, so the Distance column starts as 150.2, 300.75, "", "".
class SmallStationWindowsTest : public StationWindowsTest {
protected:
    void SetUp() override
    {
        StationWindowsTest::SetUp();
        addMember("1", "Jan", "Smit");
        addMember("2", "Piet", "Botha");
        addStationAt("Colesburg", 30, 25);
        addStationAt("Karoo", 32, 22);
        addDistance("1", "Colesburg", "Jan Smit", "150.2");
        addDistance("1", "Karoo", "Jan Smit", "300.75");
        addDistance("2", "Colesburg", "Piet Botha");
        addDistance("2", "Karoo", "Piet Botha");
    }
    QString text(const QWidget& w, const char* edit) { return control<QLineEdit>(w, edit)->text(); }
    // Picks the entry with this text, as a user choosing it from the list.
    void pick(const QWidget& w, const char* list, const QString& entry)
    {
        auto* lookup = control<ui::LookupList>(w, list);
        const int at = lookup->findText(entry);
        ASSERT_GE(at, 0) << entry.toStdString();
        // Setting the index in code does not count as a user's choice, so `activated` is emitted
        // by hand afterwards. The index comes first so that a handler reading the list finds the
        // new entry.
        lookup->setCurrentIndex(at);
        emit lookup->activated(at);
    }
};

}

TEST_F(SmallStationWindowsTest, CoordinatesOfAStationAreShownAndChanged)
{
    auto& w = show<TDisChangeWindow>();
    EXPECT_EQ(gridColumn(w, "DBGrid1"), (QStringList{"Colesburg", "Karoo"}));
    clickRow(w, "DBGrid1", "Karoo");
    EXPECT_EQ(control<QLabel>(w, "Label1")->text(), "Changing Karoo");
    EXPECT_EQ(text(w, "Lat1Edit"), "32");
    EXPECT_EQ(text(w, "Long3Edit"), "0");

    // The letters are refused when the button is clicked, and the focus returns to the faulty
    // field so that it can be corrected in place.
    type(w, "Lat2Edit", "5x");
    click(w, "BitBtn1");
    EXPECT_EQ(messages.texts(), Column{"Only Figures allowed in this field"});
    EXPECT_EQ(QApplication::focusWidget(), control(w, "Lat2Edit"));
    type(w, "Lat2Edit", "15");
    type(w, "Long3Edit", "7.25");
    click(w, "BitBtn1");
    // Colesburg comes first and keeps its zeros: only the row that was clicked is written.
    EXPECT_EQ(column("DistPoint", "Lat2"), (Column{"0", "15"}));
    EXPECT_EQ(column("DistPoint", "Long3"), (Column{"0", "7.25"}));
    // Column 2 of the grid is Lat2, and it shows 15 without the window being opened again.
    EXPECT_EQ(gridColumn(w, "DBGrid1", 2), (QStringList{"0", "15"}));

    // Closing it brings the distance window up.
    click(w, "BitBtn2");
    EXPECT_TRUE(window<TDistanceCalcWindow>().isVisible());
}

TEST_F(SmallStationWindowsTest, AClickDeletesAStationNoRaceNames)
{
    // The race has no Flown value, yet naming the station is enough to block its delete.
    addRow("RaceMap1", {{"RaceName", "Colesburg Open"}, {"RaceType", "Normal Program Races"},
                        {"RacePoint", "Colesburg"}});
    auto& w = show<TDeleteDisPointWindow>();
    EXPECT_EQ(control<QLabel>(w, "Label1")->text(), "Click on Race Station to Delete");
    clickRow(w, "DBGrid1", "Colesburg");
    EXPECT_EQ(messages.texts(), Column{"This Race was already flown!  Race Station cannot be Deleted"});
    // One click deletes Karoo and both members' rows for it, leaving two Colesburg rows. The
    // message count stays at 1, so this click gave no message.
    clickRow(w, "DBGrid1", "Karoo");
    EXPECT_EQ(gridColumn(w, "DBGrid1"), QStringList{"Colesburg"});
    EXPECT_EQ(column("DistanceRecord", "RaceName"), (Column{"Colesburg", "Colesburg"}));
    EXPECT_EQ(messages.texts().size(), 1u);
}

TEST_F(SmallStationWindowsTest, TheBreakPointFormShowsZerosAndWritesOnOK)
{
    // Emptied first, so that the form has no row to read and must show zeros, and so that its save
    // has to add a row.
    store::Table(folder(), "BreakPoint").emptyTable();
    TBreakPointForm form;
    showAndWait(form);
    for (const char* edit : {"Lat1Edit", "Lat2Edit", "Lat3Edit", "Long1Edit", "Long2Edit", "Long3Edit"})
        EXPECT_EQ(text(form, edit), "0") << edit;
    EXPECT_EQ(QApplication::focusWidget(), control(form, "Lat1Edit"));
    type(form, "Lat1Edit", "30");
    // A field that is cleared falls back to "0", so latitude minutes stay a valid number.
    type(form, "Lat2Edit", "");
    EXPECT_EQ(text(form, "Lat2Edit"), "0");
    // 200 is over the longitude limit of 180. The refusal comes before any write, so the table
    // still has no row; with 24 the same button saves and closes the form.
    type(form, "Long1Edit", "200");
    click(form, "BitBtn1");
    EXPECT_EQ(messages.texts(), Column{"Longitude degrees must be from 0 to 180"});
    EXPECT_EQ(rowCount("BreakPoint"), 0);
    type(form, "Long1Edit", "24");
    click(form, "BitBtn1");
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(column("BreakPoint", "RaceName"), Column{""});
    EXPECT_EQ(column("BreakPoint", "Lat1"), Column{"30"});
    EXPECT_EQ(column("BreakPoint", "Long1"), Column{"24"});
}

TEST_F(SmallStationWindowsTest, PickingTheMemberToCopyToCopiesAtOnce)
{
    TDisCopyWindow copy;
    showAndWait(copy);
    EXPECT_EQ(copy.windowTitle(), "Copy distances from one member to another");
    // Choosing the target before the source only gives a message. Once the source is chosen, the
    // focus moves to the target list, and picking there copies without a further button.
    pick(copy, "DBLookupComboBox2", "Piet Botha");
    EXPECT_EQ(messages.texts(), Column{"First select the Member to copy FROM!"});
    pick(copy, "DBLookupComboBox1", "Jan Smit");
    EXPECT_EQ(QApplication::focusWidget(), control(copy, "DBLookupComboBox2"));
    pick(copy, "DBLookupComboBox2", "Piet Botha");
    EXPECT_EQ(control<QLabel>(copy, "Label3")->text(), "Distances Copied");
    // Member 2's two empty distances now repeat member 1's, in the same station order.
    EXPECT_EQ(column("DistanceRecord", "Distance"), (Column{"150.2", "300.75", "150.2", "300.75"}));
    // A new source clears "Distances Copied", so the label does not speak for a pair that has not
    // been copied.
    pick(copy, "DBLookupComboBox1", "Piet Botha");
    EXPECT_EQ(control<QLabel>(copy, "Label3")->text(), "");
    // The same member on both sides copies nothing, and says so.
    messages.clear();
    pick(copy, "DBLookupComboBox2", "Piet Botha");
    EXPECT_EQ(messages.texts(), Column{registers::nothingCopiedText});
    EXPECT_EQ(control<QLabel>(copy, "Label3")->text(), "");
}

TEST_F(SmallStationWindowsTest, ADistanceIsTypedOnTheRowClicked)
{
    auto& w = show<TDisUpdateWindow>();
    EXPECT_TRUE(control(w, "GridPanel")->isVisible());
    EXPECT_FALSE(control(w, "EditPanel")->isVisible());
    pick(w, "DBLookupComboBox1", "Piet Botha");
    // Picking Piet Botha moves the grid to index 2, because Jan Smit's two rows stand at 0 and 1.
    EXPECT_EQ(control<ui::DataGrid>(w, "DBGrid1")->currentIndex().row(), 2);   // the member's first row
    // Column 1 is the station. The first row showing Karoo belongs to Jan Smit, so the labels name
    // him although Piet Botha was picked: the row clicked decides which distance is edited.
    clickRow(w, "DBGrid1", "Karoo", 1);
    ASSERT_TRUE(control(w, "EditPanel")->isVisible());
    EXPECT_FALSE(control(w, "GridPanel")->isVisible());
    EXPECT_EQ(control<QLabel>(w, "Label4")->text(), "Jan Smit");
    EXPECT_EQ(control<QLabel>(w, "Label5")->text(), "Karoo");
    EXPECT_EQ(text(w, "DBEdit1"), "300.75");
    EXPECT_EQ(QApplication::focusWidget(), control(w, "DBEdit1"));

    // The message comes as soon as the text is entered, before the button is clicked. The click
    // then leaves the edit panel open, since the value is still not a number.
    type(w, "DBEdit1", "abc");
    EXPECT_EQ(messages.texts().size(), 1u);   // the store's own message
    click(w, "BitBtn1");
    EXPECT_TRUE(control(w, "EditPanel")->isVisible());
    // A decimal comma is refused as clearly on any desktop language.
    messages.clear();
    type(w, "DBEdit1", "301,5");
    ASSERT_EQ(messages.texts().size(), 1u);
    // `rfind` with position 0 returns 0 only when the message begins with this text; what follows
    // it is left open.
    EXPECT_EQ(messages.texts()[0].rfind("'301,5' is not a valid floating point value.", 0), 0u) << messages.texts()[0];
    click(w, "BitBtn1");
    EXPECT_TRUE(control(w, "EditPanel")->isVisible());
    messages.clear();
    type(w, "DBEdit1", "567.429");
    click(w, "BitBtn1");
    EXPECT_TRUE(control(w, "GridPanel")->isVisible());
    // Only the clicked row changes, and 567.429 keeps its three decimals. Member 2's rows are
    // still empty.
    EXPECT_EQ(column("DistanceRecord", "Distance"), (Column{"150.2", "567.429", "", ""}));
    EXPECT_TRUE(messages.none());
}
