// From the clocks' own files to the race results: a Tipes 2.01 file and a Benzing
// download are interpreted into the clock table, and the import enters every bird
// into its race with the velocities and positions a hand entry of the same birds
// gives by the velocity rule (300 km in 150 minutes is 2000 metres a minute).
#include "clock_import_fixture.h"
#include "clock_lines_builder.h"

#include "clocks/clock_interpretation.h"

#include <gmock/gmock.h>

namespace {

using namespace clocktest;
using testing::ElementsAre;

using ClockImportEndToEnd = ClockImportFixture;

TEST_F(ClockImportEndToEnd, ClockFilesBecomeTwoRacesResults)
{
    addMember("17", "Jan Smit", "B", "Falcons");
    addMember("21", "Piet Pompies", "C", "Kestrels");
    addProgrammeRace("Kimberley", "Beaufort");
    addProgrammeRace("Upington", "Prieska", 8, 40);
    addDistance("17", "Beaufort", 300);
    addDistance("21", "Beaufort", 300);
    addDistance("17", "Prieska", 400);
    addClockDetail("Kimberley");
    // Upington has an overnight detail as well, so each of its birds is asked for.
    const auto upington = addClockDetail("Upington");
    Detail overnight;
    overnight.clockedDate = day(2);
    overnight.night = "09:00:00";
    addClockDetail("Upington", overnight);

    // Race numbers 1 and 2 are Kimberley for each member's clock; Benzing's 4 is Upington.
    allocate("1", "Kimberley", "17", 6);
    allocate("2", "Kimberley", "21", 5);
    allocate("4", "Upington", "17", 12);
    std::vector<std::string> tipes = tipesHeader();
    tipes.push_back(tipes2("ZA 05-100001", "BB", "c", "103000", "15", "1"));
    tipes.push_back(tipes2("ZA 05-200001", "RC", "h", "100000", "15", "2"));
    tipes.push_back(tipes2("ZA 05-100002", "BB", "c", "110000", "15", "1"));
    put("c:\\Tipes\\RACE.123", joined(tipes));
    clocks::interpretClockData(request("Tipes2", "123"));
    put("RaceData.Txt", joined({"header", flightNumber("4"), benzing("ZA", "05", "", "1000003", "C", "260615", "100000"),
                                benzing("ZA", "05", "", "1000004", "C", "260615", "104000")}));
    clocks::interpretClockData(request("Benzing"));
    ASSERT_EQ(rowCount("ElectronicClocks3"), 5);

    entry.answers = {upington, upington};
    const auto out = run();

    EXPECT_FALSE(out.report.text());
    EXPECT_EQ(out.report.imported, 5);
    EXPECT_THAT(entry.questions, ElementsAre("Upington", "Upington"));
    EXPECT_THAT(raceColumn("Kimberley", "Velocity"), ElementsAre("100001=2000", "100002=1666.6667", "200001=2500"));
    EXPECT_THAT(raceColumn("Kimberley", "Position"), ElementsAre("100001=2", "100002=3", "200001=1"));
    EXPECT_THAT(raceColumn("Kimberley", "BirdsShipped"), ElementsAre("100001=6", "100002=6", "200001=5"));
    // 400 km in 120 and 160 minutes; Benzing's 12 are the birds shipped, not seconds of variation.
    const auto upingtonRings = column("Upington", "RingNo");
    ASSERT_EQ(upingtonRings.size(), 2u);
    EXPECT_THAT(column("Upington", "Velocity"), ElementsAre("3333.3333", "2500"));
    EXPECT_THAT(column("Upington", "Position"), ElementsAre("1", "2"));
    EXPECT_THAT(column("Upington", "ClockVar"), ElementsAre("0", "0"));
    EXPECT_THAT(column("Upington", "BirdsShipped"), ElementsAre("12", "12"));
    EXPECT_THAT(column("Upington", "ClubMembers"), ElementsAre("8", "8"));
    // Member by member, race by race: the views end on member 21's Kimberley bird.
    EXPECT_THAT(entry.membersShown, ElementsAre("17", "17", "21"));
    EXPECT_EQ(out.lastRace, "Kimberley");
    EXPECT_EQ(entry.memberBirdsPosition, 1);
    EXPECT_THAT(column("RaceTemp2", "RingNo"), ElementsAre("200001"));
    EXPECT_EQ(entry.ended, 1);
}

}
