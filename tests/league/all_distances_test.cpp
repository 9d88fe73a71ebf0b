// The All Distances table: the two arbitrations, their "next" comparisons, and
// the flags they leave.
#include "league_fixture.h"

#include "store/table.h"

using S = LeagueTest::Sum;

namespace {

struct Row {
    const char* race;
    double coefficient;
};

}

class AllDistancesTest : public LeagueTest {
protected:
    void addBird(const std::string& ring, const std::vector<Row>& shortRows, const std::vector<Row>& middleRows,
                 const std::vector<Row>& longRows)
    {
        for (const auto& [table, rows] : {std::pair{"RedevShort", &shortRows}, {"RedevMiddle", &middleRows},
                                          {"RedevLong", &longRows}})
            for (const Row& r : *rows)
                addPerformance(table, ring, r.race, r.coefficient);
    }
    std::string flagOf(const std::string& table, const std::string& race)
    {
        for (const auto& p : performances(table))
            if (p.race == race)
                return p.flag;
        return "<none>";
    }
    // A bird without a row gives a default Sum, which then fails the comparison with the expected
    // one.
    S allSum(const std::string& ring)
    {
        for (const auto& s : sums("RedevAllSum"))
            if (s.ringNo == ring)
                return s;
        return {};
    }
};

TEST_F(AllDistancesTest, ShortGivesWayToMiddleUnlessItsNextIsTheLower)
{
    // Bird C of the rules: R1 (350 km) lies in Short and Middle; mTot 3, lTot 2.
    struct Case {
        const char* what;
        double r2;                 // C's second short performance
        std::vector<Row> longRows;
        const char* r1Middle;      // the flag R1's Middle row gets
        S want;
    };
    // In the first case R1 counts in Middle: 35 + (20 + 25) + (10 + 15) = 105 from 5 performances.
    // In the second it counts in Short, and Middle moves on to R3 and R4: (20 + 22) + (25 + 70) +
    // 25 = 162 from 6. In the third, 22 + 45 + 10 = 77 from 4. The fourth value is 100 less the
    // count.
    const Case cases[] = {
        {"next short 35 >= next middle 25", 35, {{"R5", 10}, {"R6", 15}}, "M", {"C", 105, 5, 95, 1}},
        {"next short 22 < next middle 25", 22, {{"R5", 10}, {"R6", 15}}, "S", {"C", 162, 6, 94, 1}},
        {"one long performance: Middle without comparing", 22, {{"R5", 10}}, "M", {"C", 77, 4, 96, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // addBird adds rows without clearing any, so the tables are emptied before each case.
        for (const char* table : {"RedevShort", "RedevMiddle", "RedevLong"})
            store::Table(folder(), table).emptyTable();
        addBird("C", {{"R1", 20}, {"R2", c.r2}}, {{"R1", 20}, {"R3", 25}, {"R4", 70}}, c.longRows);
        runStep("");
        EXPECT_EQ(flagOf("RedevMiddle", "R1"), c.r1Middle);
        EXPECT_EQ(allSum("C"), c.want);
    }
}

TEST_F(AllDistancesTest, MiddleGivesWayToLongUnlessItsNextIsTheLower)
{
    // R7 (550 km) lies in Middle and Long; the bird has three long performances.
    struct Case {
        const char* what;
        double r8;
        const char* r7Long;
        S want;
    };
    // With R7 in Long, the best two there are 20 + 30, and Middle has just R8: 50 + 60 = 110 from
    // 3. With R7 in Middle, Long falls back on R9 and R10: (30 + 40) + (20 + 50) = 140 from 4.
    const Case cases[] = {
        {"next middle 60 >= next long 50", 60, "L", {"E", 110, 3, 97, 1}},
        {"next middle 40 < next long 50", 40, "M", {"E", 140, 4, 96, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* table : {"RedevMiddle", "RedevLong"})
            store::Table(folder(), table).emptyTable();
        addBird("E", {}, {{"R7", 30}, {"R8", c.r8}}, {{"R7", 30}, {"R9", 20}, {"R10", 50}});
        runStep("");
        EXPECT_EQ(flagOf("RedevLong", "R7"), c.r7Long);
        EXPECT_EQ(allSum("E"), c.want);
    }
}

TEST_F(AllDistancesTest, ALoneRaceInTwoCategoriesCountsOnceInTheLower)
{
    addBird("D", {{"R1", 40}}, {{"R1", 40}}, {});
    addBird("F", {}, {{"R2", 30}}, {{"R2", 30}});
    runStep("");
    // With no next performance to compare, the lower category keeps the race. The flag on the
    // upper row names where it was counted, so 40 enters the sum once.
    EXPECT_EQ(flagOf("RedevMiddle", "R1"), "S");
    EXPECT_EQ(flagOf("RedevLong", "R2"), "M");
    EXPECT_EQ(sums("RedevAllSum"), (std::vector<S>{{"D", 40, 1, 99, 1}, {"F", 30, 1, 99, 2}}));
}

TEST_F(AllDistancesTest, FlagsOfAnEarlierCallDoNotKeepPerformancesOut)
{
    // Left "M" by an earlier call, this long race has no Middle row any more.
    addBird("G", {}, {}, {{"R5", 10}, {"R6", 15}});
    {
        store::Table longs(folder(), "RedevLong");
        longs.open();
        // The key is country, year, ring and race, in that order.
        ASSERT_TRUE(longs.findKey({std::string("ZA"), std::string("2024"), std::string("G"), std::string("R5")}));
        longs.edit();
        longs.setString("Flag", "M");
        longs.post();
    }
    runStep("");
    // The step must clear the old flag before it adds up; otherwise R5 would be left out and the
    // sum would be 15 instead of 10 + 15 = 25.
    EXPECT_EQ(flagOf("RedevLong", "R5"), "");
    EXPECT_EQ(allSum("G"), (S{"G", 25, 2, 98, 1}));
}

TEST_F(AllDistancesTest, AtMostTwoPerCategory)
{
    addBird("H", {{"S1", 1}, {"S2", 2}, {"S3", 3}}, {{"M1", 4}, {"M2", 5}, {"M3", 6}},
            {{"L1", 7}, {"L2", 8}, {"L3", 9}});
    runStep("");
    // The third of each category is dropped: 1 + 2 + 4 + 5 + 7 + 8 = 27 from 6.
    EXPECT_EQ(allSum("H"), (S{"H", 27, 6, 94, 1}));
}
