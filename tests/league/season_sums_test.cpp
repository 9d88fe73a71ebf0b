// The second half of the step: the category sums, the league order, the rounding,
// and that a failing rebuild leaves every table as it was.
#include "league_fixture.h"

#include "store/errors.h"
#include "store/table.h"

using S = LeagueTest::Sum;

TEST_F(LeagueTest, EachCategoryCountsItsOwnNumberOfBestPerformances)
{
    for (double c : {70, 10, 60, 20, 50, 30, 40})
        addPerformance("RedevShort", "1", "R" + std::to_string(int(c)), c);
    for (double c : {35, 5, 25, 15})
        addPerformance("RedevMiddle", "2", "R" + std::to_string(int(c)), c);
    for (double c : {8, 4, 6, 2, 10})
        addPerformance("RedevLong", "3", "R" + std::to_string(int(c)), c);
    runStep("");
    EXPECT_EQ(sums("RedevShortSum"), (std::vector<S>{{"1", 150, 5, 95, 1, 7}}));
    EXPECT_EQ(sums("RedevMiddleSum"), (std::vector<S>{{"2", 45, 3, 97, 1, 4}}));   // three, not four
    EXPECT_EQ(sums("RedevLongSum"), (std::vector<S>{{"3", 20, 4, 96, 1, 5}}));

    // The sum row takes the first letter of the sex.
    store::Table shortSum(folder(), "RedevShortSum");
    shortSum.open();
    EXPECT_EQ(shortSum.asString("BirdSex"), "C");
    EXPECT_EQ(shortSum.asString("MemberName"), "J Smith");
}

TEST_F(LeagueTest, LeagueOrderPutsMorePerformancesFirstThenTheLowestTotalThenTheRing)
{
    addPerformance("RedevShort", "3", "R1", 10);
    addPerformance("RedevShort", "1", "R1", 10.001);   // rounds to the same total as ring 3
    addPerformance("RedevShort", "2", "R1", 9.996);
    addPerformance("RedevShort", "4", "R1", 300);
    addPerformance("RedevShort", "4", "R2", 300);
    addPerformance("RedevShort", "5", "R1", 123.456);
    runStep("");
    EXPECT_EQ(sums("RedevShortSum", "ShortSum"),
              (std::vector<S>{{"4", 600, 2, 98, 4, 2},
                              {"1", 10, 1, 99, 1, 1},
                              {"2", 10, 1, 99, 2, 1},
                              {"3", 10, 1, 99, 3, 1},
                              {"5", 123.46, 1, 99, 5, 1}}));
    // The performances keep their co-efficients unrounded.
    EXPECT_EQ(performances("RedevShort").back().coefficient, 123.456);
}

TEST_F(LeagueTest, APerformanceWithoutACompleteRingIsDeletedAndCountsForNobody)
{
    addPerformance("RedevShort", "1", "R1", 10);
    addPerformance("RedevMiddle", "", "R1", 10);
    addPerformance("RedevMiddle", "2", "R1", 20);
    runStep("");
    EXPECT_EQ(performances("RedevMiddle").size(), 1u);
    EXPECT_EQ(sums("RedevMiddleSum"), (std::vector<S>{{"2", 20, 1, 99, 1, 1}}));
    EXPECT_EQ(sums("RedevShortSum").size(), 1u);
}

TEST_F(LeagueTest, ARebuildThatFailsLeavesEveryTableAsItWas)
{
    addPerformance("RedevShort", "1", "R1", 20, "", 350);
    addPerformance("RedevMiddle", "1", "R1", 20, "S", 350);
    addPerformance("RedevMiddle", "2", "R3", 30, "M");
    runStep("");
    const auto shortSums = sums("RedevShortSum");
    const auto middleFlags = performances("RedevMiddle");

    // Long's table has lost its flags: reading it fails after Middle's ringless row went.
    recreateWithout("RedevLong", "Flag");
    addRow("RedevLong", {{"Letters", "ZA"}, {"Year", "2024"}, {"RingNo", "4"}, {"RaceName", "R8"}});
    addPerformance("RedevShort", "3", "R9", 5);
    addPerformance("RedevMiddle", "", "R9", 5);

    EXPECT_THROW(runStep(""), store::EngineError);
    EXPECT_EQ(sums("RedevShortSum"), shortSums);
    EXPECT_EQ(performances("RedevMiddle").size(), 3u);   // the ringless row is still there
    auto after = performances("RedevMiddle");
    std::erase_if(after, [](const Performance& p) { return p.ringNo.empty(); });
    EXPECT_EQ(after, middleFlags);
}
