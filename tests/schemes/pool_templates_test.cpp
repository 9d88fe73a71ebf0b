// Pool templates: the progressive ladder in entry order, the normal template
// copied by name, and the levels an organisation does not keep.
#include "schemes_fixture.h"

#include "schemes/pool_templates.h"

using namespace schemes;

using PoolsTest = SchemesTest;

// Cost is a running sum in the order the rows were entered: 5, 1, 2 gives 5, 6, 8, where sorting
// by amount would give 1, 3, 8. Payout builds up the same way with the ratio applied, so 10 to 1
// turns those costs into 50, 60, 80.
TEST_F(PoolsTest, LadderFollowsEntryOrderWithHalvesToEven)
{
    struct Case {
        const char* what;
        std::vector<double> amounts;
        const char *begin, *end;
        std::vector<double> cost, payout;
    };
    // A stored half is rounded to even when it is carried into the next row. At 5 to 2 the first
    // payout, 2.5, is carried as 2, and 2 + 2 * 5 / 2 gives 7, not 7.5. In the last case the cost
    // 2.5 is carried as 2, and 2 + 0.5 gives 2.5 again.
    const Case cases[] = {
        {"ratio 5 to 2", {1, 2}, "5", "2", {1, 3}, {2.5, 7}},
        {"ratio 10 to 1", {1, 2, 5}, "10", "1", {1, 3, 8}, {10, 30, 80}},
        {"out of order", {5, 1, 2}, "10", "1", {5, 6, 8}, {50, 60, 80}},
        {"half amounts", {2.5, 0.5}, "1", "1", {2.5, 2.5}, {2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows left from the case before would be added into the running sums, so the table is
        // deleted and opened anew.
        deleteTableFiles("ClubProgSet");
        open();
        for (double a : c.amounts)
            addRow("ClubProgSet", {{"PoolAmount", a}});
        // The return value is a refusal message; none means the ladder was computed.
        ASSERT_FALSE(computeLadder(folder(), "Club", c.begin, c.end));
        const auto all = rows("ClubProgSet");
        // Guards the reads of c.cost[i] and c.payout[i] below, which have no bounds check.
        ASSERT_EQ(all.size(), c.amounts.size());
        store::Table t(folder(), "ClubProgSet");
        t.open();
        std::size_t i = 0;
        for (t.first(); !t.eof(); t.next(), ++i) {
            EXPECT_DOUBLE_EQ(t.asCurrency("Cost"), c.cost[i]) << i;
            EXPECT_DOUBLE_EQ(t.asCurrency("Payout"), c.payout[i]) << i;
            EXPECT_EQ(t.asString("BRatio"), c.begin);
            EXPECT_EQ(t.asString("ERatio"), c.end);
        }
    }
}

TEST_F(PoolsTest, RefusalsChangeNoRow)
{
    addRow("ClubProgSet", {{"PoolAmount", 2}});
    struct Case {
        const char *what, *level, *begin, *end, *message;
    };
    // A negative number gets the same message as text. Zero is a valid integer, so it needs a
    // message of its own, and it must be refused because the second number divides.
    const Case cases[] = {
        {"no level", "", "10", "1", "First select the Level to Apply"},
        {"text ratio", "Club", "ten", "1", "'ten' is not a valid integer value"},
        {"negative ratio", "Club", "10", "-1", "'-1' is not a valid integer value"},
        {"second ratio 0", "Club", "10", "0", "The second number of the ratio cannot be 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(computeLadder(folder(), c.level, c.begin, c.end), c.message);
    }
    // Blank and not 0: none of the refused calls got as far as writing the row.
    EXPECT_EQ(column("ClubProgSet", "Cost"), std::vector<std::string>{""});
    EXPECT_EQ(applyNormalTemplate(folder(), ""), "First select the Level to Apply");

    // A division keeps no club tables.
    m_level = race::Level::Division;
    open(race::Level::Division);
    EXPECT_EQ(missingLevelTables(folder(), "Club"), "The pools of the level Club are not kept at this organisation");
    EXPECT_FALSE(missingLevelTables(folder(), "World"));
    // The ratio is valid here, so the refusal can come from the level alone, and its text must
    // match.
    EXPECT_EQ(computeLadder(folder(), "Club", "10", "1"), missingLevelTables(folder(), "Club"));
}

// Rows are matched on Name alone, so template A reaches both Race 1 and Race 2. B has no per-race
// row and adds none; C has no template and keeps its Value 1 and P1st 7.
TEST_F(PoolsTest, NormalTemplateReachesThePerRaceRowsOfItsName)
{
    addRow("ClubNormalSet", {{"Name", "A"}, {"Value", 5}, {"P1st", 60}, {"P2nd", 40}});
    addRow("ClubNormalSet", {{"Name", "B"}, {"Value", 2}, {"P1st", 100}});
    addRow("ClubNormalPools1", {{"RaceName", "Race 1"}, {"Name", "A"}, {"Value", 1}, {"Total", 50}});
    addRow("ClubNormalPools1", {{"RaceName", "Race 2"}, {"Name", "A"}, {"Value", 1}});
    addRow("ClubNormalPools1", {{"RaceName", "Race 2"}, {"Name", "C"}, {"Value", 1}, {"P1st", 7}});
    ASSERT_FALSE(applyNormalTemplate(folder(), "Club"));
    EXPECT_EQ(column("ClubNormalPools1", "Value"), (std::vector<std::string>{"5", "5", "1"}));
    EXPECT_EQ(column("ClubNormalPools1", "P2nd"), (std::vector<std::string>{"40", "40", ""}));
    EXPECT_EQ(column("ClubNormalPools1", "P1st"), (std::vector<std::string>{"60", "60", "7"}));
    // Total is not part of the copy, so the 50 already stored for Race 1 survives.
    EXPECT_EQ(column("ClubNormalPools1", "Total"), (std::vector<std::string>{"50", "", ""}));
    EXPECT_EQ(poolLevels(folder()).size(), 7u);
    EXPECT_EQ(poolTables("Division/Group")->normalPools, "DivNormalPools");
    EXPECT_FALSE(poolTables("Elsewhere"));
}
