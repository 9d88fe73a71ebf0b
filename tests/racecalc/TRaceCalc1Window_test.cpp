// "Calculate Races" driven by its controls' names: whole sessions at each level,
// showing, picking, refusing and switching races, the options grid, and closing.
#include "race_calc_window_fixture.h"
#include "file_bytes.h"
#include "read_only_marks.h"
#include "typed_keys.h"

#include "catalogue/race_file.h"
#include "racecalc/TFileNameWindow.h"
#include "racecalc/calc_tables.h"
#include "racecalc/entry_texts.h"
#include "store/table.h"
#include "store/text_format.h"
#include "ui/data_grid.h"
#include "ui/flag_label.h"
#include "ui/shared_values.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

#include <gmock/gmock.h>

namespace racetest {

namespace {

using testing::ElementsAre;

// Brings a race to the point where birds can be entered, for the tests that type whole sessions.
// Tests about showing, picking or closing use the base fixture directly and set up their own race.
class RaceCalcSession : public RaceCalcWindowTest {
protected:
    // The race picked, its release counts and clock detail added.
    void startRace(race::Level level)
    {
        // The window is reopened only when the level really changes, so a test that stays at the
        // fixture's current level keeps the window it already has.
        if (level != m_level)
            openAt(level);
        showWithRace();
        // Only club level types the counts and clicks the release button. The other levels skip
        // this, yet the level test expects 2 members and 20 pigeons on their rows as well.
        if (level == race::Level::Club) {
            w().MemberEdit->setText(QStringLiteral("2"));
            w().PigeonEdit->setText(QStringLiteral("20"));
            testsupport::click(w(), "ReleaseBitBtn");
        }
        // The clock detail goes in after the counts: at club level, a detail added to a race
        // without counts raises countsNeededText, which would spoil tests that expect no messages.
        addStandardDetail();
    }

    // One field of each row of the race, in key order.
    std::vector<std::string> raceColumn(const std::string& field) { return column(kimberley, field); }
};

}

// Velocity is the member's distance in metres divided by the minutes flown since the 08:00
// release. Member 1 is at 300 km: 150 minutes give 2000 and 160 give 1875. Member 2 is at 240 km:
// 130 minutes give 1846.1538 and 140 give 1714.2857. A changed distance, release time or rounding
// shows up in these figures first.
TEST_F(RaceCalcSession, EachLevelEntersBirdsWithVelocitiesPositionsAndTheLevelsNames)
{
    // What differs between levels is only which columns receive the names and the counts; the
    // birds, velocities and positions expected are the same for all four.
    struct LevelCase {
        race::Level level;
        std::vector<const char*> memberClub;   // fields that take the member's club
        std::vector<const char*> ownName;      // fields that take "Kestrels"
        const char* members;
        const char* pigeons;
    };
    // Each level writes its own name one column further up, and the columns below it take the club
    // of the bird's member. Combine alone keeps its counts in the Fed columns instead of the Club
    // ones.
    const LevelCase cases[] = {
        {race::Level::Club, {"ClubName"}, {"OrgName"}, "ClubMembers", "ClubPigeons"},
        {race::Level::Division, {"ClubName", "OrgName"}, {"DivName"}, "ClubMembers", "ClubPigeons"},
        {race::Level::Federation, {"ClubName", "OrgName"}, {"FedName"}, "ClubMembers", "ClubPigeons"},
        {race::Level::Combine, {"ClubName", "OrgName", "FedName"}, {"CombName"}, "FedMembers", "FedPigeons"},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(race::levelCode(c.level));
        startRace(c.level);
        // An assertion rather than an expectation, because without a clock detail in use the bird
        // entries below would only add a string of follow-on failures.
        ASSERT_TRUE(w().clockDetailInUse().has_value());

        // The member comes before the birds because the distance is the member's: 300 here and 240
        // for member 2. A bird entered under the wrong member would get another velocity.
        enterMember("1");
        EXPECT_EQ(text("Label36"), "Jan Smit");
        EXPECT_EQ(text("DistanceEdit"), "300");
        enterBird(birdA);
        EXPECT_EQ(text("SpeedEdit"), "2000");
        EXPECT_EQ(text("Label9"), "1");
        enterBird(birdB);
        EXPECT_EQ(text("SpeedEdit"), "1875");
        EXPECT_EQ(text("Label9"), "2");

        // Changing member moves the distance to 240, so birdC flies shorter and still ends up
        // slowest, at 1714.2857.
        enterMember("2");
        EXPECT_EQ(text("DistanceEdit"), "240");
        enterBird(birdC);
        // A time-only bird: "TIME" as the colour, then the ring field makes up its ring.
        w().ColorEdit->setText(QStringLiteral("TIME"));
        // Setting the text does not move the focus, so the enter handler is called by hand. The
        // colour must already read "TIME", since that is what makes the handler fill in the ring,
        // letters and year.
        w().RingEditEnter();
        EXPECT_EQ(text("RingEdit"), "4");   // three rows in the race, plus one
        EXPECT_EQ(text("LetEdit"), "XX");
        EXPECT_EQ(text("YearEdit"), "3000");
        // The sex stays empty, and the entry must be accepted without it. Seconds are set last
        // because leaving that field is what enters the bird.
        for (auto [field, value] : {std::pair{w().SexEdit, ""}, {w().UurEdit, "10"}, {w().MinEdit, "10"}})
            field->setText(QLatin1String(value));
        w().SekEdit->setText(QStringLiteral("00"));
        w().SekEditExit();
        // Positions are worked out again over the whole race: 1846.1538 falls between 1875 and
        // 1714.2857, so this bird takes place 3 and birdC, entered before it, moves to 4.
        EXPECT_EQ(text("Label9"), "3");

        EXPECT_THAT(raceColumn("RingNo"), ElementsAre("100", "101", "4", "200"));
        EXPECT_THAT(raceColumn("Velocity"), ElementsAre("2000", "1875", "1846.1538", "1714.2857"));
        EXPECT_THAT(raceColumn("Position"), ElementsAre("1", "2", "3", "4"));
        const bool club = c.level == race::Level::Club;
        // The club position equals the overall one at club level and stays blank at every other
        // level.
        EXPECT_THAT(raceColumn("ClubPosition"),
                    club ? ElementsAre("1", "2", "3", "4") : ElementsAre("", "", "", ""));
        EXPECT_THAT(raceColumn("BirdColour"), ElementsAre("BB", "BC", "TIME", "RC"));
        EXPECT_THAT(raceColumn("SecFrac"), ElementsAre("00", "00", "00", "00"));
        EXPECT_THAT(raceColumn("Province"), ElementsAre("Gauteng", "Gauteng", "Gauteng", "Gauteng"));
        EXPECT_THAT(raceColumn("Group"), ElementsAre("A", "A", "B", "B"));
        // Member 1 belongs to Falcons and member 2 to Eagles, so these columns change halfway
        // down, while the level's own name below is the same on all four rows.
        for (const char* field : c.memberClub)
            EXPECT_THAT(raceColumn(field), ElementsAre("Falcons", "Falcons", "Eagles", "Eagles")) << field;
        for (const char* field : c.ownName)
            EXPECT_THAT(raceColumn(field), ElementsAre("Kestrels", "Kestrels", "Kestrels", "Kestrels")) << field;
        EXPECT_THAT(raceColumn(c.members), ElementsAre("2", "2", "2", "2"));
        EXPECT_THAT(raceColumn(c.pigeons), ElementsAre("20", "20", "20", "20"));
        // The clock detail keeps the last bird's clock time.
        EXPECT_EQ(column(racecalc::clockDetailsTable, "BirdClockTime"), std::vector<std::string>{"10:10:00"});
        // The member's list shows the member's birds with their places.
        EXPECT_THAT(column(racecalc::memberBirdsTable, "Pos"), ElementsAre("3", "4"));
        // Entered birds reach the bird list and the register.
        EXPECT_EQ(rowCount("BirdRegister"), 4);

        // Cleared first, so that the closing message can be compared as the only one. Closing also
        // settles the Flown mark: "Y" here, because the race has birds.
        messages.clear();
        closeWindow();
        EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::recalculateSchemesText});
        EXPECT_EQ(column("RaceMap1", "Flown"), std::vector<std::string>{"Y"});
        messages.clear();
    }
}

// A bird's row is found by its letters as well as its ring. The same ring clocked ten minutes
// later replaces the row, 300 km in 160 minutes giving 1875, and changing only the letters to ZB
// adds a row beside it.
TEST_F(RaceCalcSession, ABirdEnteredAgainOverwritesItsRowAndOtherLettersMakeASecondRow)
{
    startRace(race::Level::Club);
    enterMember("1");
    enterBird(birdA);
    TypedBird later = birdA;
    later.minutes = "40";
    enterBird(later);
    EXPECT_THAT(raceColumn("Velocity"), ElementsAre("1875"));
    later.letters = "ZB";
    enterBird(later);
    EXPECT_THAT(raceColumn("Letters"), ElementsAre("ZA", "ZB"));
    EXPECT_TRUE(messages.none());
}

TEST_F(RaceCalcWindowTest, ShowingTidiesTheRegistersAndStartsWithNoRace)
{
    // Three rows to be tidied away: a member with a number but no name, a distance without a race
    // and a race without a name. They are added before show() because the tidying happens on
    // showing.
    addRow("MembersList1", {{"MemNo", "9"}});
    addRow("DistanceRecord", {{"MemNo", "1"}, {"RaceName", ""}, {"MemberName", "Jan Smit"}});
    addRow("RaceMap1", {{"RaceName", ""}, {"RaceType", "Special Races"}});
    addProgrammeRace(kimberley, 2, 20);
    show();
    EXPECT_EQ(column("MembersList1", "MemNo"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(rowCount("DistanceRecord"), 2);
    EXPECT_EQ(column("RaceMap1", "RaceName"), std::vector<std::string>{kimberley});
    // Both panels count as in front together, so isInFront does not mean that a single panel
    // covers the window.
    EXPECT_TRUE(w().isInFront(w().Panel1));
    EXPECT_TRUE(w().isInFront(w().Panel17));
    EXPECT_FALSE(w().DBGrid3->isEnabled());
    EXPECT_EQ(text("Label48"), "Kestrels");
    EXPECT_EQ(text("Label51"), "Kestrels");
    EXPECT_EQ(text("Label9"), "1");
    EXPECT_EQ(text("SHEdit"), "21");
    EXPECT_EQ(text("RHEdit"), "08");
    EXPECT_EQ(text("PHEDit"), "19");
    EXPECT_EQ(w().BasketDatePicker->date(), QDate::currentDate().addDays(-1));
    // Counts the pieces between line breaks, so a trailing break in the memo would raise the
    // figure by one.
    EXPECT_EQ(w().Memo1->toPlainText().split(QLatin1Char('\n')).size(), 13);
    // The controls are looked up by object name, so renaming or dropping one of the thirty panels
    // fails here with its number.
    for (int panel = 1; panel <= 30; ++panel)
        EXPECT_NE(w().findChild<QFrame*>(QStringLiteral("Panel%1").arg(panel)), nullptr) << panel;
    EXPECT_TRUE(messages.none());
}

TEST_F(RaceCalcWindowTest, PickingANewRaceMakesItsFileAndAskingForTheCountsAtClubLevel)
{
    // Zero counts make this a race still without release details, which is what leads to the
    // question at the end of the test.
    addProgrammeRace(kimberley, 0, 0);
    show();
    pickRace(kimberley);
    EXPECT_TRUE(store::Table(folder(), kimberley).exists());
    // "N" marks a race that has its file but no birds yet; closing or a later showing settles it,
    // to "Y" with birds and to blank without.
    EXPECT_EQ(column("RaceMap1", "Flown"), std::vector<std::string>{"N"});
    EXPECT_EQ(ui::shared().currentRaceName, kimberley);
    EXPECT_EQ(text("Label59"), kimberley);
    EXPECT_EQ(text("Label103"), station);
    EXPECT_TRUE(w().isInFront(w().Panel2));
    EXPECT_TRUE(w().isInFront(w().Panel4));
    EXPECT_TRUE(w().isInFront(w().Panel6));
    EXPECT_FALSE(w().isInFront(w().Panel30));
    // Both index names are built from the race name with a fixed prefix, so each race has its own
    // velocity and member index and a switch of race has to change them.
    EXPECT_EQ(w().GebruikTable.indexName(), "Vel" + std::string(kimberley));
    EXPECT_EQ(w().Race1Table.indexName(), "Mem" + std::string(kimberley));
    EXPECT_EQ(w().ComboBox1->count(), 1);

    // A clock detail with no counts yet asks for them at club level.
    addStandardDetail();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::countsNeededText});
    EXPECT_TRUE(w().isInFront(w().Panel2));
    EXPECT_TRUE(w().isInFront(w().Panel5));
}

// The counterpart of the club test above: the same zero counts bring Panel30 forward, and adding a
// clock detail asks for nothing.
TEST_F(RaceCalcWindowTest, AtDivisionLevelANewRaceSaysTheCountsAreForClubs)
{
    openAt(race::Level::Division);
    addProgrammeRace(kimberley, 0, 0);
    show();
    pickRace(kimberley);
    EXPECT_TRUE(w().isInFront(w().Panel30));
    EXPECT_EQ(text("Label51"), "");
    addStandardDetail();
    EXPECT_TRUE(messages.none());   // the counts are asked for at club level only
}

TEST_F(RaceCalcWindowTest, ARefusedRaceNameClosesTheWindowWithItsMessageAndMakesNoFile)
{
    // Two kinds of refused name: one holding a path separator and one made of letters only, so a
    // check on characters alone would not pass this test.
    for (const std::string name : {"Kim/berley", "FixList"}) {
        SCOPED_TRACE(name);
        addProgrammeRace(name, 2, 20);
        // Taken after the programme row is added, so the later comparison covers only what showing
        // the window and picking the race might create.
        const std::vector<std::string> before = tableFiles();
        show();
        pickRace(name);
        // Two messages are required, but only the first, the refusal, is compared.
        ASSERT_EQ(messages.texts().size(), 2u);
        EXPECT_EQ(messages.texts()[0], racecalc::raceNameRefusedText);
        EXPECT_FALSE(w().isVisible());
        EXPECT_EQ(tableFiles(), before);
        EXPECT_EQ(column("RaceMap1", "Flown"), std::vector<std::string>{"N"});   // not settled

        messages.clear();
        show();   // the next showing behaves normally again
        // The "N" left by the refused pick is put back to blank by the next showing, as the race
        // has no rows.
        EXPECT_EQ(column("RaceMap1", "Flown"), std::vector<std::string>{""});
        EXPECT_EQ(text("Label142"), "");
        closeWindow();
        EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::recalculateSchemesText});
        messages.clear();
        // Removes this round's race so that the next name is alone in RaceMap1; the comparisons
        // above expect exactly one row.
        store::Table races(folder(), "RaceMap1");
        races.open();
        races.first();
        races.deleteRow();
    }
}

TEST_F(RaceCalcWindowTest, AFailedSwitchShowsTheNoteClosesAndSaysNothingMore)
{
    showWithRace();
    // The bad name is put straight into the list of picked races, behind the race already there,
    // so it sits at index 1. Selecting it does not switch races; the direct call to ComboBox1Click
    // below does.
    w().ComboBox1->addItem(QStringLiteral("Bad:Name"));
    w().ComboBox1->setCurrentIndex(1);
    QString shown;
    // The answer is queued before the switch because the note is modal: the call that opens it
    // does not return until the note is closed.
    modals.then([&](QDialog& note) {
        shown = note.objectName();
        for (std::size_t line = 0; line < TFileNameWindow::lines().size(); ++line)
            EXPECT_EQ(testsupport::control<QLabel>(note, ("Label" + std::to_string(line + 1)).c_str())->text(),
                      QString::fromUtf8(TFileNameWindow::lines()[line]));
        EXPECT_STREQ(TFileNameWindow::lines()[9], "To many seperate words with spaces in between must also be avoided");
        testsupport::click(note, "BitBtn1");
    });
    w().ComboBox1Click();
    EXPECT_EQ(shown, "FileNameWindow");
    // Unlike an ordinary close, this one gives no reminder to recalculate the schemes, though the
    // Flown mark is still settled.
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(column("RaceMap1", "Flown"), std::vector<std::string>{""});   // settled: no rows
}

TEST_F(RaceCalcWindowTest, SwitchingBackReloadsTheMemberAndTheOffersWithoutTouchingFlown)
{
    addProgrammeRace(kimberley, 2, 20);
    addProgrammeRace("Beaufort", 3, 30);
    // Only Beaufort has a basketed bird. A basketed race offers the member its basket birds, here
    // ring 7; a race without a basket offers the registered ones, here ring 100.
    addRow("BirdBasket", {{"RaceName", "Beaufort"}, {"MemNo", "1"}, {"RingNo", "7"}, {"Letters", "ZA"},
                          {"Year", "2026"}, {"MemberName", "Jan Smit"}});
    addRegistered("1", "100");
    show();
    pickRace("Beaufort");
    EXPECT_TRUE(w().raceBasketed());
    enterMember("1");
    EXPECT_EQ(column(racecalc::offeredBirdsTable, "RingNo"), std::vector<std::string>{"7"});
    EXPECT_TRUE(w().isInFront(w().Panel9));

    pickRace(kimberley);
    EXPECT_FALSE(w().raceBasketed());
    EXPECT_THAT(w().ComboBox1->count(), 2);
    // Races are listed in the order they were picked, so Beaufort is 0 and Kimberley is 1.
    w().ComboBox1->setCurrentIndex(0);   // Beaufort
    w().ComboBox1Click();
    EXPECT_TRUE(w().raceBasketed());
    EXPECT_EQ(text("Label59"), "Beaufort");
    EXPECT_EQ(ui::shared().currentRaceName, "Beaufort");
    EXPECT_EQ(column(racecalc::offeredBirdsTable, "RingNo"), std::vector<std::string>{"7"});
    // Member 1 is not entered again after the switches, so the 300 shows that the window reloads
    // the member for the race switched to.
    EXPECT_EQ(text("DistanceEdit"), "300");
    EXPECT_TRUE(messages.none());

    w().ComboBox1->setCurrentIndex(1);
    w().ComboBox1Click();
    EXPECT_EQ(column(racecalc::offeredBirdsTable, "RingNo"), std::vector<std::string>{"100"});
}

TEST_F(RaceCalcWindowTest, TheOptionsGridBringsThePanelsForward)
{
    showWithRace();
    struct Case {
        const char* option;
        QFrame* TRaceCalc1Window::*panel;
    };
    const Case cases[] = {
        {"Select Clock Detail", &TRaceCalc1Window::Panel5},   {"Select a New Race", &TRaceCalc1Window::Panel1},
        {"Release Detail for Race", &TRaceCalc1Window::Panel2}, {"Add New Clock Detail", &TRaceCalc1Window::Panel4},
        {"Show Race Result", &TRaceCalc1Window::Panel11},     {"Show Nomination Result", &TRaceCalc1Window::Panel6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // Raised before every option, so that Panel6 being in front afterwards is the work of this
        // click and not left over from the previous case.
        w().Panel17->raise();   // the notes over the bird entry
        clickRow("DBGrid7", QLatin1String(c.option));
        EXPECT_TRUE(w().isInFront(w().*c.panel));
        EXPECT_TRUE(w().isInFront(w().Panel6));
    }
    EXPECT_TRUE(messages.none());
}

}

namespace racetest {

TEST_F(RaceCalcWindowTest, PickingARaceWithBirdsFillsTheClockDetailFieldsFromItsFirstDetail)
{
    addProgrammeRace(kimberley, 2, 20);
    // The race file is made here with the catalogue's definition for the current level, so picking
    // finds a file with birds instead of making an empty one.
    store::Table(folder(), kimberley).createTable(catalogue::raceFileDef(kimberley, m_level));
    addRow(kimberley, {{"MemNo", "1"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "100"},
                       {"MemberName", "Jan Smit"}, {"Velocity", 1500.0},
                       {"StartClockDateTime", startDay() + store::encodeTime(8, 5, 30)},
                       {"EndClockDateTime", releaseDay() + store::encodeTime(21, 0, 0)},
                       {"BirdClockDate", releaseDay()},
                       {"ReleaseDateTime", releaseDay() + store::encodeTime(7, 0, 0)},
                       {"ReleaseDate", releaseDay()},
                       {"NightTimeN", "00:00:00"}});
    show();
    pickRace(kimberley);
    // The fields come from the row's stored times. The start of 08:05:30 shows as "8" and "5"
    // without leading zeros, while the seconds field is expected to read "00".
    EXPECT_EQ(text("SHEdit"), "8");
    EXPECT_EQ(text("SMEdit"), "5");
    EXPECT_EQ(text("SSEdit"), "00");
    EXPECT_EQ(text("PHEDit"), "21");
    EXPECT_EQ(text("PMEdit"), "00");
    EXPECT_EQ(text("RHEdit"), "7");
    EXPECT_EQ(w().BasketDatePicker->date(), QDate(2026, 3, 6));
    EXPECT_EQ(text("Label49"), "03/07/2026");
    // Panel14 comes forward without a clock detail being added by hand, because the stored row
    // already supplies one.
    EXPECT_TRUE(w().isInFront(w().Panel14));
    EXPECT_TRUE(w().isInFront(w().Panel11));
    EXPECT_TRUE(w().isInFront(w().Panel6));
    EXPECT_EQ(w().DBGrid3->rowsShown(), 1);
    EXPECT_TRUE(messages.none());
}

// A race file its owner marked read-only opens as it is stored, to be shown: its
// member and bird fields come up with nothing said, no row is tidied away or
// given the programme's counts, and a bird typed is refused with the program's
// message naming the file and this user's way to write it; the file stays byte
// for byte as it was.
TEST_F(RaceCalcWindowTest, AMarkedRaceFileOpensAndABirdTypedIsRefusedByName)
{
    addProgrammeRace(kimberley, 2, 20);
    store::Table(folder(), kimberley).createTable(catalogue::raceFileDef(kimberley, m_level));
    addRow(kimberley, {{"MemNo", "1"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "100"},
                       {"MemberName", "Jan Smit"}, {"Velocity", 2000.0},
                       {"StartClockDateTime", startDay() + store::encodeTime(21, 0, 0)},
                       {"EndClockDateTime", releaseDay() + store::encodeTime(19, 0, 0)},
                       {"BirdClockDate", releaseDay()},
                       {"ReleaseDateTime", releaseDay() + store::encodeTime(8, 0, 0)},
                       {"ReleaseDate", releaseDay()},
                       {"NightTimeN", "00:00:00"}});
    // A row without a full ring, which picking a writable race deletes.
    addRow(kimberley, {{"MemNo", "2"}, {"MemberName", "Piet Botha"}});
    const std::string file = store::Table(folder(), kimberley).filePath();
    // Marked only after both rows are written, since a marked file takes no more. An empty result
    // means the marking worked.
    ASSERT_EQ(testsupport::markReadOnly(file, true), "");
    const std::string before = testsupport::readBytes(file);

    show();
    // The keys below go to whichever widget has the focus, and Qt gives none in a window that is
    // not active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    pickRace(kimberley);
    EXPECT_TRUE(messages.none()) << testing::PrintToString(messages.texts());
    EXPECT_EQ(ui::shared().currentRaceName, kimberley);
    EXPECT_TRUE(w().isInFront(w().Panel14));
    EXPECT_TRUE(w().MemNoEdit->isVisible());
    EXPECT_TRUE(w().RingEdit->isVisible());
    // Both rows are shown, including the one without a ring: the tidying on picking has to leave a
    // marked file alone.
    EXPECT_EQ(w().DBGrid3->rowsShown(), 2);

    QTest::mouseClick(w().MemNoEdit, Qt::LeftButton);
    testsupport::typeWithTabs("1\t2\t0\t");
    // Stops here if the tabs did not lead to the ring field, as the bird would otherwise be typed
    // into other fields.
    ASSERT_EQ(QApplication::focusWidget(), w().RingEdit);
    // Tabs follow only the ring, letters and colour. The year, sex, hours and minutes move on by
    // themselves once full, so "2026BC" is year and colour, and "H104000" is sex H and 10:40:00.
    testsupport::typeWithTabs("101\tZA\t2026BC\tH104000");
    ASSERT_FALSE(messages.none());
    const std::string told = messages.texts().back();
    EXPECT_THAT(told, testing::StartsWith("The table " + file + " is marked read-only: nothing was written to it."));
    // The hint expected is the Unix command, so this check holds on systems where that is how a
    // file is made writable.
    EXPECT_THAT(told, testing::HasSubstr("chmod u+w"));
    // Compared as a plain truth value, so a failure prints the short message instead of the file's
    // bytes.
    EXPECT_TRUE(testsupport::readBytes(file) == before) << "the marked race file was written";
}

}
