// Corrections in "Calculate Races" driven by their controls' names: clocked birds
// loaded back from either grid and deleted, the race's nominations added and
// deleted, a bird nominated and pooled, the options that write (failed to ring
// out, club bird limits) and the recalculations started from the window.
#include "race_calc_window_fixture.h"

#include "race/pool_offers.h"
#include "racecalc/TClubPerkWindow.h"
#include "racecalc/bird_entry.h"
#include "racecalc/calc_tables.h"
#include "racecalc/race_options.h"
#include "racecalc/recalculation.h"
#include "registers/TMemberListWindow.h"
#include "registers/pre_race_capture.h"
#include "store/table.h"
#include "ui/data_grid.h"
#include "ui/flag_label.h"
#include "ui/lookup_list.h"
#include "ui/shared_values.h"

#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gmock/gmock.h>

namespace racetest {

namespace {

using testing::ElementsAre;

// At 300 km: 100 flies 2000, 101 1875, 102 1764.7059; member 2's 200 at 240 km 1714.2857.
const TypedBird bird102{"102", "ZA", "2026", "BB", "C", "10", "50", "00"};

// Most tests start from enterFour() and then work the window through its grids, lists and buttons,
// reading the outcome from the tables as well as from the screen. Handlers that depend on focus
// are called directly.
class ChangeTest : public RaceCalcWindowTest {
protected:
    void SetUp() override
    {
        RaceCalcWindowTest::SetUp();
        addProgrammeRace(kimberley, 2, 20);
    }
    // The race picked with its clock detail, member 1's birds 100, 101, 102 and member 2's 200.
    void enterFour()
    {
        // The order matters: the birds need a member, and their velocities need the race and its
        // clock detail.
        show();
        pickRace(kimberley);
        addStandardDetail();
        enterMember("1");
        for (const TypedBird& b : {birdA, birdB, bird102})
            enterBird(b);
        enterMember("2");
        enterBird(birdC);
        // Entering may have left messages; the tests go on to compare the whole list, so it starts
        // empty.
        messages.clear();
    }
    void clickOption(const char* option) { clickRow("DBGrid7", QLatin1String(option)); }
    // The ring number stands in column 5 of the result grid; in the member's birds, DBGrid6, it is
    // in column 1.
    void clickResult(const char* ring) { clickRow("DBGrid3", QLatin1String(ring), 5); }
    // Picks an entry as a user would. Setting the index in code does not send activated, so the
    // signal is sent by hand; without it the window would not react to the pick.
    void pick(ui::LookupList* list, const char* text)
    {
        const int index = list->findText(QLatin1String(text));
        ASSERT_GE(index, 0) << text;
        list->setCurrentIndex(index);
        emit list->activated(index);
    }
    QStringList items(const QListWidget* list)
    {
        QStringList out;
        for (int row = 0; row < list->count(); ++row)
            out << list->item(row)->text();
        return out;
    }
    // Clicks the first item with exactly this text, so with equal items one click acts on one of
    // them only.
    void clickItem(QListWidget* list, const QString& text)
    {
        const auto found = list->findItems(text, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << text.toStdString();
        emit list->itemClicked(found.first());
    }
    // "Add Nomination" with the percentages panel filled.
    void addNomination(const char* name, const char* level, const char* value = "5")
    {
        w().Edit2->setText(QLatin1String(name));
        // Setting a text moves no focus, so the exit and enter handlers are called by hand.
        // Edit1Enter is needed for a second reason: an added nomination leaves the level list
        // disabled, and this enables it for the next one.
        w().Edit2Exit();
        w().Edit1->setText(QLatin1String(value));
        w().Edit1Enter();
        pick(w().NominationTypeDBLookupComboBox, "Normal Nomination");
        pick(w().NominationLevelDBLookupComboBox, level);
        w().Ed1->setText(QStringLiteral("100"));
        w().PrizeEdit->setText(QStringLiteral("1000"));
        testsupport::click(w(), "BitBtn2");
    }
};

}

TEST_F(ChangeTest, BirdsLoadBackFromTheResultAndFromTheMembersBirds)
{
    enterFour();
    // A bird written before the race, with no clock time.
    addRow(kimberley, {{"MemNo", "2"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "7"},
                       {"MemberName", "Piet Botha"}, {"Velocity", 0.0}, {"BirdColour", "BC"}});
    // The row went straight into the table, so the race is picked again before its grid is used.
    pickRace(kimberley);
    messages.clear();

    // Bird 101 was clocked at 10:40, 160 minutes after the release: 300,000 m / 160 = 1875.
    clickResult("101");
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(text("MemNoEdit"), "1");
    EXPECT_EQ(text("RingEdit"), "101");
    EXPECT_EQ(text("ColorEdit"), "BC");
    EXPECT_EQ(text("MinEdit"), "40");
    EXPECT_EQ(text("SpeedEdit"), "1875");
    EXPECT_EQ(text("DistanceEdit"), "300");
    EXPECT_EQ(text("Label36"), "Jan Smit");
    EXPECT_EQ(text("Label53"), "03/06/2026 21:00:00");
    EXPECT_EQ(text("Label84"), "");
    // Loading a bird also lists all of its member's birds, here 100, 101 and 102, with the cursor
    // on the one loaded.
    EXPECT_EQ(w().DBGrid6->rowsShown(), 3);
    EXPECT_EQ(w().SpecialTable.asString("RingNo"), "101");
    EXPECT_TRUE(w().isInFront(w().Panel6));
    EXPECT_TRUE(w().isInFront(w().Panel14));
    EXPECT_THAT(column(racecalc::clockDetailsTable, "BirdClockDateTime"), ElementsAre("03/07/2026 10:40:00"));

    // Written before the race: no clock time, and the race's first clock detail.
    w().VariationEdit->setText(QStringLiteral("9"));
    clickResult("7");
    EXPECT_EQ(text("MemNoEdit"), "2");
    EXPECT_EQ(text("VariationEdit"), "0");
    EXPECT_EQ(text("ShipEdit"), "0");
    EXPECT_EQ(text("Label53"), "03/06/2026 21:00:00");
    EXPECT_TRUE(messages.none());

    // From the member's birds the grid of the result follows the bird.
    clickRow("DBGrid6", QStringLiteral("200"), 1);
    EXPECT_EQ(text("RingEdit"), "200");
    EXPECT_EQ(w().GebruikTable.asString("RingNo"), "200");
    EXPECT_TRUE(w().isInFront(w().Panel11));

    // With its clock detail deleted only the result grid's load says so.
    w().ClockRaceTable.first();
    testsupport::click(w(), "BitBtn14");
    clickResult("100");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::noClockDetailText});
    EXPECT_EQ(text("SpeedEdit"), "2000");   // the load went on
    messages.clear();
    clickRow("DBGrid6", QStringLiteral("101"), 1);
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(text("RingEdit"), "101");
    clickResult("7");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::noClockDetailText});
}

TEST_F(ChangeTest, ABirdTheRaceRefusedLoadsNothingOfAnotherBird)
{
    // Makes the race refuse bird 101 while 100 is accepted, so the member has one bird in the race
    // and one outside it.
    onlyBird100Registered();
    show();
    pickRace(kimberley);
    addStandardDetail();
    enterMember("1");
    enterBird(birdA);
    // Queued before the bird is entered, because the warning comes up modally during enterBird.
    modals.then([](QDialog& warning) { warning.accept(); });
    enterBird(birdB);   // not registered: listed for the member, not in the race
    messages.clear();
    // The refused bird is found by the 99999 in the first column, not by its ring. It has no row
    // in the race, so the entry has to be emptied rather than keep the figures of bird 100.
    clickRow("DBGrid6", QStringLiteral("99999"), 0);
    EXPECT_EQ(text("MemNoEdit"), "");
    EXPECT_EQ(text("Label36"), "");
    EXPECT_EQ(text("RingEdit"), "");
    EXPECT_EQ(text("SpeedEdit"), "");
    EXPECT_EQ(text("Label84"), "");
    EXPECT_TRUE(messages.none());
}

TEST_F(ChangeTest, DeletingRenumbersTheRaceAndLoadsTheMembersNeighbour)
{
    enterFour();
    clickResult("101");
    testsupport::click(w(), "Bird1DeleteBitBtn");
    EXPECT_TRUE(messages.none());
    EXPECT_THAT(column(kimberley, "RingNo"), ElementsAre("100", "102", "200"));
    // The positions close up after the delete: 102 moves from 3 to 2 and 200 from 4 to 3.
    EXPECT_THAT(column(kimberley, "Position"), ElementsAre("1", "2", "3"));
    EXPECT_EQ(text("RingEdit"), "100");   // the member's first bird left
    EXPECT_EQ(w().SpecialTable.asString("RingNo"), "102");   // the bird after the one deleted
    EXPECT_EQ(w().GebruikTable.asString("RingNo"), "102");

    clickResult("102");   // now the member's last: the list goes to the bird before
    testsupport::click(w(), "Bird1DeleteBitBtn");
    EXPECT_EQ(w().SpecialTable.asString("RingNo"), "100");
    // Birds 100 and 200 are left, again numbered without a gap.
    EXPECT_THAT(column(kimberley, "Position"), ElementsAre("1", "2"));

    clickResult("200");   // member 2's only bird: the entry is left empty
    testsupport::click(w(), "Bird1DeleteBitBtn");
    EXPECT_EQ(text("MemNoEdit"), "");
    EXPECT_EQ(text("RingEdit"), "");
    EXPECT_EQ(rowCount(racecalc::memberBirdsTable), 0);
    // The last row of the race: deleting it has to leave an empty table and grid, with no
    // neighbour to load.
    clickResult("100");
    testsupport::click(w(), "Bird1DeleteBitBtn");
    EXPECT_EQ(rowCount(kimberley), 0);
    EXPECT_EQ(w().DBGrid3->rowsShown(), 0);
}

TEST_F(ChangeTest, ThePercentagesMoveOnToThePrizeOnTheirExactTexts)
{
    show();
    // The checks below read the focus widget, which Qt gives only for an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    pickRace(kimberley);
    clickOption("Add/Delete Nomination");
    EXPECT_TRUE(w().isInFront(w().Panel3));
    // Picking a level is what brings the percentages panel forward, with its fields set to "0".
    pick(w().NominationLevelDBLookupComboBox, "Club");
    EXPECT_TRUE(w().isInFront(w().Panel12));
    EXPECT_EQ(text("Ed12"), "0");
    EXPECT_EQ(text("PrizeEdit"), "0");
    struct Jump {
        void (TRaceCalc1Window::*handler)();
        std::array<const char*, 3> places;
        bool jumps;
    };
    // The jump depends on the texts, not on their sum: 50/50 goes on to the prize, while 60/40
    // also makes 100 and stays. A blank after the last "20" is enough to stop it.
    const Jump jumps[] = {{&TRaceCalc1Window::Ed1Exit, {"100", "0", "0"}, true},
                          {&TRaceCalc1Window::Ed2Exit, {"50", "50", "0"}, true},
                          {&TRaceCalc1Window::Ed2Exit, {"60", "40", "0"}, false},
                          {&TRaceCalc1Window::Ed3Exit, {"50", "30", "20"}, true},
                          {&TRaceCalc1Window::Ed3Exit, {"50", "30", "20 "}, false}};
    for (const Jump& j : jumps) {
        // The focus goes back to the first field each time, so a jump made by the case before
        // cannot count for this one.
        w().Ed1->setFocus();
        w().Ed1->setText(QLatin1String(j.places[0]));
        w().Ed2->setText(QLatin1String(j.places[1]));
        w().Ed3->setText(QLatin1String(j.places[2]));
        (w().*j.handler)();
        EXPECT_EQ(QApplication::focusWidget() == w().PrizeEdit, j.jumps) << j.places[0] << j.places[1];
    }
}

TEST_F(ChangeTest, TheRacesNominationsAreAddedAndDeleted)
{
    show();
    pickRace(kimberley);
    clickOption("Add/Delete Nomination");
    addNomination("Derby Hens 2026", "Club");
    EXPECT_TRUE(messages.none());
    // The year typed at the end of the name is dropped before it is stored.
    EXPECT_EQ(column("Nominations", "NomName"), std::vector<std::string>{"Derby Hens"});
    EXPECT_EQ(column("Nominations", "Total"), std::vector<std::string>{"1000"});
    EXPECT_EQ(column("NominationTemp", "P1st"), std::vector<std::string>{"100"});
    EXPECT_EQ(items(w().NominationListBox1), QStringList{"Derby Hens"});
    // After an add the level list is locked until the value field is entered again.
    EXPECT_FALSE(w().NominationLevelDBLookupComboBox->isEnabled());
    w().Edit1Enter();
    EXPECT_TRUE(w().NominationLevelDBLookupComboBox->isEnabled());

    // World: 30 characters; each name counts its length and 2 more.
    addNomination("Wwwwwwwwww", "World");
    addNomination("Wwwwwwwwwx", "World");   // 24 counted
    struct Refused {
        const char* name;
        const char* level;
        const char* value;
        std::string message;
    };
    // "Derby Hens!" counts as the name already there, so the mark at its end does not make it new.
    // "Wwwww" would add 5 + 2 to the 24 World characters, making 31 against a limit of 30. An
    // empty message here means only that exactly one message comes, whatever its text.
    const Refused refused[] = {
        {"Derby Hens!", "Club", "5", "Nomination already used!"},
        {"Fee", "Club", "7.50", "'7.50' is not a valid integer value"},
        {"A#B", "Club", "5", ""},
        {"XPP", "Club", "5", ""},
        {"Wwwww", "World", "5", "World Nomination Character Length exceeds Limit!"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.name);
        messages.clear();
        addNomination(r.name, r.level, r.value);
        // Exactly one message each: a refused nomination must not go on to a second check and
        // complain again.
        ASSERT_EQ(messages.texts().size(), 1u);
        if (!r.message.empty()) {
            EXPECT_EQ(messages.texts()[0], r.message);
        }
    }
    // Derby Hens and the two World names; none of the refused ones was written.
    EXPECT_EQ(rowCount("Nominations"), 3);
    messages.clear();
    // 4 + 2 on top of the 24 make 30. Only the exit check runs here, so nothing is stored and the
    // next name is again counted from 24.
    w().Edit2->setText(QStringLiteral("Wwww"));   // 30: the limit itself passes
    w().NominationLevelDBLookupComboBoxExit();
    EXPECT_TRUE(messages.none());
    w().Edit2->setText(QStringLiteral(" Wwwww "));   // 31, blanks not counted
    w().NominationLevelDBLookupComboBoxExit();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"World Nomination Character Length exceeds Limit!"});
    EXPECT_TRUE(w().isInFront(w().Panel3));

    // Deleting a nomination takes its entries off the birds of its level and its name off the offers.
    addRow(kimberley, {{"MemNo", "1"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "1"},
                       {"ClubNom", "ACE#1Derby Hens#2TOP#1"}});
    // The delete button acts on the row picked in the grid.
    clickRow("ExistingNominationDBGrid", QStringLiteral("Derby Hens"));
    testsupport::click(w(), "BitBtn11");
    // The entry goes together with its number, "Derby Hens#2", and its neighbours close up with no
    // separator left between them.
    EXPECT_THAT(column(kimberley, "ClubNom"), ElementsAre("ACE#1TOP#1"));
    EXPECT_FALSE(items(w().NominationListBox1).contains("Derby Hens"));
    EXPECT_EQ(column("NominationTemp", "NomName"), (std::vector<std::string>{"Wwwwwwwwww", "Wwwwwwwwwx"}));
}

TEST_F(ChangeTest, NominateBirdWithOneNominationNominatesAtOnce)
{
    addRow("Nominations", {{"RaceName", kimberley}, {"NomName", "ACE"}, {"NomsType", "Normal Nomination"},
                           {"NomsLevel", "Club"}});
    addRace("Beaufort", "");   // nothing offered
    show();
    pickRace(kimberley);
    addStandardDetail();
    enterMember("1");
    enterBird(birdA);
    // With a single offer there is nothing to choose, so the button writes the nomination straight
    // to the bird and the panel for choosing does not come up.
    testsupport::click(w(), "BitBtn15");
    EXPECT_TRUE(messages.none());
    EXPECT_THAT(column(kimberley, "ClubNom"), ElementsAre("ACE#1"));
    EXPECT_EQ(w().NominationListBox->count(), 0);
    EXPECT_TRUE(w().isInFront(w().Panel14));
    EXPECT_EQ(ui::shared().selectedMemNo, "1");

    pickRace("Beaufort");
    testsupport::click(w(), "BitBtn15");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{registers::noNominationsText});
}

TEST_F(ChangeTest, ABirdIsPooledThroughThePoolPanels)
{
    addRow("Nominations", {{"RaceName", kimberley}, {"NomName", "ACE"}, {"NomsType", "Normal Nomination"},
                           {"NomsLevel", "Club"}});
    addRow("ClubNormalSet", {{"Name", "5R"}, {"Value", 5.0}});
    addRow("DivProgSet", {{"PoolAmount", 10.0}, {"BRatio", std::int64_t{3}}, {"ERatio", std::int64_t{2}}});
    enterFour();
    // Each pool kind is offered because its table of amounts has a row; the race's own nominations
    // come first.
    EXPECT_EQ(items(w().NominationListBox1), (QStringList{"ACE", "Div Progressive Pools", "Club Normal Pools"}));
    clickResult("100");
    testsupport::click(w(), "BitBtn15");
    // More than one offer now, so the same button opens the panel for choosing instead of
    // nominating at once.
    EXPECT_TRUE(w().isInFront(w().Panel13));

    clickItem(w().NominationListBox1, QStringLiteral("Club Normal Pools"));
    EXPECT_TRUE(w().isInFront(w().Panel7));
    // Opening the pools makes the race's own copy of the club's amounts, here the one row for 5R.
    EXPECT_EQ(rowCount("ClubNormalPools1"), 1);
    // Each click adds one more pool of 5, so three give a total of 15 and three equal items in the
    // list.
    for (int click = 0; click < 3; ++click)
        clickRow("DBGrid5", QStringLiteral("5R"));
    EXPECT_EQ(column(racecalc::poolsCopyTable, "Total"), std::vector<std::string>{"15"});
    EXPECT_EQ(items(w().NominationListBox), (QStringList{"1NP5R", "1NP5R", "1NP5R"}));
    testsupport::click(w(), "BitBtn4");
    EXPECT_TRUE(w().isInFront(w().Panel13));

    clickItem(w().NominationListBox1, QStringLiteral("Div Progressive Pools"));
    EXPECT_TRUE(w().isInFront(w().Panel8));
    clickRow("DBGrid2", QStringLiteral("10"));
    testsupport::click(w(), "ProgOk");
    clickItem(w().NominationListBox1, QStringLiteral("Div Progressive Pools"));
    testsupport::click(w(), "BitBtn3");   // No: nothing added
    // A plain nomination needs no panel of its own: clicking it puts it in the list directly.
    clickItem(w().NominationListBox1, QStringLiteral("ACE"));
    // One of the three equal items goes and two stay.
    clickItem(w().NominationListBox, QStringLiteral("1NP5R"));   // a chosen item clicked goes
    EXPECT_EQ(items(w().NominationListBox), (QStringList{"1NP5R", "1NP5R", "2PP10", "ACE"}));

    testsupport::click(w(), "BitBtn8");
    EXPECT_TRUE(messages.none());
    // The figure in front of a pool tells which field it goes to and is not stored: 1 for ClubNom,
    // 2 for DivNom. Each entry is followed by its number, and equal pools are written one by one.
    EXPECT_EQ(column(kimberley, "ClubNom")[0], "NP5R#1NP5R#1ACE#1");
    EXPECT_EQ(column(kimberley, "DivNom")[0], "PP10#1");
    // Two pools of 5, not the three clicked at first: the item taken off the list no longer counts
    // in the race's total.
    EXPECT_EQ(column("ClubNormalPools1", "Total"), std::vector<std::string>{"10"});
    EXPECT_EQ(column("DivProgPools1", "Cost"), std::vector<std::string>{"10"});
    EXPECT_EQ(w().NominationListBox->count(), 0);

    // Another bird opens the club's pools again: the race's copy is not made twice.
    clickResult("101");
    testsupport::click(w(), "BitBtn15");
    clickItem(w().NominationListBox1, QStringLiteral("Club Normal Pools"));
    EXPECT_EQ(rowCount("ClubNormalPools1"), 1);
    // The working copy starts blank for the next bird, while the race's table keeps its total
    // across birds.
    EXPECT_EQ(column(racecalc::poolsCopyTable, "Total"), std::vector<std::string>{""});

    // The options grid lists a bird's nominations back.
    clickResult("100");
    clickOption("Select Nominations");
    EXPECT_TRUE(w().isInFront(w().Panel13));
    // Read back from the bird's fields, club entries before divisional ones, with the figure in
    // front put back on the pools.
    EXPECT_EQ(items(w().NominationListBox), (QStringList{"1NP5R", "1NP5R", "ACE", "2PP10"}));
}

TEST_F(ChangeTest, FailedToRingOutAddsTheMembersWithoutABirdAndEndsTheListsFailedMode)
{
    // The one member without a bird in the race; members 1 and 2 get theirs in enterFour().
    addMember("3", "Koos Kok", "Hawks");
    enterFour();
    // Clicks member 1, who has birds in the race, and member 3, who has none. Only member 3 may
    // get a row, so the race grows from four rows to five.
    modals.then([](QDialog& list) {
        auto* grid = testsupport::control<ui::DataGrid>(list, "MemberListGrid");
        for (int r = 0; r < grid->rowsShown(); ++r)
            if (grid->cellText(r, 0) == "1" || grid->cellText(r, 0) == "3")
                emit grid->clicked(grid->model()->index(r, 0));
        EXPECT_TRUE(list.isVisible());   // it stays for the next member
    });
    clickOption("Failed to Ring Out");
    EXPECT_THAT(column(kimberley, "RingNo"), ElementsAre("100", "101", "102", "200", "NoRing"));
    EXPECT_EQ(column(kimberley, "ClubName")[4], "Hawks");
    EXPECT_EQ(column(kimberley, "OrgName")[4], "Kestrels");
    EXPECT_EQ(column(kimberley, "Position")[4], "");   // positions are not renumbered here
    EXPECT_EQ(ui::persistent<TMemberListWindow>()->Label7->text(), "");

    // The list picks one member again.
    memberListPicks("2");
    clickOption("Get Member/Flyer");
    EXPECT_EQ(text("MemNoEdit"), "2");
}

TEST_F(ChangeTest, ClubBirdLimitsPerRaceAndClub)
{
    addRow("Clubs", {{"OrgName", "Falcons"}});
    addRow("Clubs", {{"OrgName", "Eagles"}});
    addRace("Beaufort", "");
    // The club picked last outlives the window, so one left by another test would hide the message
    // for no club picked.
    TClubPerkWindow::forgetPickedClub();
    show();
    pickRace(kimberley);
    // Adds a limit through the dialog. The script is queued before the option is clicked, as the
    // dialog is modal; a null club leaves the pick as the dialog shows it.
    const auto addLimit = [this](const char* club, const char* limit) {
        modals.then([this, club, limit](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Select Clubs to Impose Limit on");
            auto* clubs = testsupport::control<ui::LookupList>(dialog, "CLimitDBLookupComboBox");
            if (club)
                pick(clubs, club);
            testsupport::control<QLineEdit>(dialog, "NoEdit")->setText(QLatin1String(limit));
            testsupport::click(dialog, "BitBtn2");
            testsupport::click(dialog, "BitBtn1");
        });
        clickOption("Add Club Bird Restriction");
    };
    addLimit(nullptr, "3");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::noLimitClubText});
    messages.clear();
    addLimit("Falcons", "3");
    addLimit(nullptr, "4");   // the club picked last is remembered: the same race and club again
    ASSERT_EQ(messages.texts().size(), 1u);
    // Race and club together form the key, so the second limit is refused and the first one, 3,
    // stays, as the last check shows.
    EXPECT_THAT(messages.texts()[0], testing::StartsWith("Key violation."));
    messages.clear();
    pickRace("Beaufort");
    // The same club in another race is a different key and goes in.
    addLimit("Falcons", "2");
    EXPECT_TRUE(messages.none());
    EXPECT_THAT(column(racecalc::clubLimitsTable, "RaceName"), ElementsAre("Beaufort", kimberley));
    EXPECT_THAT(column(racecalc::clubLimitsTable, "Limit"), ElementsAre("2", "3"));
}

TEST_F(ChangeTest, AClockDetailDateTypedWithATwoFigureYearIsReadInItsCentury)
{
    enterFour();
    // The option changes the current clock detail, so the cursor is put on it first.
    w().ClockRaceTable.first();
    clickOption("Change Clock Detail");
    const auto rowsBefore = column(kimberley, "BirdClockDateTime");

    // A year written out as 0026 is taken literally and refused, not read as 2026. The race's rows
    // must then be as they were before.
    testsupport::type(w(), "ReleaseDEdit", QStringLiteral("03/07/0026"));
    testsupport::click(w(), "BitBtn6");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"'03/07/0026' is not a valid date"});
    EXPECT_EQ(column(kimberley, "BirdClockDateTime"), rowsBefore);
    messages.clear();

    // With two figures the year is read as 2026, and day and month need no leading zeros: "3/7/26"
    // is stored as 03/07/2026.
    testsupport::type(w(), "ReleaseDEdit", QStringLiteral("3/7/26"));
    testsupport::type(w(), "ClockEdit", QStringLiteral("03/08/26"));
    testsupport::click(w(), "BitBtn6");
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    EXPECT_THAT(column(kimberley, "ReleaseDate"), ElementsAre("03/07/2026", "03/07/2026", "03/07/2026", "03/07/2026"));
    // The new clock date moves every bird to 03/08 while each keeps its own time of day.
    EXPECT_THAT(column(kimberley, "BirdClockDateTime"),
                ElementsAre("03/08/2026 10:30:00", "03/08/2026 10:40:00", "03/08/2026 10:50:00",
                            "03/08/2026 10:20:00"));
}

TEST_F(ChangeTest, TheRecalculationsStartedFromTheWindow)
{
    enterFour();
    // "Change Clock Variation": member 1 picked, the rows of variation 0 take -44.
    ui::shared().selectedMemNo.clear();
    memberListPicks("1");
    clickOption("Change Clock Variation");
    EXPECT_TRUE(w().isInFront(w().Panel15));
    EXPECT_EQ(text("OldEdit"), "0");
    EXPECT_EQ(text("Label93"), "Jan Smit");
    // Text that is no number is refused and leaves the panel as it is, so the correct value can be
    // typed straight after.
    w().VarEdit->setText(QStringLiteral("x"));
    testsupport::click(w(), "BitBtn1");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"'x' is not a valid integer value"});
    messages.clear();
    w().VarEdit->setText(QStringLiteral("-44"));
    testsupport::click(w(), "BitBtn1");
    // Member 2's bird also had variation 0 but keeps it: only the picked member's rows change.
    EXPECT_THAT(column(kimberley, "ClockVar"), ElementsAre("-44", "-44", "-44", "0"));
    // 88 s on top of 9000: 300,000 m in 9088 s is 1980.6338 m/min.
    EXPECT_EQ(column(kimberley, "Velocity")[0], "1980.6338");   // charged twice: no allowance
    EXPECT_TRUE(w().isInFront(w().Panel14));

    // "Change Clock Detail": the detail into the panel, a grid click there keeps it in front.
    w().ClockRaceTable.first();
    clickOption("Change Clock Detail");
    // Label102 shows its text while a detail is being changed and is empty again once the change
    // is stored.
    EXPECT_EQ(text("Label102"), "Buzy");
    EXPECT_EQ(text("StartEdit"), "03/06/2026 21:00:00");
    EXPECT_EQ(text("ReleaseTEdit"), "08:00:00");
    EXPECT_EQ(text("MemEdit"), "2");
    EXPECT_EQ(text("RaceNameEdit"), kimberley);
    w().Panel17->raise();   // the notes over the bird entry
    // A click in this grid must not bring the bird entry forward while a change is under way, or
    // it would cover the panel being worked in.
    clickRow("ClockDetailDBGrid", QLatin1String(kimberley));
    EXPECT_FALSE(w().isInFront(w().Panel6));
    // A date without its time is refused as soon as the field's enter handler runs; the full text
    // is put back before the change is stored.
    w().StartEdit->setText(QStringLiteral("03/06"));
    w().StartEditEnter();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{"Date and Time must be entered"});
    messages.clear();
    w().StartEdit->setText(QStringLiteral("03/06/2026 21:00:00"));
    // An hour earlier for all four birds. Bird 200, clocked at 10:20, now flies 200 minutes
    // instead of 140: 240,000 m / 200 = 1200.
    w().ReleaseTEdit->setText(QStringLiteral("07:00:00"));
    testsupport::click(w(), "BitBtn6");
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(text("Label102"), "");
    EXPECT_THAT(column(kimberley, "ReleaseTime"), ElementsAre("07:00:00", "07:00:00", "07:00:00", "07:00:00"));
    EXPECT_EQ(column(kimberley, "Velocity")[3], "1200");
    EXPECT_TRUE(w().isInFront(w().Panel11));

    // "Re-Calculate Race": member 2 now 280 km away.
    {
        // The block closes the table before the recalculation starts, and post() is what writes
        // the new distance.
        store::Table distances(db(), "DistanceRecord");
        distances.open();
        distances.findKey({"2", station});
        distances.edit();
        distances.setFloat("Distance", 280);
        distances.post();
    }
    clickOption("Re-Calculate Race");
    EXPECT_TRUE(messages.none());
    // The release is still 07:00 from the step before, so 280,000 m / 200 minutes = 1400.
    EXPECT_EQ(column(kimberley, "Velocity")[3], "1400");
    EXPECT_EQ(column(kimberley, "Distance")[3], "280");
}

}
