// The entry panels of "Calculate Races" driven by their controls' names: clock
// and release details, the member line with its distance messages and the member
// list, the bird line's checks and messages at the keyboard and by its handlers,
// the registration check, and the clock import's stepping of the member code.
#include "race_calc_window_fixture.h"
#include "date_section_click.h"
#include "typed_keys.h"

#include "racecalc/bird_entry.h"
#include "racecalc/bird_line.h"
#include "racecalc/calc_tables.h"
#include "racecalc/clock_detail_entry.h"
#include "racecalc/member_distance.h"
#include "store/table.h"
#include "ui/data_grid.h"
#include "ui/shared_values.h"

#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <gmock/gmock.h>

#include <tuple>

namespace racetest {

using testing::ElementsAre;

TEST_F(RaceCalcWindowTest, TheClockDetailDatesStepOverTheEndsOfMonthsAndYears)
{
    struct Step { QDate from; int section; Qt::Key key; QDate want; };
    const Step steps[] = {
        {QDate(2026, 12, 1), 2, Qt::Key_Down, QDate(2026, 11, 30)},   // the day before a race on the 1st
        {QDate(2026, 12, 1), 0, Qt::Key_Down, QDate(2026, 11, 30)},   // the weekday likewise
        {QDate(2026, 12, 31), 1, Qt::Key_Up, QDate(2027, 1, 31)},
    };
    showWithRace();
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    for (QDateEdit* picker :
         {w().BasketDatePicker, w().ReleaseDatePicker, w().EndClockDatePicker, w().BirdClockedDatePicker}) {
        ASSERT_TRUE(picker->isVisible()) << picker->objectName().toStdString();
        for (const Step& s : steps) {
            SCOPED_TRACE(picker->objectName().toStdString() + " " + s.from.toString(Qt::ISODate).toStdString());
            picker->setDate(s.from);
            testsupport::clickDateSection(*picker, s.section);
            QTest::keyClick(picker, s.key);
            EXPECT_EQ(picker->date(), s.want);
            EXPECT_EQ(picker->displayFormat(), QStringLiteral("dddd, MMMM d, yyyy"));
        }
    }
}

TEST_F(RaceCalcWindowTest, ClockDetailRefusalsAndTheCountsOnlyRow)
{
    showWithRace();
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
    showWithRace();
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
    showWithRace();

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
    showWithRace();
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
    showWithRace();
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
    showWithRace();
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

// A Year typed over a line guessed among several birds of its number gives the
// line the colour and sex of the member's bird it then names, which the race
// stores; a year of no bird of the member leaves the line a guess that takes no
// time.
TEST_F(RaceCalcWindowTest, AYearTypedOverAGuessTakesTheColourAndSexOfTheBirdItNames)
{
    for (const auto& [year, colour, sex] : {std::tuple{"2025", "BB", "C"}, {"2026", "RC", "H"}})
        addRow("BirdRegister", {{"MemNo", "1"}, {"RingNo", "100"}, {"Letters", "ZA"}, {"Year", year},
                                {"Colour", colour}, {"Sex", sex}, {"MemberName", "Registered"}});
    showActiveWithDetail();
    enterMember("1");
    messages.clear();
    const std::vector<std::string> moreThanOne{racecalc::moreThanOneBirdText};

    w().RingEdit->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w().RingEdit, QStringLiteral("100"));
    EXPECT_EQ(messages.texts(), moreThanOne);
    messages.clear();
    EXPECT_EQ(text("YearEdit"), "2025");

    struct Case {
        const char* year;
        const char* colour;
        const char* sex;
        bool guess;
    };
    const Case cases[] = {{"2024", "BB", "C", true}, {"2026", "RC", "H", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        QTest::mouseClick(w().YearEdit, Qt::LeftButton);
        QTest::keyClick(w().YearEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w().YearEdit, QLatin1String(c.year));
        EXPECT_EQ(QApplication::focusWidget(), w().ColorEdit);
        EXPECT_EQ(text("ColorEdit"), c.colour);
        EXPECT_EQ(text("SexEdit"), c.sex);
        QTest::keyClick(w().ColorEdit, Qt::Key_Tab);
        QTest::keyClick(w().SexEdit, Qt::Key_Tab);
        if (c.guess) {
            EXPECT_EQ(messages.texts(), moreThanOne);
            messages.clear();
            EXPECT_EQ(QApplication::focusWidget(), w().MemberDBGrid);
            continue;
        }
        EXPECT_EQ(QApplication::focusWidget(), w().UurEdit);
        QTest::keyClicks(w().UurEdit, QStringLiteral("10"));
        QTest::keyClicks(w().MinEdit, QStringLiteral("30"));
        QTest::keyClicks(w().SekEdit, QStringLiteral("00"));
    }
    EXPECT_TRUE(messages.none()) << messages.texts().front();
    EXPECT_EQ(column(kimberley, "Year"), std::vector<std::string>{"2026"});
    EXPECT_EQ(column(kimberley, "BirdColour"), std::vector<std::string>{"RC"});
    EXPECT_EQ(column(kimberley, "BirdSex"), std::vector<std::string>{"H"});
}

TEST_F(RaceCalcWindowTest, ABirdRefusedByTheRegistrationCheckStaysOutOfTheRaceAndTheRegister)
{
    onlyBird100Registered();
    showWithRace();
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

// The bird line typed at the keyboard, the focus moving as the fields fill: two
// figures of seconds move on to the ring, which leaves the seconds and enters the bird.
TEST_F(RaceCalcWindowTest, TypingABirdLineEntersTheBirdAsTheSecondsAreLeft)
{
    showActiveWithDetail();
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

// Birds typed with a Tab only after a field that is not full: a full field moves on
// by itself, so a Tab there would pass over the next one. A field passed with Tab
// keeps what it holds, for the second bird what the first left in it.
TEST_F(RaceCalcWindowTest, BirdsTypedWithTabOnlyAfterFieldsNotFullGetTheTimesTyped)
{
    startTypingBirds();
    if (HasFatalFailure())
        return;

    struct Bird {
        const char* keys;
        const char* ring;
        const char* year;
        const char* colour;
        const char* sex;
        const char* time;
    };
    const Bird birds[] = {
        {"2400102\tZA\t2024BB\tC115240", "2400102", "2024", "BB", "C", "11:52:40"},
        {"2400115\tZA\t2024\t\t120307", "2400115", "2024", "BB", "C", "12:03:07"},
        {"24001160ZA\t2023BLUEH123456", "24001160", "2023", "BLUE", "H", "12:34:56"},
    };
    for (const Bird& b : birds) {
        SCOPED_TRACE(b.ring);
        testsupport::typeWithTabs(b.keys);
        EXPECT_EQ(QApplication::focusWidget(), w().RingEdit);
        store::Table race(db(), kimberley);
        race.open();
        ASSERT_TRUE(race.findKey({"1", "ZA", b.year, b.ring}));
        EXPECT_EQ(race.asString("BirdColour"), b.colour);
        EXPECT_EQ(race.asString("BirdSex"), b.sex);
        EXPECT_EQ(race.asString("BirdClockTime"), b.time);
    }
    EXPECT_TRUE(messages.none()) << messages.texts().front();
}

// A Sec Frac by the mouse and keys as the user's guide gives them: a click does not
// select, and the full box refuses more figures, so each box clicked into is
// selected first. Typed before "Sec" it goes with the bird; typed after the bird
// is written, leaving "Sec" again by a click writes the bird once more with it.
TEST_F(RaceCalcWindowTest, ASecFracTypedAsTheGuideSaysGoesWithItsBird)
{
    startTypingBirds();
    if (HasFatalFailure())
        return;

    const auto clickSelectAndType = [](QLineEdit* box, const char* keys) {
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        testsupport::typeWithTabs(keys);
    };
    const auto stored = [this](const char* ring) {
        store::Table race(db(), kimberley);
        race.open();
        EXPECT_TRUE(race.findKey({"1", "ZA", "2026", ring}));
        return std::pair(race.asString("SecFrac"), race.asString("Velocity"));
    };

    // Before "Sec": from "Hours" into "Sec Frac" and back.
    testsupport::typeWithTabs("100\tZA\t2026BB\tC");
    ASSERT_EQ(QApplication::focusWidget(), w().UurEdit);
    clickSelectAndType(w().Edit4, "03");
    clickSelectAndType(w().UurEdit, "103000");
    EXPECT_EQ(stored("100"), std::pair(std::string("03"), std::string("1999.9997")));

    // After the bird is written: "Sec Frac", then a click into "Sec" and one into "Number".
    testsupport::typeWithTabs("101\tZA\t2026BB\tC104000");
    clickSelectAndType(w().Edit4, "05");
    QTest::mouseClick(w().SekEdit, Qt::LeftButton);
    QTest::mouseClick(w().RingEdit, Qt::LeftButton);
    EXPECT_EQ(stored("101"), std::pair(std::string("05"), std::string("1874.9995")));
    EXPECT_TRUE(messages.none()) << messages.texts().front();
}

// The velocity box is left at its start, not scrolled to the figure's end: its
// first and last characters both lie inside it as painted; and it has room for
// any velocity of four digits.
TEST_F(RaceCalcWindowTest, TheVelocityShowsWholeFromItsFirstFigure)
{
    showWithRace();
    addStandardDetail();
    enterMember("1");
    TypedBird slow = birdA;
    slow.hours = "11";
    slow.minutes = "20";
    slow.seconds = "35";
    enterBird(slow);
    ASSERT_EQ(text("SpeedEdit"), "1495.6377");

    QLineEdit* box = w().SpeedEdit;
    box->grab();   // laid out and painted as on screen
    const int middle = box->height() / 2;
    EXPECT_EQ(box->cursorPositionAt(QPoint(box->contentsRect().left(), middle)), 0);
    EXPECT_EQ(box->cursorPositionAt(QPoint(box->contentsRect().right(), middle)), box->text().size());
    const int widest = box->fontMetrics().horizontalAdvance(QStringLiteral("9999.9999"));
    EXPECT_GT(box->contentsRect().width(), widest);
}

TEST_F(RaceCalcWindowTest, WhileAClockImportModeIsSetTheLinesOwnChecksRest)
{
    showWithRace();
    w().setClockImportMode(TRaceCalc1Window::ClockImportMode::OwnFolder);

    w().MemNoEditEnter();
    w().RingEdit->setText(QStringLiteral("12a"));
    EXPECT_TRUE(messages.none());
}

}
