// The average schemes on the path of a run: the one-bird figures, the two-bird
// means, and the birds whose figures cannot be had.
#include "points_schemes_fixture.h"

#include "store/value.h"

namespace {

using Rows = std::map<std::string, std::string>;

// Date and time add up to one number, on the same day as the release and clock dates below.
double today(int h, int m, int s) { return store::encodeDate(2026, 5, 9) + store::encodeTime(h, m, s); }

// Released at 06:30:00, clocked at 11:15:30 on a clock run from 05:00 to 15:00.
SchemesTest::Bird clockedBird(const std::string& memNo, double distance, std::int64_t clockVar,
                              const std::string& nightTime = "")
{
    // The member number also makes the ring and the velocity: member 3 gets ring "31" and 1497. It
    // must be numeric, or std::stoi throws.
    SchemesTest::Bird b(memNo, memNo + "1", 1500 - std::stoi(memNo), "Kestrels", distance);
    // From 06:30:00 to 11:15:30 is 17130 seconds. The bird is clocked 22530 seconds into a clock
    // run of 36000, so a ClockVar of -20 counts for about 12.5 of its seconds and gives 17143.
    b.more = {{"ReleaseTime", store::encodeTime(6, 30, 0)},  {"ReleaseDate", store::encodeDate(2026, 5, 9)},
              {"BirdClockTime", store::encodeTime(11, 15, 30)}, {"BirdClockDate", store::encodeDate(2026, 5, 9)},
              {"BirdClockDateTime", today(11, 15, 30)},      {"StartClockDateTime", today(5, 0, 0)},
              {"EndClockDateTime", today(15, 0, 0)},         {"ClockVar", clockVar},
              {"NightTimeN", nightTime}};
    return b;
}

class AverageSchemesTest : public PointsSchemesTest {
protected:
    void SetUp() override
    {
        PointsSchemesTest::SetUp();
        // Emptied first, so that the Kestrels row is the only one in the list.
        store::Table(folder(), "FixList").emptyTable();
        addRow("FixList", {{"OrgName", "Kestrels"}, {"VarLimit", 10}});
    }
};

TEST_F(AverageSchemesTest, TheOneBirdAverageStoresDistanceFlyingTimeAndVelocity)
{
    // One case for each bird: plain, with a clock variation, with an unreadable night time, and
    // with a distance too large to store.
    addRace("Beaufort", "N",
            {clockedBird("1", 400, 0), clockedBird("2", 400, -20), clockedBird("3", 400, 0, "ab:cd:ef"),
             clockedBird("4", 35792, 0)});
    addPointsScheme("One bird", {{"Bird", "Best1"}});
    // Scheme members with no places still get their figures.
    addPointsScheme("Members", {{"Bird", "Best1"}, {"Member", "SelectS"}, {"Places", 0}, {"PlaceVar", "Odd"}});
    addSchemeMembers("Members", {"1"});
    const auto outcome = runEngine();

    // Distance is stored times 60000: 400 gives 24000000, while 35792 gives 2147520000, past the
    // 2147483647 a 32-bit integer holds. Birds 3 and 4 lose distance and flying time but keep
    // their velocities.
    EXPECT_EQ(memberRows("One bird", "Beaufort", "Distance"),
              (Rows{{"1", "24000000"}, {"2", "24000000"}, {"3", ""}, {"4", ""}}));
    EXPECT_EQ(memberRows("One bird", "Beaufort", "NomNumber"),
              (Rows{{"1", "17130"}, {"2", "17143"}, {"3", ""}, {"4", ""}}));
    EXPECT_EQ(memberRows("One bird", "Beaufort", "UniRates"),
              (Rows{{"1", "1499"}, {"2", "1498"}, {"3", "1497"}, {"4", "1496"}}));
    EXPECT_EQ(memberRows("Members", "Beaufort", "NomNumber"), (Rows{{"1", "17130"}}));
    // The empty night time is written; the unreadable one is left and named.
    EXPECT_EQ(byVelocity("Beaufort", "NightTimeN"),
              (std::vector<std::string>{"00:00:00", "00:00:00", "ab:cd:ef", ""}));
    // An assertion, because both notes are indexed next. They are joined so that their order does
    // not matter.
    ASSERT_EQ(outcome.notes.size(), 2u);
    const std::string notes = outcome.notes[0] + "\n" + outcome.notes[1];
    EXPECT_NE(notes.find("\"ab:cd:ef\" of ZA 2025 31 of M 3"), std::string::npos) << notes;
    EXPECT_NE(notes.find("too large to store"), std::string::npos) << notes;
}

TEST_F(AverageSchemesTest, TheTwoBirdAverageTakesTheMeanOfTwoBirds)
{
    std::vector<Bird> birds = {{"1", "K1", 1500}, {"1", "K2", 1300}, {"2", "K3", 1200}, {"2", "K4", 1100},
                               {"3", "K5", 1000}};
    // Only K3 is a gold bird, so member 2 enters the gold scheme with one bird.
    birds[2].more = {{"ClubNom", "NPGold#1"}};
    addRace("Kimberley", "N", birds);
    addPointsScheme("Pairs", {{"PointBasis", "FirstA"}});
    // Places hold the winner's points here; member 1 is within them.
    addPointsScheme("Gold pairs", {{"PointBasis", "FirstA"}, {"Member", "SelectS"}, {"Bird", "Gold"}, {"Places", 1}});
    addSchemeMembers("Gold pairs", {"1", "2"});
    runEngine();
    // Member 1 gets (1500 + 1300) / 2 = 1400 and member 2 gets 1150; member 3 flew one bird and
    // gets no mean.
    EXPECT_EQ(memberRows("Pairs", "Kimberley", "UniRates"), (Rows{{"1", "1400"}, {"2", "1150"}, {"3", ""}}));
    // K3's 1200 is still halved although no second gold bird stands beside it, hence 600.
    EXPECT_EQ(memberRows("Gold pairs", "Kimberley", "UniRates"), (Rows{{"2", "600"}}));
}

}
