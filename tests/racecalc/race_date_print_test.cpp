// The race date typed in the print options moves the race's release: birds typed
// in "Calculate Races" before the print and after it end up as in a race whose
// birds were all typed with that release. A date that would put the release at or
// before a clock's start, at or after a clocking, or leave a bird no flying time
// once its clock is corrected is refused with nothing stored; one that passes is
// asked about first, and "No" stores nothing.
#include "race_calc_window_fixture.h"
#include "table_rows.h"
#include "typed_keys.h"

#include "racecalc/calc_tables.h"
#include "results/TRaceNomSelectWindow.h"
#include "ui/shared_values.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace racetest {

namespace {

// Member 1's third bird, clocked last.
const TypedBird bird102{"102", "ZA", "2026", "BB", "C", "10", "50", "00"};

class RaceDatePrintTest : public RaceCalcWindowTest {
protected:
    void SetUp() override
    {
        RaceCalcWindowTest::SetUp();
        m_options = std::make_unique<TRaceNomSelectWindow>(db());
    }
    void TearDown() override
    {
        m_options.reset();
        RaceCalcWindowTest::TearDown();
    }

    // The member typed in "Calculate Races" and these birds entered.
    void typeBirds(const char* memNo, std::initializer_list<TypedBird> birds)
    {
        enterMember(memNo);
        for (const TypedBird& bird : birds)
            enterBird(bird);
    }
    // The race picked in the race results, the places and the date typed in the
    // print options, and "Print Normal Race Result".
    void print(const std::string& race, const char* date)
    {
        ui::shared().resultRaceName = race;
        m_options->show();
        m_options->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_options.get()));
        testsupport::type(*m_options, "PlaceEdit", QStringLiteral("3"));
        m_options->DatEdit->setFocus();
        m_options->DatEdit->selectAll();
        testsupport::typeKeys(QString::fromLatin1(date));
        testsupport::click(*m_options, "BitBtn1");
    }
    // The race in the programme, with 7 places kept, picked in "Calculate Races".
    void pickRaceWithPlaces()
    {
        addProgrammeRace(kimberley, 2, 20);
        addRow("RacePlaces", {{"RaceName", kimberley}, {"Places", "7"}});
        show();
        pickRace(kimberley);
    }
    // "Add Clock Detail" with the standard detail, but the clocks started at 21:00
    // on the 5th and the birds released on the day and at the hour given.
    void addDetail(int releaseDay, const char* releaseHour = "08", const std::string& nightHours = "00")
    {
        fillStandardDetail(nightHours);
        w().BasketDatePicker->setDate(QDate(2026, 3, 5));
        w().ReleaseDatePicker->setDate(QDate(2026, 3, releaseDay));
        w().RHEdit->setText(QLatin1String(releaseHour));
        testsupport::click(w(), "AddClockBitBtn");
    }
    // The race picked in the race results: the showing numbers it for the print.
    void showOptions(const std::string& race)
    {
        if (m_options->isVisible())
            m_options->close();
        ui::shared().resultRaceName = race;
        m_options->show();
    }
    // The questions asked since the messages were last cleared.
    std::vector<std::string> questions() const
    {
        std::vector<std::string> out;
        for (const testsupport::ScriptedMessages::Shown& shown : messages.shown())
            if (shown.kind == testsupport::ScriptedMessages::Kind::Question)
                out.push_back(shown.text);
        return out;
    }
    // Every table a stored print writes, whole.
    std::vector<std::vector<store::Value>> written(const std::string& race) const
    {
        return testsupport::rowsOfTables(db(), {race, "RaceMap1", "RacePlaces", racecalc::clockDetailsTable});
    }
    // The date printed for the race and refused with this reason, the window left
    // open on the date and nothing written.
    void expectRefused(const std::string& race, const char* date, const std::string& why)
    {
        SCOPED_TRACE(date);
        const auto before = written(race);
        messages.clear();
        print(race, date);
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"RaceDate " + std::string(date) + " " + why
                                           + " Nothing was stored. Type the date the birds were released, or"
                                             " correct the release in the Clock Detail of \"Calculate Races\"."});
        EXPECT_TRUE(m_options->isVisible());
        EXPECT_TRUE(m_options->DatEdit->hasFocus());
        EXPECT_EQ(written(race), before);
    }
    std::unique_ptr<TRaceNomSelectWindow> m_options;
};

const char* const timedFields[] = {"ReleaseDate", "ReleaseDateTime", "Velocity",    "Position",
                                   "ClubPosition", "SpesPosition",   "ClubEfficient"};

}

TEST_F(RaceDatePrintTest, BirdsTypedBeforeAndAfterTheDateAreTimedFromTheMovedRelease)
{
    const std::string reference = "Reference";
    addProgrammeRace(kimberley, 2, 20);
    addProgrammeRace(reference, 2, 20);

    // Released on the 7th as typed, then the 6th typed for the print, and the
    // move agreed to.
    show();
    pickRace(kimberley);
    addDetail(7);
    typeBirds("1", {birdA, birdB});
    closeWindow();
    messages.clear();
    messages.answer({true});
    print(kimberley, "03/06/2026");
    EXPECT_EQ(questions(),
              std::vector<std::string>{"RaceDate 03/06/2026 moves the release of Kimberley from 03/07/2026 08:00:00"
                                       " to 03/06/2026 08:00:00. 2 birds are timed again from it, and the race"
                                       " numbered again. Move the release?"});
    EXPECT_FALSE(m_options->isVisible());
    EXPECT_EQ(column("ClockDetailRace", "ReleaseDateTime"), std::vector<std::string>{"03/06/2026 08:00:00"});
    show();
    pickRace(kimberley);
    typeBirds("1", {bird102});
    typeBirds("2", {birdC});
    closeWindow();

    // Released on the 6th from the start.
    show();
    pickRace(reference);
    addDetail(6);
    typeBirds("1", {birdA, birdB, bird102});
    typeBirds("2", {birdC});
    closeWindow();
    messages.clear();
    print(reference, "03/06/2026");
    print(kimberley, "03/06/2026");   // the race's own date now: written as before, unasked
    EXPECT_TRUE(questions().empty());

    for (const char* field : timedFields) {
        SCOPED_TRACE(field);
        EXPECT_EQ(column(kimberley, field), column(reference, field));
    }
    // 300 km in a day and two and a half hours, not two and a half hours.
    EXPECT_EQ(column(kimberley, "Velocity").front(), "188.6792");
    EXPECT_EQ(column("RaceMap1", "RaceDate"), (std::vector<std::string>{"03/06/2026", "03/06/2026"}));
}

TEST_F(RaceDatePrintTest, ADateThatPutsTheReleaseAtOrAfterAClockingIsRefusedWithNothingStored)
{
    // Released on the 6th; 103 clocked on the 7th before the hour of the release.
    const TypedBird early{"103", "ZA", "2026", "BB", "C", "07", "30", "00"};
    addProgrammeRace(kimberley, 2, 20);
    addRow("RacePlaces", {{"RaceName", kimberley}, {"Places", "7"}});
    show();
    pickRace(kimberley);
    fillStandardDetail();
    w().ReleaseDatePicker->setDate(QDate(2026, 3, 6));
    testsupport::click(w(), "AddClockBitBtn");
    typeBirds("1", {birdA, early});
    closeWindow();
    ui::shared().resultRaceName = kimberley;
    m_options->show();   // the showing numbers the race for the print
    const auto before = rows(kimberley);
    const auto programmeBefore = rows("RaceMap1");

    struct Case {
        const char* date;
        const char* bird;
        const char* clocked;
    };
    const Case cases[] = {
        {"03/08/2026", "100", "10:30:00"},   // a day after every clocking
        {"03/07/2026", "103", "07:30:00"},   // the day of the clocking, after its hour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.date);
        messages.clear();
        print(kimberley, c.date);
        EXPECT_EQ(messages.texts(),
                  std::vector<std::string>{"RaceDate " + std::string(c.date) + " puts the release at " + c.date
                                           + " 08:00:00, not before bird ZA 2026 " + c.bird
                                           + " of Jan Smit (1) was clocked at 03/07/2026 " + c.clocked
                                           + ". Nothing was stored. Type the date the birds were released, or"
                                             " correct the release in the Clock Detail of \"Calculate Races\"."});
        EXPECT_TRUE(m_options->isVisible());
        EXPECT_TRUE(m_options->DatEdit->hasFocus());
        EXPECT_EQ(rows(kimberley), before);
        EXPECT_EQ(rows("RaceMap1"), programmeBefore);
        EXPECT_EQ(column("RacePlaces", "Places"), std::vector<std::string>{"7"});
        EXPECT_EQ(column("ClockDetailRace", "ReleaseDateTime"), std::vector<std::string>{"03/06/2026 08:00:00"});
    }
}

TEST_F(RaceDatePrintTest, ADateThatPutsTheReleaseAtOrBeforeAClockStartIsRefusedWithNothingStored)
{
    pickRaceWithPlaces();
    addDetail(7);
    typeBirds("1", {birdA, birdB});
    // Clocks started on the 6th at the hour of the release, no bird clocked on them yet.
    fillStandardDetail();
    w().SHEdit->setText(QStringLiteral("08"));
    testsupport::click(w(), "AddClockBitBtn");
    closeWindow();
    showOptions(kimberley);

    struct Case {
        const char* date;
        const char* start;
    };
    const Case cases[] = {
        {"03/06/2026", "03/06/2026 08:00:00"},   // after the first clocks' start, at the second's
        {"03/02/2026", "03/05/2026 21:00:00"},   // a figure mistyped: before every start
    };
    for (const Case& c : cases)
        expectRefused(kimberley, c.date,
                      "puts the release at " + std::string(c.date) + " 08:00:00, not after the clocks were started at "
                          + c.start + ".");

    // With the clock details deleted in "Calculate Races", each bird's own clock start still stands.
    show();
    pickRace(kimberley);
    while (w().ClockRaceTable.findKey({kimberley}))
        testsupport::click(w(), "BitBtn14");
    closeWindow();
    expectRefused(kimberley, "03/05/2026",
                  "puts the release at 03/05/2026 08:00:00, not after the clock of bird ZA 2026 100 of Jan Smit (1)"
                  " was started at 03/05/2026 21:00:00.");
}

TEST_F(RaceDatePrintTest, ADateThatLeavesABirdNoCorrectedFlyingTimeIsRefusedWithNothingStored)
{
    // Released on the 6th, clocked on the 7th at 08:00:30 with a fast clock, or at
    // 10:30 with nine dark hours: moved to the 7th, the clocking is after the release
    // but the corrected flying time is not.
    setFix("VarLimit", 10.0);
    struct Case {
        const char* race;
        const char* nightHours;
        const char* variation;
        TypedBird bird;
    };
    const Case cases[] = {
        {"FastClock", "00", "60", {"100", "ZA", "2026", "BB", "C", "08", "00", "30"}},
        {"DarkHours", "09", "0", birdA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.race);
        addProgrammeRace(c.race, 1, 10);
        show();
        pickRace(c.race);
        addDetail(6, "08", c.nightHours);
        enterMember("1");
        w().VariationEdit->setText(QLatin1String(c.variation));
        enterBird(c.bird);
        closeWindow();
        ASSERT_EQ(column(c.race, "ClockVar"), std::vector<std::string>{c.variation});
        showOptions(c.race);
        expectRefused(c.race, "03/07/2026",
                      "leaves bird ZA 2026 100 of Jan Smit (1) a flying time of zero or less once its clock variation"
                      " and dark hours are taken off.");
    }
}

TEST_F(RaceDatePrintTest, APassingDateIsAskedAboutOnceAndNoStoresNothing)
{
    pickRaceWithPlaces();
    addDetail(7);
    addDetail(7, "09");
    // Each member's clock detail picked from the two.
    enterMember("1");
    clickRow("ClockDetailDBGrid", QStringLiteral("03/07/2026 08:00:00"), 1);
    enterBird(birdA);
    enterBird(birdB);
    enterMember("2");
    clickRow("ClockDetailDBGrid", QStringLiteral("03/07/2026 09:00:00"), 1);
    enterBird(birdC);
    closeWindow();
    showOptions(kimberley);
    const auto before = written(kimberley);
    const std::string question =
        "RaceDate 03/06/2026 moves the release of Kimberley from 03/07/2026 08:00:00 to 03/06/2026 08:00:00 and"
        " from 03/07/2026 09:00:00 to 03/06/2026 09:00:00. 3 birds are timed again from it, and the race numbered"
        " again. Move the release?";

    messages.clear();
    messages.answer({false});
    print(kimberley, "03/06/2026");
    EXPECT_EQ(messages.texts(), std::vector<std::string>{question});
    EXPECT_EQ(questions(), std::vector<std::string>{question});
    EXPECT_TRUE(m_options->isVisible());
    EXPECT_TRUE(m_options->DatEdit->hasFocus());
    EXPECT_EQ(written(kimberley), before);

    messages.clear();
    messages.answer({true});
    print(kimberley, "03/06/2026");
    EXPECT_EQ(questions(), std::vector<std::string>{question});
    EXPECT_FALSE(m_options->isVisible());
    EXPECT_EQ(column(racecalc::clockDetailsTable, "ReleaseDateTime"),
              (std::vector<std::string>{"03/06/2026 08:00:00", "03/06/2026 09:00:00"}));
    EXPECT_EQ(column(kimberley, "ReleaseDate"), (std::vector<std::string>{"03/06/2026", "03/06/2026", "03/06/2026"}));
    EXPECT_EQ(column("RacePlaces", "Places"), std::vector<std::string>{"3"});
}

}
