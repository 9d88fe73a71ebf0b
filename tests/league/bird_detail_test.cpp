// A bird's performances as the viewer copies them into RedevTemp.
#include "league_fixture.h"

#include "league/bird_detail.h"
#include "store/table.h"

namespace {

struct Copied {
    std::string race;
    double coefficient;
    bool operator==(const Copied&) const = default;
};

// GoogleTest finds this through the argument's namespace and prints readable values when a
// comparison fails.
void PrintTo(const Copied& c, std::ostream* os) { *os << "{" << c.race << " " << c.coefficient << "}"; }

}

class BirdDetailTest : public LeagueTest {
protected:
    // Rows are read in the order the opened table gives them, with no sorting here, so the tests
    // check that order too.
    std::vector<Copied> temp()
    {
        store::Table t(folder(), "RedevTemp");
        t.open();
        std::vector<Copied> rows;
        for (t.first(); !t.eof(); t.next())
            rows.push_back({t.asString("RaceName"), t.asFloat("ClubEfficient")});
        return rows;
    }
    const league::Ring bird{"ZA", "2024", "1"};
};

TEST_F(BirdDetailTest, ACategoryListsEveryPerformanceLowestFirstInTwoDecimals)
{
    // Mixed order and odd decimals: 10.456 becomes 10.46, the half in 30.125 goes up to 30.13, and
    // 70.004 becomes 70. Race names take the whole part.
    for (double c : {70.004, 10.456, 60.0, 20.0, 50.0, 30.125, 40.0})
        addPerformance("RedevShort", "1", "R" + std::to_string(int(c)), c);
    addPerformance("RedevShort", "2", "R5", 1);   // another bird
    addRow("RedevTemp", {{"RaceName", "Old"}});   // what the last detail left
    league::fillCategoryDetail(folder(), league::Category::Short, bird);
    EXPECT_EQ(temp(), (std::vector<Copied>{{"R10", 10.46}, {"R20", 20}, {"R30", 30.13}, {"R40", 40}, {"R50", 50},
                                           {"R60", 60}, {"R70", 70}}));

    // The bird has no long performances, so the seven rows just copied must be cleared even when
    // nothing replaces them.
    league::fillCategoryDetail(folder(), league::Category::Long, bird);
    EXPECT_TRUE(temp().empty());
}

TEST_F(BirdDetailTest, AllDistancesShowsTwoPerCategoryAndARaceOnce)
{
    addPerformance("RedevShort", "1", "R1", 20, "", 350);
    addPerformance("RedevMiddle", "1", "R1", 20, "S", 350);   // the same flight: not again
    addPerformance("RedevMiddle", "1", "R3", 25, "M");        // counted in Middle: not shown here
    addPerformance("RedevMiddle", "1", "R4", 70);
    for (double c : {30, 10, 15})
        addPerformance("RedevLong", "1", "L" + std::to_string(int(c)), c);
    league::fillAllDistancesDetail(folder(), bird);
    // The limit of two applies within each category, dropping L30, and the rows left are then
    // listed together by coefficient: Long's 10 and 15, Short's 20, Middle's 70.
    EXPECT_EQ(temp(), (std::vector<Copied>{{"L10", 10}, {"L15", 15}, {"R1", 20}, {"R4", 70}}));
}
