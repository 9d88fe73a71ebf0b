// The recalculations over birds entered as the window enters them: only the rows
// they concern change, each from its own stored values (its Sec Frac kept), a
// refused input or a row without flying time leaves rows exactly as they were,
// and a changed clock detail takes its birds along or merges into another.
#include "race_entry_fixture.h"

#include "race/failed_to_ring_out.h"
#include "racecalc/calc_tables.h"
#include "racecalc/race_found_again.h"
#include "racecalc/recalculation.h"
#include "store/table.h"

#include <charconv>
#include <gmock/gmock.h>

namespace racetest {

namespace {

using testing::ElementsAre;

class RecalculationTest : public ClockedRaceTest {
protected:
    // Member 1's 100 (Sec Frac "03") and 101, member 2's 200 at 240 km.
    void enterThree(const char* variation100 = "0")
    {
        racecalc::BirdLine a = line();
        a.variation = variation100;
        a.secFrac = "03";
        enter(a);
        racecalc::BirdLine b = line();
        b.ringNo = "101";
        enter(b);
        racecalc::BirdLine c = line();
        c.memNo = "2";
        c.ringNo = "200";
        c.distance = "240";
        enter(c);
    }
    void setRaceField(const std::string& ringNo, const std::string& field, const store::Value& value)
    {
        store::Table race(db(), kimberley);
        race.open();
        for (race.first(); !race.eof(); race.next())
            if (race.asString("RingNo") == ringNo) {
                race.edit();
                race.setValue(field, value);
                race.post();
                return;
            }
        ADD_FAILURE() << "no ring " << ringNo;
    }
    void setDistance(const std::string& memNo, double distance)
    {
        store::Table distances(db(), "DistanceRecord");
        distances.open();
        ASSERT_TRUE(distances.findKey({memNo, station}));
        distances.edit();
        distances.setFloat("Distance", distance);
        distances.post();
    }
    race::ClockDetailKey standardKey() const { return m_clock.key(kimberley); }
    racecalc::ClockDetailEdits standardEdits() const
    {
        store::Table details(db(), racecalc::clockDetailsTable);
        details.open();
        details.findKey(standardKey().values());
        return racecalc::clockDetailEdits(race::ClockDetailValues::ofClockDetail(details), kimberley, 2, 20);
    }
};

}

TEST_F(RecalculationTest, SelectedRaceOnlyChangesTheMembersRowsOfTheExistingVariation)
{
    m_race.settings.varLimit = 2;   // 44 seconds over the 22 hours the clocks ran
    enterThree("-20");
    EXPECT_THAT(column(kimberley, "Velocity"), ElementsAre("1997.2761", "2000", "1600"));
    const auto before = rows(kimberley);

    const racecalc::Recalculated refused =
        racecalc::changeVariation(db(), kimberley, {"1", "-20", "1.5"}, m_race.settings);
    EXPECT_EQ(refused.refusal, "'1.5' is not a valid integer value");
    EXPECT_EQ(rows(kimberley), before);

    const racecalc::Recalculated same =
        racecalc::changeVariation(db(), kimberley, {"1", "-20", "-20"}, m_race.settings);
    EXPECT_EQ(same.rowsWritten, 1);
    EXPECT_EQ(rows(kimberley), before);

    const racecalc::Recalculated out =
        racecalc::changeVariation(db(), kimberley, {"1", "-20", "-44"}, m_race.settings);
    ASSERT_TRUE(out.ok());
    EXPECT_EQ(out.rowsWritten, 1);
    EXPECT_THAT(column(kimberley, "ClockVar"), ElementsAre("-44", "0", "0"));
    EXPECT_THAT(column(kimberley, "Velocity"), ElementsAre("1980.6335", "2000", "1600"));
    EXPECT_THAT(column(kimberley, "SecFrac"), ElementsAre("03", "00", "00"));
    EXPECT_THAT(column(kimberley, "Position"), ElementsAre("2", "1", "3"));

    // A row of the member never clocked (written before the race) is left as it
    // is and not named at every run.
    addRow(kimberley, {{"MemNo", "1"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "8"},
                       {"MemberName", "Jan Smit"}, {"ClockVar", std::int64_t{-44}}});
    const racecalc::Recalculated again =
        racecalc::changeVariation(db(), kimberley, {"1", "-44", "-30"}, m_race.settings);
    EXPECT_EQ(again.rowsWritten, 1);
    EXPECT_TRUE(again.notRecalculated.empty());
}

TEST_F(RecalculationTest, AllRacesFlownTodayChangesAndRenumbersEveryOpenRace)
{
    m_race.settings.varLimit = 2;
    enterThree("-20");
    addRace("Beaufort", "N", {{{"MemNo", "2"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "9"},
                               {"MemberName", "Piet Botha"}, {"Velocity", 1500.0}}});
    addRace("Vryburg", "Y", {{{"MemNo", "1"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "100"},
                              {"MemberName", "Jan Smit"}, {"Velocity", 1500.0}, {"ClockVar", std::int64_t{-20}}}});
    {
        store::Table programme(db(), "RaceMap1");
        programme.open();
        programme.findKey({kimberley});
        programme.edit();
        programme.setString("Flown", "N");
        programme.post();
    }
    const racecalc::Recalculated out =
        racecalc::changeVariationInOpenRaces(db(), {"1", "-20", "-44"}, m_race.settings);
    EXPECT_THAT(out.races, ElementsAre("Beaufort", kimberley));
    EXPECT_THAT(column(kimberley, "ClockVar"), ElementsAre("-44", "0", "0"));
    EXPECT_THAT(column("Beaufort", "Position"), ElementsAre("1"));
    EXPECT_THAT(column("Vryburg", "ClockVar"), ElementsAre("-20"));
}

TEST_F(RecalculationTest, AChangedClockDetailTakesItsBirdsAlong)
{
    enterThree();
    const auto before = rows(kimberley);
    const auto detailsBefore = rows(racecalc::clockDetailsTable);

    // As the detail stands: nothing is rewritten.
    const racecalc::DetailRecalculated unchanged = racecalc::recalculateWithNewDetail(
        db(), {kimberley, "Normal Program Races"}, m_level, station, standardKey(), standardEdits(), m_race.settings);
    EXPECT_FALSE(unchanged.rewritten);
    EXPECT_EQ(rows(kimberley), before);
    EXPECT_EQ(rows(racecalc::clockDetailsTable), detailsBefore);

    // Inputs that do not read leave everything as it was.
    struct Bad {
        const char* what;
        std::string racecalc::ClockDetailEdits::*field;
        const char* typed;
        const char* message;
    };
    const Bad bad[] = {
        {"start", &racecalc::ClockDetailEdits::start, "13/45/2026", "'13/45/2026' is not a valid date and time"},
        {"release time", &racecalc::ClockDetailEdits::releaseTime, "25:00:00", "'25:00:00' is not a valid time"},
        {"dark hours", &racecalc::ClockDetailEdits::night, "1 hour", "'1 hour' is not a valid time"},
        {"birds", &racecalc::ClockDetailEdits::birds, "many", "'many' is not a valid integer value"},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.what);
        racecalc::ClockDetailEdits edits = standardEdits();
        edits.*b.field = b.typed;
        const racecalc::DetailRecalculated out = racecalc::recalculateWithNewDetail(
            db(), {kimberley, "Normal Program Races"}, m_level, station, standardKey(), edits, m_race.settings);
        EXPECT_EQ(out.refusal, b.message);
        EXPECT_EQ(rows(kimberley), before);
        EXPECT_EQ(rows(racecalc::clockDetailsTable), detailsBefore);
    }

    // Released an hour earlier, with new counts and member 1 now 315 km away.
    setDistance("1", 315);
    racecalc::ClockDetailEdits edits = standardEdits();
    edits.releaseTime = "07:00:00";
    edits.members = "3";
    edits.birds = "30";
    const racecalc::DetailRecalculated out = racecalc::recalculateWithNewDetail(
        db(), {kimberley, "Normal Program Races"}, m_level, station, standardKey(), edits, m_race.settings);
    ASSERT_TRUE(out.ok()) << *out.refusal;
    EXPECT_TRUE(out.rewritten);
    EXPECT_FALSE(out.merged);
    EXPECT_EQ(out.rowsWritten, 3);
    EXPECT_THAT(column(kimberley, "Velocity"), ElementsAre("1499.9997", "1500", "1142.8571"));
    EXPECT_THAT(column(kimberley, "Distance"), ElementsAre("315", "315", "240"));
    EXPECT_THAT(column(kimberley, "ReleaseDateTime"),
                ElementsAre("03/07/2026 07:00:00", "03/07/2026 07:00:00", "03/07/2026 07:00:00"));
    EXPECT_THAT(column(kimberley, "ClubPigeons"), ElementsAre("30", "30", "30"));
    EXPECT_THAT(column(kimberley, "Position"), ElementsAre("2", "1", "3"));
    EXPECT_THAT(column(racecalc::clockDetailsTable, "ReleaseTime"), ElementsAre("07:00:00"));
    EXPECT_THAT(column(racecalc::clockDetailsTable, "BirdNumber"), ElementsAre("20"));   // the detail keeps its counts
    EXPECT_THAT(column("RaceMap1", "RaceDate"), ElementsAre("03/07/2026"));

    // Clocked a day later: the birds' clocked date and time move with it.
    const race::ClockDetailKey moved{kimberley, out.detail.start, out.detail.stop, out.detail.clockedDate,
                                     out.detail.release, out.detail.night};
    edits.clockedDate = "03/08/2026";
    racecalc::recalculateWithNewDetail(db(), {kimberley, "Normal Program Races"}, m_level, station, moved, edits,
                                       m_race.settings);
    EXPECT_THAT(column(kimberley, "BirdClockDateTime"),
                ElementsAre("03/08/2026 10:30:00", "03/08/2026 10:30:00", "03/08/2026 10:30:00"));
    EXPECT_THAT(column(kimberley, "Velocity"), ElementsAre("190.9088", "190.9091", "145.4545"));
}

TEST_F(RecalculationTest, ADetailChangedIntoAnotherOfTheRaceMergesIntoIt)
{
    enterThree();
    store::Table details(db(), racecalc::clockDetailsTable);
    details.open();
    racecalc::addClockDetail(details, db(), {kimberley, "Normal Program Races"}, standardDetail("01"));
    ASSERT_EQ(rowCount(racecalc::clockDetailsTable), 2);

    racecalc::ClockDetailEdits edits = standardEdits();
    edits.night = "01:00:00";
    const racecalc::DetailRecalculated out = racecalc::recalculateWithNewDetail(
        db(), {kimberley, "Normal Program Races"}, m_level, station, standardKey(), edits, m_race.settings);
    EXPECT_TRUE(out.merged);
    EXPECT_EQ(out.detail.night, "01:00:00");
    EXPECT_THAT(column(racecalc::clockDetailsTable, "NightTimeN"), ElementsAre("01:00:00"));
    EXPECT_THAT(column(kimberley, "NightTimeN"), ElementsAre("01:00:00", "01:00:00", "01:00:00"));
    EXPECT_THAT(column(kimberley, "Velocity"), ElementsAre("3333.333", "3333.3333", "2666.6667"));
}

TEST_F(RecalculationTest, ReCalculateRaceTakesTheCurrentDistancesAndNamesWhatItCannotDo)
{
    enterThree();
    racecalc::BirdLine early = line();
    early.ringNo = "102";
    enter(early);
    setRaceField("102", "BirdClockTime", store::encodeTime(8, 0, 0));   // no flying time left
    setRaceField("102", "BirdClockDateTime", releaseDay() + store::encodeTime(8, 0, 0));
    addRow(kimberley, {{"MemNo", "3"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "300"},
                       {"MemberName", "Koos Kok"}, {"Velocity", 1234.0},
                       {"BirdClockTime", store::encodeTime(10, 30, 0)}});   // no distance to the station
    addRow(kimberley, {{"MemNo", "2"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "8"},
                       {"MemberName", "Piet Botha"}, {"Velocity", 0.0}});   // written before the race
    race::addFailedToRingOut(db(), kimberley, m_level, {"4", "Sarel Seun"}, {"Falcons", "Kestrels", 2, 20});
    setDistance("1", 315);
    addDistance("4", "Sarel Seun", 250.0);
    const auto velocities = column(kimberley, "Velocity");

    const racecalc::RaceRecalculated out = racecalc::recalculateRace(db(), kimberley, station, m_race.settings);
    EXPECT_THAT(out.messages, ElementsAre(racecalc::memberNotInDistancesText("Koos Kok", "3")));
    // Named: a clock time before the release. Left as they are without a word at
    // every run: a row written before the race, a member that failed to ring out.
    std::vector<std::string> named;
    for (const racecalc::NotRecalculated& row : out.notRecalculated)
        named.push_back(row.ringNo);
    EXPECT_THAT(named, ElementsAre("102"));
    ASSERT_TRUE(racecalc::notRecalculatedText(out.notRecalculated).has_value());
    // Key order: 1/100, 1/101, 1/102, 2/200, 2/8, 3/300, 4/NoRing.
    EXPECT_THAT(column(kimberley, "Velocity"),
                ElementsAre("2099.9997", "2100", velocities[2], "1600", "0", "1234", "1000000"));
    EXPECT_THAT(column(kimberley, "Distance"), ElementsAre("315", "315", "300", "240", "", "", ""));

    // Without a station every row says so twice and keeps its velocity.
    const auto now = rows(kimberley);
    const racecalc::RaceRecalculated blind = racecalc::recalculateRace(db(), kimberley, "", m_race.settings);
    EXPECT_EQ(blind.messages.size(), 14u);
    EXPECT_EQ(blind.messages[0], racecalc::noRaceStationText);
    EXPECT_EQ(blind.messages[1], racecalc::memberNotInDistancesText("Jan Smit", "1"));
    EXPECT_EQ(rows(kimberley), now);
}

// A race file found again by a race of the programme is worked out for the row's
// station only where a clocked bird's distance is not its member's to it; a member
// with no distance there is named in the one message.
TEST_F(RecalculationTest, ARaceFileFoundAgainIsWorkedOutWhereItsDistancesAreNotTheStations)
{
    enterThree();
    const registers::RaceKey key{kimberley, "Normal Program Races"};
    const auto before = rows(kimberley);
    EXPECT_EQ(racecalc::fitFoundRaceFile(db(), key), std::nullopt);
    EXPECT_EQ(rows(kimberley), before);
    EXPECT_EQ(racecalc::fitFoundRaceFile(db(), {"Not on the programme", key.type}), std::nullopt);

    // Member 1's loft is farther from this station than from the one the birds were timed for.
    setDistance("1", 315);
    const auto velocities = column(kimberley, "Velocity");
    EXPECT_EQ(racecalc::fitFoundRaceFile(db(), key), racecalc::foundAgainText(kimberley, station, ""));
    EXPECT_THAT(column(kimberley, "Distance"), ElementsAre("315", "315", "240"));
    const auto now = column(kimberley, "Velocity");
    // Stored figures have a point whatever the desktop's language, so not std::stod.
    const auto figure = [](const std::string& text) {
        double value = 0;
        std::from_chars(text.data(), text.data() + text.size(), value);
        return value;
    };
    for (int bird : {0, 1})
        EXPECT_NEAR(figure(now[bird]), figure(velocities[bird]) * 315 / 300, 1e-3);
    EXPECT_EQ(now[2], velocities[2]);
    EXPECT_EQ(racecalc::fitFoundRaceFile(db(), key), std::nullopt);

    addRow(kimberley, {{"MemNo", "3"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "300"},
                       {"MemberName", "Koos Kok"}, {"Velocity", 1234.0}, {"Distance", 280.0},
                       {"BirdClockTime", store::encodeTime(10, 30, 0)}});
    EXPECT_EQ(racecalc::fitFoundRaceFile(db(), key),
              racecalc::foundAgainText(kimberley, station, racecalc::memberNotInDistancesText("Koos Kok", "3")));
}

}
