// "Calculate Races" driven by its controls' names: whole sessions at each level,
// picking, refusing and switching races, clock details, the member line and the
// bird line's messages, and closing.
#include "race_calc_window_fixture.h"

#include "catalogue/race_file.h"
#include "racecalc/bird_entry.h"
#include "racecalc/bird_line.h"
#include "racecalc/calc_tables.h"
#include "racecalc/entry_texts.h"
#include "racecalc/member_distance.h"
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

const TypedBird birdA{"100", "ZA", "2026", "BB", "C", "10", "30", "00"};
const TypedBird birdB{"101", "ZA", "2026", "BC", "H", "10", "40", "00"};
const TypedBird birdC{"200", "ZA", "2026", "RC", "C", "10", "20", "00"};

std::string texts(const store::Value& v)
{
    if (const auto* s = std::get_if<std::string>(&v))
        return *s;
    if (const auto* n = std::get_if<std::int64_t>(&v))
        return std::to_string(*n);
    if (const auto* d = std::get_if<double>(&v))
        return store::formatFloat(*d);
    return "";
}

class RaceCalcSession : public RaceCalcWindowTest {
protected:
    // The race picked, its release counts and clock detail added.
    void startRace(race::Level level)
    {
        if (level != m_level)
            openAt(level);
        addProgrammeRace(kimberley, 2, 20);
        show();
        pickRace(kimberley);
        if (level == race::Level::Club) {
            w().MemberEdit->setText(QStringLiteral("2"));
            w().PigeonEdit->setText(QStringLiteral("20"));
            testsupport::click(w(), "ReleaseBitBtn");
        }
        addStandardDetail();
    }

    // One field of each row of the race, in key order.
    std::vector<std::string> raceColumn(const std::string& field) { return column(kimberley, field); }

    std::string cell(const std::string& field, const std::string& ringNo)
    {
        store::Table raceFile(folder(), kimberley);
        raceFile.open();
        for (raceFile.first(); !raceFile.eof(); raceFile.next())
            if (raceFile.asString("RingNo") == ringNo)
                return texts(raceFile.value(field));
        return "missing";
    }
};

}

TEST_F(RaceCalcSession, EachLevelEntersBirdsWithVelocitiesPositionsAndTheLevelsNames)
{
    struct LevelCase {
        race::Level level;
        std::vector<const char*> memberClub;   // fields that take the member's club
        std::vector<const char*> ownName;      // fields that take "Kestrels"
        const char* members;
        const char* pigeons;
    };
    const LevelCase cases[] = {
        {race::Level::Club, {"ClubName"}, {"OrgName"}, "ClubMembers", "ClubPigeons"},
        {race::Level::Division, {"ClubName", "OrgName"}, {"DivName"}, "ClubMembers", "ClubPigeons"},
        {race::Level::Federation, {"ClubName", "OrgName"}, {"FedName"}, "ClubMembers", "ClubPigeons"},
        {race::Level::Combine, {"ClubName", "OrgName", "FedName"}, {"CombName"}, "FedMembers", "FedPigeons"},
    };
    for (const LevelCase& c : cases) {
        SCOPED_TRACE(race::levelCode(c.level));
        startRace(c.level);
        ASSERT_TRUE(w().clockDetailInUse().has_value());

        enterMember("1");
        EXPECT_EQ(text("Label36"), "Jan Smit");
        EXPECT_EQ(text("DistanceEdit"), "300");
        enterBird(birdA);
        EXPECT_EQ(text("SpeedEdit"), "2000");
        EXPECT_EQ(text("Label9"), "1");
        enterBird(birdB);
        EXPECT_EQ(text("SpeedEdit"), "1875");
        EXPECT_EQ(text("Label9"), "2");

        enterMember("2");
        EXPECT_EQ(text("DistanceEdit"), "240");
        enterBird(birdC);
        // A time-only bird: "TIME" as the colour, then the ring field makes up its ring.
        w().ColorEdit->setText(QStringLiteral("TIME"));
        w().RingEditEnter();
        EXPECT_EQ(text("RingEdit"), "4");   // three rows in the race, plus one
        EXPECT_EQ(text("LetEdit"), "XX");
        EXPECT_EQ(text("YearEdit"), "3000");
        for (auto [field, value] : {std::pair{w().SexEdit, ""}, {w().UurEdit, "10"}, {w().MinEdit, "10"}})
            field->setText(QLatin1String(value));
        w().SekEdit->setText(QStringLiteral("00"));
        w().SekEditExit();
        EXPECT_EQ(text("Label9"), "3");

        EXPECT_THAT(raceColumn("RingNo"), ElementsAre("100", "101", "4", "200"));
        EXPECT_THAT(raceColumn("Velocity"), ElementsAre("2000", "1875", "1846.1538", "1714.2857"));
        EXPECT_THAT(raceColumn("Position"), ElementsAre("1", "2", "3", "4"));
        const bool club = c.level == race::Level::Club;
        EXPECT_THAT(raceColumn("ClubPosition"),
                    club ? ElementsAre("1", "2", "3", "4") : ElementsAre("", "", "", ""));
        EXPECT_THAT(raceColumn("BirdColour"), ElementsAre("BB", "BC", "TIME", "RC"));
        EXPECT_THAT(raceColumn("SecFrac"), ElementsAre("00", "00", "00", "00"));
        EXPECT_THAT(raceColumn("Province"), ElementsAre("Gauteng", "Gauteng", "Gauteng", "Gauteng"));
        EXPECT_THAT(raceColumn("Group"), ElementsAre("A", "A", "B", "B"));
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

        messages.clear();
        closeWindow();
        EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::recalculateSchemesText});
        EXPECT_EQ(column("RaceMap1", "Flown"), std::vector<std::string>{"Y"});
        messages.clear();
    }
}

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
    addRow("MembersList1", {{"MemNo", "9"}});
    addRow("DistanceRecord", {{"MemNo", "1"}, {"RaceName", ""}, {"MemberName", "Jan Smit"}});
    addRow("RaceMap1", {{"RaceName", ""}, {"RaceType", "Special Races"}});
    addProgrammeRace(kimberley, 2, 20);
    show();
    EXPECT_EQ(column("MembersList1", "MemNo"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(rowCount("DistanceRecord"), 2);
    EXPECT_EQ(column("RaceMap1", "RaceName"), std::vector<std::string>{kimberley});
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
    EXPECT_EQ(w().Memo1->toPlainText().split(QLatin1Char('\n')).size(), 13);
    EXPECT_TRUE(messages.none());
}

TEST_F(RaceCalcWindowTest, PickingANewRaceMakesItsFileAndAskingForTheCountsAtClubLevel)
{
    addProgrammeRace(kimberley, 0, 0);
    show();
    pickRace(kimberley);
    EXPECT_TRUE(store::Table(folder(), kimberley).exists());
    EXPECT_EQ(column("RaceMap1", "Flown"), std::vector<std::string>{"N"});
    EXPECT_EQ(ui::shared().currentRaceName, kimberley);
    EXPECT_EQ(text("Label59"), kimberley);
    EXPECT_EQ(text("Label103"), station);
    EXPECT_TRUE(w().isInFront(w().Panel2));
    EXPECT_TRUE(w().isInFront(w().Panel4));
    EXPECT_TRUE(w().isInFront(w().Panel6));
    EXPECT_FALSE(w().isInFront(w().Panel30));
    EXPECT_EQ(w().GebruikTable.indexName(), "Vel" + std::string(kimberley));
    EXPECT_EQ(w().Race1Table.indexName(), "Mem" + std::string(kimberley));
    EXPECT_EQ(w().ComboBox1->count(), 1);

    // A clock detail with no counts yet asks for them at club level.
    addStandardDetail();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::countsNeededText});
    EXPECT_TRUE(w().isInFront(w().Panel2));
    EXPECT_TRUE(w().isInFront(w().Panel5));
}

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
    for (const std::string name : {"Kim/berley", "FixList"}) {
        SCOPED_TRACE(name);
        addProgrammeRace(name, 2, 20);
        const std::vector<std::string> before = tableFiles();
        show();
        pickRace(name);
        ASSERT_EQ(messages.texts().size(), 2u);
        EXPECT_EQ(messages.texts()[0], racecalc::raceNameRefusedText);
        EXPECT_FALSE(w().isVisible());
        EXPECT_EQ(tableFiles(), before);
        EXPECT_EQ(column("RaceMap1", "Flown"), std::vector<std::string>{"N"});   // not settled

        messages.clear();
        show();   // the next showing behaves normally again
        EXPECT_EQ(column("RaceMap1", "Flown"), std::vector<std::string>{""});
        EXPECT_EQ(text("Label142"), "");
        closeWindow();
        EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::recalculateSchemesText});
        messages.clear();
        store::Table races(folder(), "RaceMap1");
        races.open();
        races.first();
        races.deleteRow();
    }
}

TEST_F(RaceCalcWindowTest, AFailedSwitchShowsTheNoteClosesAndSaysNothingMore)
{
    addProgrammeRace(kimberley, 2, 20);
    show();
    pickRace(kimberley);
    w().ComboBox1->addItem(QStringLiteral("Bad:Name"));
    w().ComboBox1->setCurrentIndex(1);
    QString shown;
    modals.then([&](QDialog& note) {
        shown = note.objectName();
        EXPECT_EQ(testsupport::control<QLabel>(note, "Label10")->text(),
                  "To many seperate words with spaces in between must also be avoided");
        testsupport::click(note, "BitBtn1");
    });
    w().ComboBox1Click();
    EXPECT_EQ(shown, "FileNameWindow");
    EXPECT_FALSE(w().isVisible());
    EXPECT_TRUE(messages.none());
    EXPECT_EQ(column("RaceMap1", "Flown"), std::vector<std::string>{""});   // settled: no rows
}

TEST_F(RaceCalcWindowTest, SwitchingBackReloadsTheMemberAndTheOffersWithoutTouchingFlown)
{
    addProgrammeRace(kimberley, 2, 20);
    addProgrammeRace("Beaufort", 3, 30);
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
    w().ComboBox1->setCurrentIndex(0);   // Beaufort
    w().ComboBox1Click();
    EXPECT_TRUE(w().raceBasketed());
    EXPECT_EQ(text("Label59"), "Beaufort");
    EXPECT_EQ(ui::shared().currentRaceName, "Beaufort");
    EXPECT_EQ(column(racecalc::offeredBirdsTable, "RingNo"), std::vector<std::string>{"7"});
    EXPECT_EQ(text("DistanceEdit"), "300");
    EXPECT_TRUE(messages.none());

    w().ComboBox1->setCurrentIndex(1);
    w().ComboBox1Click();
    EXPECT_EQ(column(racecalc::offeredBirdsTable, "RingNo"), std::vector<std::string>{"100"});
}

TEST_F(RaceCalcWindowTest, ClockDetailRefusalsAndTheCountsOnlyRow)
{
    addProgrammeRace(kimberley, 2, 20);
    show();
    pickRace(kimberley);
    // Release details on an empty table leave a row of counts only.
    w().MemberEdit->setText(QStringLiteral("3"));
    w().PigeonEdit->setText(QStringLiteral("33"));
    testsupport::click(w(), "ReleaseBitBtn");
    EXPECT_EQ(column(racecalc::clockDetailsTable, "BirdNumber"), std::vector<std::string>{"33"});
    EXPECT_EQ(column(racecalc::clockDetailsTable, "RaceName"), std::vector<std::string>{""});

    addStandardDetail();
    EXPECT_EQ(column(racecalc::clockDetailsTable, "RaceName"), std::vector<std::string>{kimberley});
    EXPECT_EQ(column(racecalc::clockDetailsTable, "BirdNumber"), std::vector<std::string>{"33"});
    EXPECT_EQ(text("Label53"), "03/06/2026 21:00:00");
    EXPECT_EQ(text("Label49"), "03/07/2026");
    EXPECT_TRUE(w().isInFront(w().Panel14));

    addStandardDetail();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::clockDetailUsedText});
    EXPECT_TRUE(w().isInFront(w().Panel5));
    messages.clear();

    w().RSEdit->setText(QStringLiteral("01"));
    w().PSEDit->setText(QStringLiteral("00"));
    w().RHEdit->setText(QStringLiteral("19"));
    testsupport::click(w(), "AddClockBitBtn");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::releaseAfterStopText});
    EXPECT_EQ(rowCount(racecalc::clockDetailsTable), 1);
}

TEST_F(RaceCalcWindowTest, TheClockDetailFieldsPadStepAndColourTheirCaptions)
{
    show();
    w().RMEdit->setText(QString());
    w().TimeEditExit(w().RMEdit);
    EXPECT_EQ(text("RMEdit"), "00");
    w().NHEdit->setText(QStringLiteral("7"));
    w().TimeEditExit(w().NHEdit);
    EXPECT_EQ(text("NHEdit"), "07");
    w().SMEdit->setText(QStringLiteral("7"));
    w().TimeEditExit(w().SMEdit);
    EXPECT_EQ(text("SMEdit"), "7");   // only night fields are padded
    w().RHEditEnter();
    EXPECT_EQ(text("RHEdit"), "");

    const auto colour = [](QLabel* caption) { return caption->palette().color(QPalette::WindowText); };
    w().PickerDropDown(w().ReleaseDatePicker);
    EXPECT_EQ(colour(w().Label21), QColor(0, 255, 0));
    w().PickerCloseUp(w().ReleaseDatePicker);
    EXPECT_EQ(colour(w().Label21), QColor(Qt::red));
}

TEST_F(RaceCalcWindowTest, TwoClockDetailsAskTheMemberWhichToUse)
{
    addProgrammeRace(kimberley, 2, 20);
    show();
    pickRace(kimberley);
    addStandardDetail();
    addStandardDetail("09");   // the overnight birds' detail
    enterMember("1");
    EXPECT_FALSE(w().clockDetailInUse().has_value());
    EXPECT_EQ(text("Label53"), "");
    EXPECT_FALSE(text("Label146").isEmpty());
    EXPECT_TRUE(w().isInFront(w().Panel28));
    EXPECT_TRUE(w().isInFront(w().Panel10));

    enterBird(birdA);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::noClockDetailText});
    EXPECT_EQ(rowCount(kimberley), 0);
    messages.clear();

    clickRow("ClockDetailDBGrid", QStringLiteral("09:00:00"), 5);
    EXPECT_EQ(text("Label58"), "09:00:00");
    EXPECT_EQ(text("Label127"), "09:00:00");
    EXPECT_TRUE(w().isInFront(w().Panel6));
    EXPECT_TRUE(w().isInFront(w().Panel11));
    TypedBird overnight = birdA;
    overnight.hours = "19";   // 11 hours flown, 9 of them dark: 120 minutes
    overnight.minutes = "00";
    enterBird(overnight);
    EXPECT_EQ(text("SpeedEdit"), "2500");
}

TEST_F(RaceCalcWindowTest, TheMemberLinesDistanceMessages)
{
    addMember("3", "Koos Kok", "Falcons");
    addMember("4", "Sarel Seun", "Falcons");
    addDistance("3", "Koos Kok", 0.0);
    addProgrammeRace(kimberley, 2, 20);
    show();
    pickRace(kimberley);

    enterMember("3");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::distanceZeroText});
    messages.clear();
    enterMember("4");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::stationNotFoundText});
    EXPECT_EQ(text("DistanceEdit"), "0");
    messages.clear();

    w().DistanceEdit->setText(QStringLiteral("512.5"));
    w().DistanceEditExit();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::distanceNotUpdatedText});
    messages.clear();
    enterMember("3");
    messages.clear();
    w().DistanceEdit->setText(QStringLiteral("512.5"));
    w().DistanceEditExit();
    EXPECT_TRUE(messages.none());
    EXPECT_THAT(column("DistanceRecord", "Distance"), ElementsAre("300", "240", "512.5"));
    w().MemNoEdit->clear();
    w().DistanceEditExit();
    EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::noMemberCodeText});
}

TEST_F(RaceCalcWindowTest, AnUnknownMemberCodeOpensTheMemberList)
{
    addProgrammeRace(kimberley, 2, 20);
    show();
    pickRace(kimberley);
    modals.then([](QDialog& list) {
        EXPECT_EQ(list.objectName(), "MemberListWindow");
        auto* grid = testsupport::control<ui::DataGrid>(list, "MemberListGrid");
        for (int r = 0; r < grid->rowsShown(); ++r)
            if (grid->cellText(r, 0) == "2" || grid->cellText(r, 1) == "Piet Botha")
                emit grid->clicked(grid->model()->index(r, 0));
    });
    enterMember("77");
    EXPECT_EQ(text("MemNoEdit"), "2");
    EXPECT_EQ(text("Label36"), "");   // loaded when the field is left again
    w().MemNoEditExit();
    EXPECT_EQ(text("Label36"), "Piet Botha");
    EXPECT_EQ(ui::shared().selectedMemberName, "Piet Botha");
}

TEST_F(RaceCalcWindowTest, TheBirdLinesMessages)
{
    addProgrammeRace(kimberley, 2, 20);
    show();
    pickRace(kimberley);
    addStandardDetail();
    enterMember("1");
    messages.clear();

    struct Case {
        const char* what;
        QLineEdit* TRaceCalc1Window::*field;
        const char* typed;
        void (TRaceCalc1Window::*handler)();
        const char* message;   // nullptr: none
        const char* after;     // what the field shows after
    };
    const Case cases[] = {
        {"letter in ring", &TRaceCalc1Window::RingEdit, "12a", nullptr, racecalc::figuresOnlyText, ""},
        {"figure in letters", &TRaceCalc1Window::LetEdit, "Z1", nullptr, racecalc::lettersOnlyText, ""},
        {"empty letters", &TRaceCalc1Window::LetEdit, "", &TRaceCalc1Window::LetEditExit,
         racecalc::lettersNeededText, ""},
        {"letters upper-cased", &TRaceCalc1Window::LetEdit, "za", &TRaceCalc1Window::LetEditExit, nullptr, "ZA"},
        {"empty year", &TRaceCalc1Window::YearEdit, "", &TRaceCalc1Window::YearEditExit, racecalc::yearNeededText,
         ""},
        {"sex X", &TRaceCalc1Window::SexEdit, "x", &TRaceCalc1Window::SexEditExit, racecalc::sexText, "X"},
        {"sex h", &TRaceCalc1Window::SexEdit, "h", &TRaceCalc1Window::SexEditExit, nullptr, "H"},
        {"hours 24", &TRaceCalc1Window::UurEdit, "24", &TRaceCalc1Window::UurEditExit, racecalc::hoursText, "24"},
        {"hours 7", &TRaceCalc1Window::UurEdit, "7", &TRaceCalc1Window::UurEditExit, nullptr, "07"},
        {"minutes 60", &TRaceCalc1Window::MinEdit, "60", &TRaceCalc1Window::MinEditExit, racecalc::minutesText,
         "60"},
        {"minutes empty", &TRaceCalc1Window::MinEdit, "", &TRaceCalc1Window::MinEditExit, nullptr, "00"},
        {"seconds 60", &TRaceCalc1Window::SekEdit, "60", &TRaceCalc1Window::SekEditExit, racecalc::secondsText,
         "60"},
        {"seconds empty", &TRaceCalc1Window::SekEdit, "", &TRaceCalc1Window::SekEditExit, nullptr, "00"},
        {"colour upper-cased", &TRaceCalc1Window::ColorEdit, "bb", &TRaceCalc1Window::ColorEditExit, nullptr,
         "BB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QLineEdit* field = w().*c.field;
        field->setText(QLatin1String(c.typed));
        if (c.handler)
            (w().*c.handler)();
        EXPECT_EQ(messages.texts(), c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(field->text(), QLatin1String(c.after));
        messages.clear();
    }

    // The ring check on entering the clock time, in order ring, letters, year.
    for (auto [ring, letters, year, message] :
         {std::tuple{"", "ZA", "2026", racecalc::ringNeededText}, {"5", "", "2026", racecalc::lettersNeededText},
          {"5", "ZA", "", racecalc::yearNeededText}}) {
        w().RingEdit->setText(QLatin1String(ring));
        w().LetEdit->setText(QLatin1String(letters));
        w().YearEdit->setText(QLatin1String(year));
        w().MinEditEnter();
        EXPECT_EQ(messages.texts(), std::vector<std::string>{message});
        messages.clear();
    }
    EXPECT_EQ(rowCount(kimberley), 0);
}

TEST_F(RaceCalcWindowTest, ARingFoundInTheOfferedBirdsFillsTheLine)
{
    addRegistered("1", "100", "ZA", "2026");
    addRegistered("1", "100", "ZB", "2026");
    addRegistered("1", "300", "GP", "2025");
    addProgrammeRace(kimberley, 2, 20);
    show();
    pickRace(kimberley);
    enterMember("1");
    w().RingEdit->setText(QStringLiteral("300"));
    EXPECT_EQ(text("LetEdit"), "GP");
    EXPECT_EQ(text("YearEdit"), "2025");
    EXPECT_EQ(text("ColorEdit"), "BB");
    EXPECT_TRUE(messages.none());
    w().RingEdit->setText(QStringLiteral("100"));
    EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::moreThanOneBirdText});

    // Picking from the list fills the line the same way.
    messages.clear();
    clickRow("MemberDBGrid", QStringLiteral("300"));
    EXPECT_EQ(text("RingEdit"), "300");
    EXPECT_EQ(text("LetEdit"), "GP");
}

TEST_F(RaceCalcWindowTest, ABirdRefusedByTheRegistrationCheckStaysOutOfTheRaceAndTheRegister)
{
    setFix("RegOption", std::string("Only"));
    addRegistered("1", "100");
    addProgrammeRace(kimberley, 2, 20);
    show();
    pickRace(kimberley);
    addStandardDetail();
    enterMember("1");
    enterBird(birdA);   // registered
    modals.then([](QDialog& warning) {
        EXPECT_EQ(warning.objectName(), "BirdWindow");
        EXPECT_EQ(testsupport::control<QLabel>(warning, "Label8")->text(), "101");
        warning.accept();
    });
    enterBird(birdB);   // not registered
    EXPECT_EQ(column(kimberley, "RingNo"), std::vector<std::string>{"100"});
    EXPECT_EQ(column("BirdRegister", "RingNo"), std::vector<std::string>{"100"});
    EXPECT_EQ(column(racecalc::offeredBirdsTable, "RingNo"), (std::vector<std::string>{"100", "101"}));
    EXPECT_EQ(text("Label9"), "0");
}

TEST_F(RaceCalcWindowTest, TheOptionsGridBringsThePanelsForward)
{
    addProgrammeRace(kimberley, 2, 20);
    show();
    pickRace(kimberley);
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
        w().Panel17->raise();   // the notes over the bird entry
        clickRow("DBGrid7", QLatin1String(c.option));
        EXPECT_TRUE(w().isInFront(w().*c.panel));
        EXPECT_TRUE(w().isInFront(w().Panel6));
    }
    EXPECT_TRUE(messages.none());
}

}

namespace racetest {

// The bird line typed at the keyboard, the focus moving as the fields fill: two
// figures of seconds move on to the ring, which leaves the seconds and enters the bird.
TEST_F(RaceCalcWindowTest, TypingABirdLineEntersTheBirdAsTheSecondsAreLeft)
{
    addProgrammeRace(kimberley, 2, 20);
    show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    pickRace(kimberley);
    addStandardDetail();
    enterMember("1");
    messages.clear();

    w().RingEdit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w().RingEdit, QStringLiteral("100"));
    QTest::keyClick(w().RingEdit, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w().LetEdit);
    QTest::keyClicks(w().LetEdit, QStringLiteral("za"));
    QTest::keyClick(w().LetEdit, Qt::Key_Tab);
    EXPECT_EQ(text("LetEdit"), "ZA");
    QTest::keyClicks(w().YearEdit, QStringLiteral("2026"));   // four figures move on
    EXPECT_EQ(QApplication::focusWidget(), w().ColorEdit);
    QTest::keyClicks(w().ColorEdit, QStringLiteral("blue"));
    EXPECT_EQ(QApplication::focusWidget(), w().SexEdit);
    QTest::keyClicks(w().SexEdit, QStringLiteral("c"));
    EXPECT_EQ(QApplication::focusWidget(), w().UurEdit);
    EXPECT_EQ(text("SexEdit"), "C");
    QTest::keyClicks(w().UurEdit, QStringLiteral("10"));
    QTest::keyClicks(w().MinEdit, QStringLiteral("30"));
    EXPECT_EQ(QApplication::focusWidget(), w().SekEdit);
    QTest::keyClicks(w().SekEdit, QStringLiteral("00"));
    EXPECT_EQ(QApplication::focusWidget(), w().RingEdit);
    EXPECT_EQ(text("SpeedEdit"), "2000");
    EXPECT_EQ(column(kimberley, "BirdColour"), std::vector<std::string>{"BLUE"});
    EXPECT_TRUE(messages.none());

    // Leaving the letters empty keeps the focus there, with its message once.
    w().LetEdit->clear();
    w().LetEdit->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w().LetEdit, Qt::Key_Tab);
    EXPECT_EQ(messages.texts(), std::vector<std::string>{racecalc::lettersNeededText});
    EXPECT_EQ(QApplication::focusWidget(), w().LetEdit);
}

}
