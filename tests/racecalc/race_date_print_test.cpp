// The race date typed in the print options moves the race's release: birds typed
// in "Calculate Races" before the print and after it end up as in a race whose
// birds were all typed with that release, and a date that would put the release
// at or after a clocking is refused with nothing stored.
#include "race_calc_window_fixture.h"
#include "typed_keys.h"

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

    // Released on the 7th as typed, then the 6th typed for the print.
    show();
    pickRace(kimberley);
    addStandardDetail();
    typeBirds("1", {birdA, birdB});
    closeWindow();
    print(kimberley, "03/06/2026");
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
    fillStandardDetail();
    w().ReleaseDatePicker->setDate(QDate(2026, 3, 6));
    testsupport::click(w(), "AddClockBitBtn");
    typeBirds("1", {birdA, birdB, bird102});
    typeBirds("2", {birdC});
    closeWindow();
    print(reference, "03/06/2026");
    print(kimberley, "03/06/2026");   // the race's own date now: written as before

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

}
