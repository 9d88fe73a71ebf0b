// The distance window: the formula choice before each run and kept for the run,
// the runs' message, the purge at its showing, and stepping aside while a helper
// window is open.
#include "station_windows_fixture.h"

#include "registers/TDistanceCalcWindow.h"
#include "registers/TDisUpdateWindow.h"
#include "ui/button_label.h"
#include "ui/shared_values.h"

#include <QDialog>
#include <QPushButton>

using testsupport::click;
using testsupport::control;
using Column = std::vector<std::string>;

namespace {

// Seeds one member, one station and the distance row that joins them, so a run has a single result
// to write and distance() can read the first row of the table. The positions here are whole
// degrees and minutes without a sign.
class DistanceWindowTest : public StationWindowsTest {
protected:
    void SetUp() override
    {
        StationWindowsTest::SetUp();
        addRow("MembersList1", {{"MemNo", "1"}, {"MemberName", "Jan Smit"}, {"Latitude1", "25"},
                                {"Latitude2", "30"}, {"Longitude1", "28"}, {"Longitude2", "12"}});
        addRow("DistPoint", {{"RaceName", "Cape Town"}, {"Lat1", "33"}, {"Lat2", "54"}, {"Long1", "18"},
                             {"Long2", "24"}});
        addDistance("1", "Cape Town", "Jan Smit");
    }
    // The formula window: the label clicked, or closed without a click.
    void choose(const char* label)
    {
        // Queued before the click that opens the window, because a modal window does not hand
        // control back until it has closed. A null label clicks nothing, which stands for a user
        // who leaves without choosing.
        modals.then([label](QDialog& d) {
            EXPECT_EQ(d.objectName(), "ChooseFormulaWindow");
            EXPECT_EQ(d.windowTitle(), "Choose which Formula to use for Distance Calculation");
            if (label)
                click(d, label);
        });
    }
    std::string distance() const { return column("DistanceRecord", "Distance").front(); }
};

}

TEST_F(DistanceWindowTest, TheFormulaChosenLastServesEveryRunAfterIt)
{
    auto& w = show<TDistanceCalcWindow>();
    struct Step { const char* what; const char* label; const char* formula; const char* want; };
    const Step steps[] = {
        {"closed before any choice: WGS84", nullptr, "", "1327.677"},
        {"Clarke clicked", "ClarkeLabel", "Clarke", "1329.062"},
        {"closed without a click: still Clarke", nullptr, "Clarke", "1329.062"},
        {"WGS84 clicked", "WGS84Label", "WGS84", "1327.677"},
    };
    // The steps share one window and one stored formula, so their order matters: step three can
    // expect 1329.062 because step two clicked Clarke. In step one the formula stays empty and the
    // result is still the WGS84 figure.
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        choose(s.label);
        click(w, "BitBtn6");
        EXPECT_EQ(ui::shared().distanceFormula, s.formula);
        EXPECT_EQ(distance(), s.want);
    }
    EXPECT_TRUE(messages.none());
}

TEST_F(DistanceWindowTest, TheUnitIsReadAtEachShowing)
{
    // Shown before FixList is edited, so the first run still works with the unit from before the
    // edit.
    auto& w = show<TDistanceCalcWindow>();
    store::Table fixed(folder(), "FixList");
    fixed.open();
    fixed.first();
    fixed.edit();
    fixed.setString("Measure", "Miles");
    fixed.post();
    choose(nullptr);
    click(w, "BitBtn6");
    EXPECT_EQ(distance(), "1327.677");   // read when the window came up

    w.close();
    show<TDistanceCalcWindow>();
    choose(nullptr);
    click(w, "BitBtn6");
    EXPECT_EQ(distance(), "838.255");
}

TEST_F(DistanceWindowTest, BreakPointRunAndItsMessageAfterTheRun)
{
    // The break point gets the same position as Cape Town, 33 54 by 18 24, so its distance to that
    // station has to be 0.
    store::Table breakPoint(folder(), "BreakPoint");
    breakPoint.open();
    breakPoint.first();
    breakPoint.edit();
    breakPoint.setInteger("Lat1", 33);
    breakPoint.setInteger("Lat2", 54);
    breakPoint.setInteger("Long1", 18);
    breakPoint.setInteger("Long2", 24);
    breakPoint.post();
    breakPoint.close();
    // A station typed with a minus sign, nearly opposite the break point.
    addRow("DistPoint", {{"RaceName", "Antipode"}, {"Lat1", "-33"}, {"Lat2", "-54"}, {"Long1", "-161"}, {"Long2", "-36"}});

    auto& w = show<TDistanceCalcWindow>();
    choose("WGS84Label");
    click(w, "BitBtn7");
    // Antipode comes back first although it was added second. It gets no distance, hence the empty
    // string, and is the station named in the message; Cape Town still gets its 0.
    EXPECT_EQ(column("DistPoint", "BreakDistance"), (Column{"", "0"}));
    EXPECT_EQ(distance(), "1327.677");   // the break point at the station: the loft's own distance
    ASSERT_EQ(messages.texts().size(), 1u);
    EXPECT_NE(messages.texts().front().find("Break Point to Antipode"), std::string::npos);
}

TEST_F(DistanceWindowTest, ShowingPurgesRowsWithoutANameAndHelpersPutItAside)
{
    // Three incomplete rows: a distance without a station, a distance without a member and a
    // station without a name. The showing alone has to remove them, since nothing is clicked
    // before the columns are read.
    addDistance("1", "", "Jan Smit");
    addDistance("2", "Cape Town", "");
    addRow("DistPoint", {{"Lat1", "30"}});
    auto& w = show<TDistanceCalcWindow>();
    EXPECT_EQ(column("DistanceRecord", "RaceName"), Column{"Cape Town"});
    EXPECT_EQ(column("DistPoint", "RaceName"), Column{"Cape Town"});

    // The copy and the break point are modal: the window is away while they are up.
    for (const char* button : {"BitBtn3", "BitBtn4"}) {
        SCOPED_TRACE(button);
        bool awayMeanwhile = false;
        modals.then([&](QDialog& d) {
            awayMeanwhile = !w.isVisible();
            d.close();
        });
        click(w, button);
        EXPECT_TRUE(awayMeanwhile);
        EXPECT_TRUE(w.isVisible());
    }

    // The manual window is not modal: click returns with it still open, and its own button has to
    // bring the distance window back.
    click(w, "BitBtn2");
    auto& manual = window<TDisUpdateWindow>();
    EXPECT_TRUE(manual.isVisible());
    EXPECT_FALSE(w.isVisible());
    click(manual, "BitBtn2");
    EXPECT_TRUE(w.isVisible());

    click(w, "BitBtn1");
    EXPECT_FALSE(w.isVisible());
}
