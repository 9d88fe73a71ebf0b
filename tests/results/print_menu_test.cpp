// The printing menu on the user's path: its showing (the distance sheet made for
// the stations there now, the league and the windows not built yet waiting, the
// offset back to 0) and "Distances per Club" with its eight stations to a report.
#include "print_menu_fixture.h"

#include "league/TRedevClubWindow.h"
#include "previewed.h"
#include "report/rendered.h"
#include "results/TPrintWindow.h"
#include "store/table.h"
#include "ui/panel_stack.h"
#include "ui/shared_values.h"
#include "window_test.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

using testsupport::click;
using testsupport::type;
using Texts = std::vector<std::string>;

namespace {

bool enabled(const QWidget& window, const char* name) { return testsupport::control(window, name)->isEnabled(); }

}

// Each case opens the organisation anew, shows the menu, checks the sheet and the buttons, then
// closes and shows the menu again to see what a showing resets.
TEST_F(PrintMenuTest, ShowingMakesTheSheetAndSetsTheButtonsByLevelAndBuiltWindows)
{
    struct Case {
        race::Level level;
        int stations;
        std::vector<const char*> built;   // windows of other menus present
        bool league;
    };
    const Case cases[] = {
        {race::Level::Club, 0, {}, true},
        {race::Level::Division, 9, {"TQRListForm", "TCUYearWindow"}, false},
        {race::Level::Club, 9, {"TMemberPrintWindow", "TBRegisterPrint", "TSRegisterWindow"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(race::levelCode(c.level)) + ", " + std::to_string(c.stations) + " stations");
        openAt(c.level, c.built);
        // The stations are added after openAt has made the windows, so a sheet with the right
        // columns proves that it is made at the showing and not at the window's construction.
        for (int k = 1; k <= c.stations; ++k)
            station("Station " + std::to_string(k));
        // Compares as std::string, because comparing two const char* would compare addresses and
        // not text.
        const auto isBuilt = [&](const char* name) {
            return std::find_if(c.built.begin(), c.built.end(), [&](const char* b) { return std::string(b) == name; })
                   != c.built.end();
        };

        TPrintWindow& w = showMenu();
        store::Table sheet(folder(), "DistanceTemp");
        sheet.open();
        // Four fixed fields and one for each station: 4 with no stations, 13 with nine.
        EXPECT_EQ(sheet.definition().fields.size(), 4u + c.stations);
        sheet.close();
        EXPECT_EQ(enabled(w, "BitBtn9"), c.league);
        // Only the first element spells out std::pair; it fixes the element type that the bare
        // braces after it convert to.
        for (const auto& [button, window] : {std::pair{"BitBtn2", "TQRListForm"}, {"BitBtn3", "TMemberPrintWindow"},
                                             {"BirdRBitBtn", "TBRegisterPrint"}, {"SBirdBitBtn", "TSRegisterWindow"},
                                             {"BitBtn5", "TCUYearWindow"}}) {
            EXPECT_EQ(enabled(w, button), isBuilt(window)) << button;
            if (isBuilt(window)) {
                // Emptied before each click, so the exact comparison below sees this button's
                // window alone.
                m_shown.clear();
                click(w, button);
                EXPECT_EQ(m_shown, Texts{window}) << button;
            }
        }
        // The league viewer is the real window and writes nothing to m_shown, so its visibility is
        // asked of the registry.
        if (c.league) {
            click(w, "BitBtn9");
            EXPECT_TRUE(m_registry->get<TRedevClubWindow>()->isVisible());
        }

        // The offset goes back to 0 at each showing; the places typed stay.
        click(w, "BitBtn7");
        click(w, "BitBtn4");
        EXPECT_EQ(w.PanelPlace->front(), w.Panel3);
        type(w, "Edit1", "6");
        type(w, "Edit2", "25");
        // Closing first matters: only a hidden window gets a new show event. That showing turns 25
        // into 0 and brings Panel1 back to the front, while the 6 stays.
        w.close();
        w.show();
        EXPECT_EQ(w.Edit2->text(), "0");
        EXPECT_EQ(w.Edit1->text(), "6");
        EXPECT_EQ(w.PanelPlace->front(), w.Panel1);
        EXPECT_TRUE(m_messages.none());
        // Ends this case's windows before the next openAt; `w` must not be used after it.
        TearDown();
    }
}

namespace {

// Adds the stations, members and distances that the "Distances per Club" lists are made of.
class DistanceLists : public PrintMenuTest {
protected:
    // `stations` stations, members 9 and 10 of the club, 11 of another; member 9 has
    // a distance to every station but the last.
    void club(int stations)
    {
        // Emptied first so that a repeated call leaves exactly `stations` stations, with no rows
        // of an earlier case among them.
        for (const char* table : {"DistPoint", "MembersList1", "DistanceRecord"})
            store::Table(folder(), table).emptyTable();
        // Counting from 101 keeps the numbers at three digits, so text order is also number order:
        // Point102 comes before Point110, whereas Point2 would come after Point10.
        for (int k = 1; k <= stations; ++k)
            station("Point" + std::to_string(100 + k));
        member("9", "Kestrels");
        member("10", "Kestrels");
        member("11", "Hawks");
        // Stops one short, which leaves the last station without a distance. Station 1 gets
        // 101.1234, printed as 101.123.
        for (int k = 1; k < stations; ++k)
            addRow("DistanceRecord", {{"MemNo", "9"}, {"RaceName", "Point" + std::to_string(100 + k)},
                                      {"Distance", 100.0 + k + 0.1234}});
    }
    const std::vector<report::RenderedReport>& printed() { return testsupport::previewed().reports(); }
};

}

TEST_F(DistanceLists, EightStationsToAReportAsManyReportsAsNeeded)
{
    struct Case {
        int stations;
        std::size_t reports;
    };
    // Eight stations fit a report, rounded up: 9 need a second one, and 60 are seven full reports
    // and one of four.
    const Case cases[] = {{8, 1}, {9, 2}, {60, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stations) + " stations");
        openAt(race::Level::Club);
        club(c.stations);
        testsupport::previewed().clear();
        testsupport::ModalScript noPicker;   // the club is the organisation itself: nothing asked
        click(showMenu(), "BitBtn1");

        ASSERT_EQ(printed().size(), c.reports);
        const report::RenderedReport& first = printed().front();
        EXPECT_EQ(first.texts("TitleLabel"), QStringList{"Distances for Kestrels"});
        // Member numbers sort as text, so "10" stands before "9". In the distance columns the
        // first cell is therefore member 10, who has no distances, and the second is member 9.
        EXPECT_EQ(first.texts("MemNoText"), (QStringList{"10", "9"}));   // the other club left out
        EXPECT_EQ(first.texts("LatitudeText"), (QStringList{"26.8.3.5", "26.8.3.5"}));
        EXPECT_EQ(first.texts("Station1Name"), QStringList{"Point10"});    // cut to seven
        EXPECT_EQ(first.texts("Station1Latitude"), QStringList{"28.44.0.5"});
        EXPECT_EQ(first.texts("Station1Text"), (QStringList{"", "101.123"}));
        const report::RenderedReport& last = printed().back();
        // Only the first report carries the title; the ones that follow leave it blank.
        if (c.reports > 1) {
            EXPECT_EQ(last.texts("TitleLabel"), QStringList{""});
        }
        // Column of the last station on the last report: 8 - 0 = 8, 9 - 8 = 1 and 60 - 56 = 4.
        const int lastStation = c.stations - static_cast<int>(c.reports - 1) * 8;
        // The last station of all has no distance row: an empty cell.
        EXPECT_EQ(last.texts("Station" + std::to_string(lastStation) + "Text"), (QStringList{"", ""}));
        if (lastStation < 8) {
            EXPECT_EQ(last.texts("Station" + std::to_string(lastStation + 1) + "Name"), QStringList{""});
        }
        // Seven reports of eight and column 4 make station 60, named Point160 and cut to seven
        // characters.
        if (c.reports == 8) {
            EXPECT_EQ(last.texts("Station4Name"), QStringList{"Point16"});   // station 60
        }
        TearDown();
    }
}

TEST_F(DistanceLists, TheSheetIsMadeAtThePrintForTheStationsThereThen)
{
    openAt(race::Level::Club);
    // With one station the distance loop writes nothing, so the 77.0 added below is the only
    // distance there is.
    club(1);
    TPrintWindow& w = showMenu();
    // Added while the menu is open, and one named as another but for case.
    station("POINT101");
    addRow("DistanceRecord", {{"MemNo", "9"}, {"RaceName", "POINT101"}, {"Distance", 77.0}});
    click(w, "BitBtn1");
    ASSERT_EQ(printed().size(), 1u);
    const report::RenderedReport& list = printed().front();
    // Each name has its own column, in whichever order the two names sort.
    const bool upperFirst = list.texts("Station1Name") == QStringList{"POINT10"};
    // The cut names still differ in case, which is enough to tell which column belongs to which
    // station.
    const std::string upper = upperFirst ? "Station1" : "Station2", lower = upperFirst ? "Station2" : "Station1";
    EXPECT_EQ(list.texts(upper + "Name"), QStringList{"POINT10"});
    EXPECT_EQ(list.texts(upper + "Text"), (QStringList{"", "77.000"}));
    EXPECT_EQ(list.texts(lower + "Name"), QStringList{"Point10"});
    // Stays empty although POINT101 has a distance: the lookup must not match names that differ
    // only in case.
    EXPECT_EQ(list.texts(lower + "Text"), (QStringList{"", ""}));
    EXPECT_TRUE(m_messages.none());
}

// At Division level the member picker opens as a modal dialog, so each click needs a script
// waiting to answer it.
TEST_F(DistanceLists, AboveClubLevelThePickedClubPrintsAndNoPickPrintsNothing)
{
    openAt(race::Level::Division);
    addRow("Clubs", {{"OrgName", "Kestrels"}});
    addRow("Clubs", {{"OrgName", "Hawks"}});
    club(2);
    TPrintWindow& w = showMenu();
    {
        // Created before the click, since the click does not return until the dialog is closed;
        // the block ends this script before the next one starts.
        testsupport::ModalScript picks;
        picks.then([](QDialog& d) { testsupport::clickGridRow(d, "DBGrid1", "Hawks"); });
        click(w, "BitBtn1");
    }
    ASSERT_EQ(printed().size(), 1u);
    // Member 11 is the only one of Hawks; 9 and 10 belong to Kestrels.
    EXPECT_EQ(printed().front().texts("MemNoText"), QStringList{"11"});
    EXPECT_EQ(printed().front().texts("TitleLabel"), QStringList{"Distances for Hawks"});

    // Reports pile up from print to print, so without this the first list would hide whether the
    // rejected pick printed anything.
    testsupport::previewed().clear();
    {
        testsupport::ModalScript picks;
        picks.then([](QDialog& d) { d.reject(); });
        click(w, "BitBtn1");
    }
    EXPECT_TRUE(printed().empty());
    EXPECT_TRUE(m_messages.none());
}
