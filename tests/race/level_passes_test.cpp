// The passes that ready a race file for a print or a points run: the co-efficient
// rules and distance bands as tables of cases, then each pass on a small race file
// where its ordering, its failed rows and its deletions show.
#include "race/level_passes.h"

#include "catalogue/race_file.h"
#include "race_folder.h"

#include <cmath>

namespace {

using race::Level;
using race::Totals;

// Checks the coefficient and distance rules as plain functions, then runs the level passes on a
// race table in a folder. The fixture makes a division-level Race file before each test, the
// helpers append rows, a pass rewrites them, and byVelocity reads one field back in velocity
// order. The passes meet in the fields of the rows: club totals are gathered, written back and
// summed, and the coefficient pass reads the level totals each row carries. The rows must
// therefore stand in the table before a pass is called.
TEST(LevelPassRules, CoefficientsByTheRuleAndTheBirdCap)
{
    struct Case {
        const char* what;
        race::CoefficientRule rule;
        Totals level;
        std::int64_t place;
        double want;
    };
    // The coefficient is 1000 * place / birds, and 0 when either minimum is missed. Place 2 of 250
    // birds gives 8. With 6000 birds, place 1 gives 0.2, which is 1000 / 5000, so birds above 5000
    // no longer lower it. Both minimums are inclusive: 8 members with 100 birds pass, and so do 25
    // with 250 under the club rule.
    const Case cases[] = {
        {"7 members", race::levelCoefficientRule, {7, 1000}, 1, 0},
        {"99 birds", race::levelCoefficientRule, {30, 99}, 1, 0},
        {"8 members and 100 birds", race::levelCoefficientRule, {8, 100}, 1, 10},
        {"6000 birds capped, place 1", race::levelCoefficientRule, {30, 6000}, 1, 0.2},
        {"6000 birds capped, place 3", race::levelCoefficientRule, {30, 6000}, 3, 0.6},
        {"full fraction", race::levelCoefficientRule, {30, 300}, 5, 1000.0 * 5 / 300},
        {"club rule, 24 members", race::clubCoefficientRule, {24, 1000}, 1, 0},
        {"club rule, 249 birds", race::clubCoefficientRule, {30, 249}, 1, 0},
        {"club rule met", race::clubCoefficientRule, {25, 250}, 2, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Values such as 0.6 and 5000 / 300 have no exact binary form, so the comparison allows
        // the last few bits to differ.
        EXPECT_DOUBLE_EQ(race::coefficient(c.rule, c.level, c.place), c.want);
    }
}

TEST(LevelPassRules, DistanceBands)
{
    using C = race::DistanceCategories;
    struct Case {
        double distance;
        C want;
    };
    // The edges are the point here. 100 still has no band and 300 is still S, so those limits
    // belong to the lower band; 600.9 gives M and L together, while 601 leaves the first category
    // empty and keeps L.
    const Case cases[] = {
        {100, C{}},           {100.5, C{"S", {}}}, {300, C{"S", {}}}, {300.5, C{"M", "L"}},
        {600.9, C{"M", "L"}}, {601, C{{}, "L"}},   {0, C{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(race::distanceCategories(c.distance), c.want);
    }
}

class LevelPasses : public RaceFolder {
protected:
    // The helpers below fill the Div fields, so they suit a division file only; the combine test
    // makes a file of its own.
    void SetUp() override { makeRaceFile("Race", Level::Division); }

    // A bird of `club` carrying the level's totals and the club's totals.
    void bird(const std::string& memNo, const std::string& ring, double velocity, const std::string& club,
              Totals level, Totals clubTotals = {}, double distance = 350)
    {
        // Letters and year are the same for all birds, so member and ring number tell the rows
        // apart. The default distance of 350 falls in the band that gives M and L.
        addRow("Race", {{"MemNo", memNo}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", ring},
                        {"Velocity", velocity}, {"ClubName", club}, {"MemberName", "M" + memNo},
                        {"Distance", distance}, {"DivMembers", level.members}, {"DivPigeons", level.pigeons},
                        {"ClubMembers", clubTotals.members}, {"ClubPigeons", clubTotals.pigeons}});
    }
    void failed(const std::string& memNo, Totals level)
    {
        // The velocity of 1000000 sorts a failed row ahead of the real birds. It starts with an
        // old coefficient of 3 and place 1, so a pass that merely skipped it would leave them
        // visible.
        addRow("Race", {{"MemNo", memNo}, {"Letters", "NoRing"}, {"Year", "No"}, {"RingNo", "NoRing"},
                        {"Velocity", 1000000.0}, {"DivMembers", level.members}, {"DivPigeons", level.pigeons},
                        {"DivEfficient", 3.0}, {"DivPosition", std::int64_t{1}}});
    }
    // One field along the velocity order, as "ring:value".
    std::vector<std::string> byVelocity(const std::string& field)
    {
        // Both columns are read through the same index, so entry i of each comes from the same
        // row.
        const std::string vel = catalogue::raceIndexNames("Race").velocity;
        const auto rings = column("Race", "RingNo", vel);
        const auto values = column("Race", field, vel);
        std::vector<std::string> out;
        for (std::size_t i = 0; i < rings.size(); ++i)
            out.push_back(rings[i] + ":" + values[i]);
        return out;
    }
    // The call's parentheses keep the commas of the list from splitting the arguments of
    // EXPECT_EQ.
    std::vector<std::string> strings(std::initializer_list<const char*> items) { return {items.begin(), items.end()}; }
};

TEST_F(LevelPasses, LevelPassNumbersClockedBirdsOnlyAndDeletesAnUnqualifiedRowWithoutMember)
{
    const Totals big{30, 6000};
    // These two rows come first in velocity order, yet A must still get place 1.
    failed("8", big);
    failed("9", big);
    bird("1", "A", 1500, "North", big, {}, 350);
    bird("", "Blank", 1400, "North", {3, 10});   // below the rule, no member: goes, takes no number
    bird("2", "B", 1300, "South", big, {}, 90);
    // Seven members are one short of the rule, so this bird gets coefficient 0 but keeps its
    // place.
    bird("3", "C", 1200, "South", {7, 6000});

    const race::PassCount count = race::levelCoefficientPass(folder(), "Race", Level::Division,
                                                              race::RowsWithoutMember::Delete);
    EXPECT_EQ(count.deleted, 1);
    EXPECT_EQ(count.numbered, 3);
    EXPECT_EQ(byVelocity("DivPosition"), strings({"NoRing:", "NoRing:", "A:1", "B:2", "C:3"}));
    EXPECT_EQ(byVelocity("SpesPosition"), strings({"NoRing:", "NoRing:", "A:1", "B:2", "C:3"}));
    // A and B get 1000 * 1 / 5000 and 1000 * 2 / 5000. C is judged by the totals in its own row,
    // not by those of its neighbours.
    EXPECT_EQ(byVelocity("DivEfficient"), strings({"NoRing:0", "NoRing:0", "A:0.2", "B:0.4", "C:0"}));
    EXPECT_EQ(byVelocity("CatagoryA"), strings({"NoRing:", "NoRing:", "A:M", "B:", "C:"}));
    EXPECT_EQ(byVelocity("CatagoryB"), strings({"NoRing:", "NoRing:", "A:L", "B:", "C:"}));
    EXPECT_EQ(byVelocity("MarLimit"), strings({"NoRing:Y", "NoRing:Y", "A:Y", "B:Y", "C:Y"}));

    // A second pass over the same rows changes nothing.
    EXPECT_EQ(race::levelCoefficientPass(folder(), "Race", Level::Division, race::RowsWithoutMember::Delete).written,
              0);
}

TEST_F(LevelPasses, ThePointsEngineKeepsRowsWithoutMember)
{
    // The totals are as low as those of the row deleted in the test above. With Keep the row stays
    // and uses up place 1, which moves A to 2.
    bird("", "Blank", 1400, "North", {3, 10});
    bird("1", "A", 1300, "North", {3, 10});
    race::levelCoefficientPass(folder(), "Race", Level::Division, race::RowsWithoutMember::Keep);
    EXPECT_EQ(byVelocity("DivPosition"), strings({"Blank:1", "A:2"}));
}

TEST_F(LevelPasses, ClubCoefficientsCountInVelocityOrderWithinEachClub)
{
    const Totals big{30, 500};
    failed("0", big);
    bird("9", "A", 1500, "North", big);   // the club's fastest, though its member number is last
    bird("1", "B", 1400, "South", big);
    bird("2", "C", 1300, "North", big);
    bird("1", "D", 1200, "North", big);
    bird("5", "E", 1100, "Small", {24, 500});

    race::clubCoefficientPass(folder(), "Race", Level::Division);
    // With 500 birds each place is worth 2. North's A, C and D count 1, 2, 3 and get 2, 4, 6;
    // South's B starts again at 1; Small has 24 members, one too few.
    EXPECT_EQ(byVelocity("ClubEfficient"), strings({"NoRing:0", "A:2", "B:2", "C:4", "D:6", "E:0"}));
}

TEST_F(LevelPasses, UnitTotalsFromTheRowsThenWrittenBack)
{
    addRow("Race", {{"MemNo", "7"}, {"Letters", ""}, {"Year", "2026"}, {"RingNo", "X"}, {"ClubName", "North"},
                    {"ClubMembers", std::int64_t{99}}, {"ClubPigeons", std::int64_t{999}}});
    bird("1", "A", 1500, "North", {}, {4, 40});
    bird("2", "B", 1400, "North", {}, {5, 50});   // the unit's last row decides
    bird("3", "C", 1300, "Empty", {}, {3, 0});     // no birds: not a unit
    bird("4", "D", 1200, "", {}, {2, 20});         // no name: not a unit
    bird("5", "E", 1100, "South", {}, {6, 60});

    // Collecting is not a pure read: it also deletes rows without ring letters, so the six rows
    // become five.
    const auto units = race::collectUnitTotals(folder(), "Race", Level::Division);
    // The club order descends, names too.
    EXPECT_EQ(units, (std::vector<race::UnitTotals>{{"South", {6, 60}}, {"North", {5, 50}}}));
    EXPECT_EQ(rowCount("Race"), 5);   // the row without ring letters went

    // The result sums only units that have rows: 10 + 20 members and 100 + 200 birds. Gone has no
    // row and adds nothing.
    const Totals level = race::writeUnitTotals(folder(), "Race", Level::Division,
                                               {{"North", {10, 100}}, {"South", {20, 200}}, {"Gone", {1, 1}}});
    EXPECT_EQ(level, (Totals{30, 300}));
    // D held 20 birds before; its empty club name matches no unit, so the write sets it to 0.
    EXPECT_EQ(byVelocity("ClubPigeons"), strings({"A:100", "B:100", "C:0", "D:0", "E:200"}));

    // The level's totals go on all rows, also on those whose club is no unit.
    race::writeLevelTotals(folder(), "Race", Level::Division, level);
    EXPECT_EQ(byVelocity("DivMembers"), strings({"A:30", "B:30", "C:30", "D:30", "E:30"}));
}

TEST_F(LevelPasses, ACombineCountsByFederation)
{
    makeRaceFile("Comb", Level::Combine);
    // The unit is named by FedName and counted by the Fed fields here. The 9 in ClubPigeons would
    // show if the club fields were read.
    addRow("Comb", {{"MemNo", "1"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "A"}, {"Velocity", 1500.0},
                    {"ClubName", "North"}, {"FedName", "East"}, {"FedMembers", std::int64_t{40}},
                    {"FedPigeons", std::int64_t{400}}, {"ClubPigeons", std::int64_t{9}}});
    EXPECT_EQ(race::collectUnitTotals(folder(), "Comb", Level::Combine),
              (std::vector<race::UnitTotals>{{"East", {40, 400}}}));
}

TEST_F(LevelPasses, LevelTotalsSumEachClubOnceAndRepairAMissingClubName)
{
    // The repair of a club name looks the member up in MembersList1, which is created here.
    createTables(Level::Division);
    addRow("MembersList1", {{"MemNo", "4"}, {"OrgName", "West"}, {"MemberName", "M4"}});
    bird("1", "A", 1500, "North", {}, {4, 40});
    bird("2", "B", 1400, "North", {}, {5, 50});   // the club counts from its first row
    bird("3", "C", 1300, "South", {}, {6, 60});
    bird("4", "D", 1200, "", {}, {2, 20});         // repaired, adds nothing
    bird("5", "E", 1100, "", {}, {2, 20});         // not registered: stays empty

    // A gives 4 and 40, C gives 6 and 60. B is passed over because North has already counted,
    // unlike collectUnitTotals, where the last row wins.
    EXPECT_EQ(race::sumUnitTotals(folder(), "Race", Level::Division), (Totals{10, 100}));
    EXPECT_EQ(byVelocity("ClubName"), strings({"A:North", "B:North", "C:South", "D:West", "E:"}));
}

TEST_F(LevelPasses, ProgrammeTotalsOnTheRaceRowOnly)
{
    createTables(Level::Division);
    addRow("RaceMap1", {{"RaceName", "Race"}, {"RaceType", "Old"}});
    EXPECT_TRUE(race::writeProgrammeTotals(folder(), "Race", {12, 120}));
    EXPECT_EQ(column("RaceMap1", "Pigeons"), strings({"120"}));
    // Without a programme row for the race the call reports false.
    EXPECT_FALSE(race::writeProgrammeTotals(folder(), "Missing", {1, 1}));
}

}
