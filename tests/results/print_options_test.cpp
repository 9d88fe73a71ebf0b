// The print options driven through the picker's pick: the preparation of the
// race, the mode labels, the checks before anything is stored, and the windows a
// print shows in their order.
#include "results_fixture.h"

#include "results/TRaceNomSelectWindow.h"
#include "results/print_dispatch.h"
#include "results/progressive_payouts.h"
#include "results/race_preparation.h"
#include "store/table.h"
#include "store/text_format.h"
#include "ui/button_label.h"
#include "ui/data_grid.h"
#include "ui/panel_stack.h"
#include "ui/shared_values.h"
#include "window_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using testsupport::click;
using testsupport::control;
using testsupport::type;

namespace {

// The mode labels show their state by text colour, which the window keeps in the palette's
// WindowText role.
QColor colourOf(const QWidget& label) { return label.palette().color(QPalette::WindowText); }

}

// Starts each test with a settled club-level race of three birds, A, B and C, from fastest to
// slowest, and a RacePlaces row whose places are still empty.
class PrintOptions : public ResultsTest {
protected:
    void SetUp() override
    {
        openAt(race::Level::Club);
        // The two Kestrels birds carry different totals, 5 and 50 against 6 and 60; the options
        // are expected to show 6 and 60, which are also the race's own totals passed last.
        addSettledRace("Race",
                       {{"1", "A", 1500, "Kestrels", 5, 50, 350},
                        {"2", "B", 1400, "Falcons", 9, 90},
                        {"1", "C", 1300, "Kestrels", 6, 60}},
                       6, 60);
        addRow("RacePlaces", {{"RaceName", "Race"}});
    }
    std::vector<std::string> raceColumn(const std::string& field)
    {
        // Read through the VelRace index, which gives the fastest bird first, so expected values
        // line up with A, B, C.
        return column("Race", field, "VelRace");
    }
};

TEST_F(PrintOptions, ShowingPreparesTheRaceForTheClubItself)
{
    addRow("Race", {{"MemNo", "4"}, {"Letters", ""}, {"Year", "2026"}, {"RingNo", "X"}, {"MemberName", "M"},
                    {"ClubName", "Kestrels"}, {"Velocity", 1600.0}});   // no ring letters: goes for good
    // Its velocity of 1000000 puts this row ahead of every real bird, yet it must get no position,
    // so that A is still numbered 1.
    addRow("Race", {{"MemNo", "3"}, {"Letters", "NoRing"}, {"Year", "No"}, {"RingNo", "NoRing"},
                    {"MemberName", "Member 3"}, {"ClubName", "Kestrels"}, {"Velocity", 1000000.0}});
    // A mode left over from an earlier print; the showing has to set it back to None.
    ui::shared().nominationPrintMode = race::PrintMode::By;

    pick("Race");
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{});   // the club's own 6 and 60 match
    EXPECT_EQ(options().DBGrid1->rowsShown(), 1);                // the other club is not ours
    EXPECT_EQ(options().DBGrid1->cellText(0, 0), "Kestrels");
    EXPECT_EQ(options().MemLabel->text(), "6");
    EXPECT_EQ(options().BirdLabel->text(), "60");
    EXPECT_EQ(raceColumn("RingNo"), (std::vector<std::string>{"NoRing", "A", "B", "C"}));
    EXPECT_EQ(raceColumn("SpesPosition"), (std::vector<std::string>{"", "1", "2", "3"}));
    // At club level B is numbered among the others although its row names another club, so both
    // position columns read 1, 2, 3.
    EXPECT_EQ(raceColumn("ClubPosition"), (std::vector<std::string>{"", "1", "2", "3"}));
    EXPECT_EQ(ui::shared().nominationPrintMode, race::PrintMode::None);
    EXPECT_EQ(options().OptionPlace->front(), options().OptionPanels);
    EXPECT_EQ(options().TotalsPlace->front(), options().Panel5);
    EXPECT_TRUE(options().RadioButton2->isChecked());
}

// The programme is set to 7 members and 70 pigeons while the race counts 6 and 60, so both
// messages come.
TEST_F(PrintOptions, CountsThatDifferFromTheProgrammeAreToldOnly)
{
    store::Table programme(folder(), "RaceMap1");
    programme.open();
    ASSERT_TRUE(programme.findKey({"Race"}));
    programme.edit();
    programme.setInteger("Members", 7);
    programme.setInteger("Pigeons", 70);
    programme.post();
    programme.close();

    pick("Race");
    EXPECT_EQ(m_messages.texts(),
              (std::vector<std::string>{results::membersDifferMessage, results::pigeonsDifferMessage}));
    // Still 70: the difference is reported, but the programme is not corrected.
    EXPECT_EQ(column("RaceMap1", "Pigeons"), std::vector<std::string>{"70"});
}

// Colour and mode are separate: a click flips the colour each time but always sets the label's
// mode, so a second click looks switched off while the mode stays.
TEST_F(PrintOptions, ModeLabelsToggleTheirColourAndKeepTheirMode)
{
    pick("Race");
    const QColor maroon(128, 0, 0);
    EXPECT_EQ(colourOf(*options().NomWith), maroon);
    click(options(), "NomWith");
    EXPECT_EQ(colourOf(*options().NomWith), QColor(Qt::blue));
    click(options(), "NomWith");
    EXPECT_EQ(colourOf(*options().NomWith), maroon);
    EXPECT_EQ(ui::shared().nominationPrintMode, race::PrintMode::By);

    // The click on the note changes the colour of NomSep, not of a label of its own.
    click(options(), "Label18");   // the prize money note counts as the nominations' separate page
    EXPECT_EQ(ui::shared().nominationPrintMode, race::PrintMode::Apart);
    EXPECT_EQ(colourOf(*options().NomSep), QColor(Qt::blue));
    click(options(), "NorSep");
    EXPECT_EQ(ui::shared().normalPoolPrintMode, race::PrintMode::Apart);
    // Closing puts the labels back to maroon, so the next showing starts with none marked.
    options().close();
    EXPECT_EQ(colourOf(*options().NomSep), maroon);
    EXPECT_EQ(colourOf(*options().NorSep), maroon);
}

// Runs the same race through three prints and compares the windows shown, in order, with the
// expected list.
TEST_F(PrintOptions, APrintShowsTheReportThenTheSeparatePageOnceThenTheExport)
{
    struct Case {
        const char* what;
        std::vector<const char*> labels;
        bool progressiveApart;
        bool fileAsked;
        std::vector<std::string> want;
    };
    // In the second case three things ask for a separate page, the nominations, the normal pools
    // and the progressive pools, yet TClubAResultWindow must appear once.
    const Case cases[] = {
        {"nothing apart", {"NomWith", "NorWith"}, false, false, {"TClubResultWindow"}},
        {"all three apart", {"NomSep", "NorSep"}, true, false, {"TClubResultWindow", "TClubAResultWindow"}},
        {"a file asked for", {}, false, true, {"TClubResultWindow", "TTextWindow"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_shown.clear();
        // Picked again for every case, because a finished print closes the options window.
        pick("Race");
        type(options(), "PlaceEdit", "3");
        for (const char* label : c.labels)
            click(options(), label);
        // Set directly in the shared values and not by a click, and after the pick, whose showing
        // resets the print modes.
        if (c.progressiveApart)
            ui::shared().progressivePoolPrintMode = race::PrintMode::Apart;
        control<QCheckBox>(options(), "CheckBox2")->setChecked(c.fileAsked);
        click(options(), "BitBtn1");
        EXPECT_EQ(shownWindows(), c.want);
        EXPECT_FALSE(options().isVisible());
    }
    EXPECT_EQ(column("RacePlaces", "Places"), std::vector<std::string>{"3"});
    EXPECT_EQ(ui::shared().placesToPrint, "3");
    EXPECT_EQ(ui::windows()->byClass("TTextWindow")->findChild<QLabel*>("Label18")->text(), "Race");
}

// Each case types one bad entry, presses print and expects one message, the focus on the field at
// fault and the window still open.
TEST_F(PrintOptions, PlacesOrDateThatAreNoneAreRefusedBeforeAnythingIsStored)
{
    struct Case {
        const char* places;
        const char* date;
        const char* message;
        const char* focused;
    };
    // The last two have valid places and a bad date: places empty afterwards show that both
    // entries are checked before either is stored. A date must be a real one written mm/dd/yyyy,
    // so month 13 and the year-first form are refused.
    const Case cases[] = {
        {"x", "", results::badPlacesMessage, "PlaceEdit"},
        {"-1", "", results::badPlacesMessage, "PlaceEdit"},
        {"3", "13/45/2026", results::badDateMessage, "DatEdit"},
        {"3", "2026-07-03", results::badDateMessage, "DatEdit"},
    };
    pick("Race");
    options().activateWindow();
    // Qt reports a focus widget only while a window of the application is active, so the focus
    // checks below need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&options()));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.places) + " " + c.date);
        m_messages.clear();
        type(options(), "PlaceEdit", c.places);
        type(options(), "DatEdit", c.date);
        click(options(), "BitBtn1");
        EXPECT_EQ(m_messages.texts(), std::vector<std::string>{c.message});
        // focusWidget() may be null; the empty string then makes the comparison fail instead of
        // crashing.
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), c.focused);
        EXPECT_TRUE(options().isVisible());
    }
    EXPECT_EQ(column("RacePlaces", "Places"), std::vector<std::string>{""});
    EXPECT_EQ(raceColumn("ReleaseDate"), (std::vector<std::string>{"", "", ""}));
    EXPECT_TRUE(shownWindows().empty());
}

// Empty places are taken as 0 here because the race has a RacePlaces row to hold them.
TEST_F(PrintOptions, TheDateGoesToEveryRowAndTheProgrammeAndEmptyPlacesBecomeNought)
{
    pick("Race");
    type(options(), "PlaceEdit", "");
    type(options(), "DatEdit", "07/04/2026");
    click(options(), "BitBtn1");
    EXPECT_EQ(options().PlaceEdit->text(), "0");
    EXPECT_EQ(column("RacePlaces", "Places"), std::vector<std::string>{"0"});
    // All three rows get the date, the Falcons bird included.
    EXPECT_EQ(raceColumn("ReleaseDate"), (std::vector<std::string>{"07/04/2026", "07/04/2026", "07/04/2026"}));
    EXPECT_EQ(column("RaceMap1", "RaceDate"), std::vector<std::string>{"07/04/2026"});
    EXPECT_EQ(shownWindows(), std::vector<std::string>{"TClubResultWindow"});
}

// Prints a dated race and then an undated one from the same window; the date left in the field by
// the first must not reach the second.
TEST_F(PrintOptions, ARaceWithoutADateTakesNoneFromTheRacePrintedBefore)
{
    addSettledRace("Dated", {{"1", "D", 1500, "Kestrels", 1, 1}}, 1, 1);
    store::Table programme(folder(), "RaceMap1");
    programme.open();
    ASSERT_TRUE(programme.findKey({"Dated"}));
    programme.edit();
    // The optional is dereferenced unchecked, which holds because the text is a valid mm/dd/yyyy
    // date.
    programme.setDateTime("RaceDate", *store::parseDate("06/27/2026"));
    programme.post();
    programme.close();

    pick("Dated");
    EXPECT_EQ(options().DatEdit->text(), "06/27/2026");
    type(options(), "PlaceEdit", "3");
    click(options(), "BitBtn1");
    pick("Race");
    // Checked before the print, since whatever stands in the field at the click would be stored
    // with the race.
    EXPECT_EQ(options().DatEdit->text(), "");
    click(options(), "BitBtn1");

    EXPECT_EQ(shownWindows(), (std::vector<std::string>{"TClubResultWindow", "TClubResultWindow"}));
    EXPECT_EQ(column("Dated", "ReleaseDate"), std::vector<std::string>{"06/27/2026"});
    EXPECT_EQ(raceColumn("ReleaseDate"), (std::vector<std::string>{"", "", ""}));
    // Rows come in key order, so "Dated" is first although it was added after "Race".
    EXPECT_EQ(column("RaceMap1", "RaceDate"), (std::vector<std::string>{"06/27/2026", ""}));
}

// The counterpart of empty places becoming 0: with no RacePlaces row for the race, the print stops
// with a message and the options stay open.
TEST_F(PrintOptions, WithoutAPlacesRowEmptyPlacesPrintNothing)
{
    store::Table places(folder(), "RacePlaces");
    places.emptyTable();
    pick("Race");
    type(options(), "PlaceEdit", "");
    click(options(), "BitBtn1");
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{results::noPlacesMessage});
    EXPECT_TRUE(options().isVisible());
    EXPECT_TRUE(shownWindows().empty());
}

// Goes through the scheme picker on Panel9; picking a scheme there is itself the print command.
TEST_F(PrintOptions, ASchemePrintShowsTheReportOnlyForTheSchemePicked)
{
    addRow("SchemeRegister", {{"SchemeName", "Chosen"}, {"Member", "SelectS"}, {"PointBasis", "Spes1A"}});
    addRow("SchemeRegister", {{"SchemeName", "Group"}, {"Bird", "Group"}});
    pick("Race");
    type(options(), "PlaceEdit", "2");
    // Asks for a separate nominations page on purpose: the single window expected below shows that
    // a scheme print leaves it out.
    click(options(), "NomSep");
    click(options(), "BitBtn9");
    EXPECT_EQ(options().TotalsPlace->front(), options().Panel9);
    // Both print buttons are locked while the picker is up and come back once a scheme has been
    // picked.
    EXPECT_FALSE(options().BitBtn1->isEnabled());
    EXPECT_FALSE(options().BitBtn9->isEnabled());
    ASSERT_EQ(options().DBGrid4->rowsShown(), 2);

    // The signal is sent by hand in place of a mouse click; row 1 is "Group", the second of the
    // two schemes.
    emit options().DBGrid4->clicked(options().DBGrid4->model()->index(1, 0));
    EXPECT_EQ(ui::shared().printSchemeName, "Group");
    // Only the picked scheme is copied to SchemeTemp, not the whole register.
    EXPECT_EQ(column("SchemeTemp", "SchemeName"), std::vector<std::string>{"Group"});
    EXPECT_EQ(shownWindows(), std::vector<std::string>{"TClubResultWindow"});
    EXPECT_TRUE(options().BitBtn1->isEnabled());
    EXPECT_TRUE(options().BitBtn9->isEnabled());
}

TEST_F(PrintOptions, CompletedSetsPayoutsAndBalancesAndEnablesPrintingOnlyWhenAllPrizesAreIn)
{
    // The balance of 7 is out of date on purpose; "Completed" must replace it with the prize money
    // of 100.
    addRow("ClubProgPools1", {{"RaceName", "Race"}, {"PoolAmount", 10.0}, {"BRatio", 1}, {"ERatio", 3},
                              {"PrizeMoney", 100.0}, {"PayoutBal", 7.0}});
    // Lacks both an ERatio and prize money, so it sets off both messages.
    addRow("ClubProgPools1", {{"RaceName", "Race"}, {"PoolAmount", 20.0}, {"BRatio", 2}});
    addRow("ClubProgPools1", {{"RaceName", "Other"}, {"PoolAmount", 10.0}, {"BRatio", 1}, {"ERatio", 1}});
    pick("Race");
    click(options(), "BitBtn6");
    EXPECT_EQ(options().OptionPlace->front(), options().Panel7);
    EXPECT_FALSE(options().BitBtn1->isEnabled());

    click(options(), "BitBtn5");
    // Two separate complaints: the missing prize money keeps Panel7 in front and printing
    // disabled, while the missing ratio is only told, as the second "Completed" shows.
    EXPECT_EQ(m_messages.texts(), (std::vector<std::string>{results::prizeMoneyMissingMessage,
                                                            results::noRatioMessage("20.00")}));
    EXPECT_EQ(options().OptionPlace->front(), options().Panel7);
    EXPECT_FALSE(options().BitBtn1->isEnabled());
    // The race's rows only: 10 x 1/3 kept to four decimals, no ratio pays nothing.
    EXPECT_EQ(column("ClubProgPools1", "Payout"), (std::vector<std::string>{"", "3.3333", "0"}));
    // "Other" sorts before "Race", so the untouched row of the other race is the empty first value
    // in both columns.
    EXPECT_EQ(column("ClubProgPools1", "PayoutBal"), (std::vector<std::string>{"", "100", "0"}));

    // The prize money typed into the grid's last row, stake 20 of the race, then "Completed" again.
    ui::DataGrid& grid = *options().DBGrid3;
    const int row = grid.rowsShown() - 1;
    // Makes sure that the row about to be edited belongs to this race before a value is written to
    // it.
    ASSERT_EQ(grid.cellText(row, 2), "Race");
    grid.setCurrentIndex(grid.model()->index(row, 1));
    // Writing with EditRole goes through the grid's model as a typed value would; setData returns
    // false if the model refuses it.
    ASSERT_TRUE(grid.model()->setData(grid.model()->index(row, 1), QStringLiteral("40"), Qt::EditRole));
    m_messages.clear();
    click(options(), "BitBtn5");
    // The ratio is still missing and still reported, but with all prize money in, the options
    // return and printing is enabled.
    EXPECT_EQ(m_messages.texts(), std::vector<std::string>{results::noRatioMessage("20.00")});
    EXPECT_EQ(options().OptionPlace->front(), options().OptionPanels);
    EXPECT_TRUE(options().BitBtn1->isEnabled());
    EXPECT_EQ(column("ClubProgPools1", "PayoutBal"), (std::vector<std::string>{"", "100", "40"}));
}

// Clicking Progsep sets each balance back to its prize money, for the other races' rows too and
// not just for the race picked.
TEST_F(PrintOptions, TheProgressiveSeparatePageRestoresEveryRacesBalances)
{
    addRow("ClubProgPools1", {{"RaceName", "Race"}, {"PoolAmount", 10.0}, {"PrizeMoney", 100.0}, {"PayoutBal", 5.0}});
    addRow("ClubProgPools1", {{"RaceName", "Other"}, {"PoolAmount", 10.0}, {"PrizeMoney", 60.0}});
    addRow("ClubProgPools1", {{"RaceName", "Other"}, {"PoolAmount", 20.0}, {"PayoutBal", 9.0}});
    pick("Race");
    const QColor maroon(128, 0, 0);
    // The first click turns the label blue and the second maroon again; the mode stays Apart both
    // times.
    for (const QColor& colour : {QColor(Qt::blue), maroon}) {
        click(options(), "Progsep");
        EXPECT_EQ(ui::shared().progressivePoolPrintMode, race::PrintMode::Apart);
        EXPECT_EQ(colourOf(*options().Progsep), colour);
        // In key order these are Other 10, Other 20 and Race 10: the blank balance becomes 60, the
        // 9 becomes 0 for want of prize money, and the 5 becomes 100.
        EXPECT_EQ(column("ClubProgPools1", "PayoutBal"), (std::vector<std::string>{"60", "0", "100"}));
    }
}
