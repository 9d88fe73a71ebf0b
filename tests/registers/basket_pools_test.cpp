/*
 * Checks that a bird's entry into a club pool changes two places together: the pool's row for the
 * race and the bird's ClubNom field in BirdBasket. The race's rows are copied from a template by
 * openBasketPools, so a test fills the template first, opens the pools, and then enters birds that
 * SetUp has already basketed. Refused entries are compared with a snapshot taken beforehand, and
 * the last test holds a killed entry to the same rule of both or neither.
 */
#include "basketing_fixture.h"

#include "registers/basket_nominations.h"
#include "registers/basket_pools.h"
#include "store/table.h"

using registers::BirdNote;
using race::PoolKind;
using Rows = std::vector<std::string>;

namespace {

// Starts each test with a hen, 100, and a cock, 101, of member 12 already in baskets, because a
// pool entry is noted on the basketed bird's row.
class BasketPoolsTest : public BasketingTest {
protected:
    void SetUp() override
    {
        BasketingTest::SetUp();
        addBird("12", "100", "H");
        addBird("12", "101", "C");
        addBaskets("HenBasketNumber", {"1", "2"});
        addBaskets("CockBasketNumber", {"5"});
        ASSERT_EQ(accept("12", "100").result, registers::AcceptResult::Basketed);
        ASSERT_EQ(accept("12", "101").result, registers::AcceptResult::Basketed);
    }

    const race::PoolOffer& club(PoolKind kind) const { return registers::basketPoolOffer(kind, 1); }

    void addProgressiveTemplate() const
    {
        // Each entry is amount, BRatio, ERatio. Cost 1 and Payout 99 are there to show that the
        // copy for a race keeps the first and drops the second.
        for (auto [amount, b, e] : {std::tuple{5.0, 2, 1}, {10.0, 3, 2}, {20.0, 4, 1}, {50.0, 1, 1}})
            addRow("ClubProgSet", {{"PoolAmount", amount}, {"BRatio", std::int64_t{b}}, {"ERatio", std::int64_t{e}},
                                   {"Cost", 1.0}, {"Payout", 99.0}});
    }

    std::string field(const std::string& ringNo, const std::string& name) const
    {
        store::Table basket(folder(), "BirdBasket");
        basket.open();
        // EXPECT because an ASSERT cannot stand in a function that returns a value; a missing row
        // is reported and the reading goes on.
        EXPECT_TRUE(registers::findBasketRow(basket, keyOf("12", ringNo)));
        return basket.asString(name);
    }
    void setField(const std::string& ringNo, const std::string& name, const std::string& text) const
    {
        store::Table basket(folder(), "BirdBasket");
        basket.open();
        ASSERT_TRUE(registers::findBasketRow(basket, keyOf("12", ringNo)));
        basket.edit();
        basket.setString(name, text);
        basket.post();
    }
};

}

TEST_F(BasketPoolsTest, APickedLevelCopiesTheTemplateForTheRaceOnceWithoutItsPayoutOrTotal)
{
    addProgressiveTemplate();
    addRow("ClubNormalSet", {{"Name", "A"}, {"Value", 5.0}, {"P1st", std::int64_t{50}}, {"P10th", std::int64_t{1}},
                             {"Total", 40.0}});
    // The plain word race is the fixture's "Kimberley", while race:: still finds the namespace,
    // since a lookup before :: passes over data members.
    const auto progressive = registers::openBasketPools(folder(), club(PoolKind::Progressive), race);
    ASSERT_TRUE(progressive);
    EXPECT_EQ(progressive->copied, 4);
    EXPECT_EQ(registers::openBasketPools(folder(), club(PoolKind::Normal), race)->copied, 1);
    EXPECT_EQ(rowsOf("ClubProgPools1", {"RaceName", "PoolAmount", "BRatio", "ERatio", "Cost", "Payout"}).front(),
              "RaceName=Kimberley PoolAmount=5 BRatio=2 ERatio=1 Cost=1 Payout=");
    EXPECT_EQ(rowsOf("ClubNormalPools1", {"RaceName", "Name", "Value", "P1st", "P10th", "Total"}),
              Rows{"RaceName=Kimberley Name=A Value=5 P1st=50 P10th=1 Total="});

    // Added after the race's pools were copied, so it must not reach them: the second opening
    // copies nothing and the race keeps its one pool.
    addRow("ClubNormalSet", {{"Name", "B"}, {"Value", 2.0}});
    EXPECT_EQ(registers::openBasketPools(folder(), club(PoolKind::Normal), race)->copied, 0);
    EXPECT_EQ(rowCount("ClubNormalPools1"), 1);
    EXPECT_EQ(rowCount("NormalTemp"), 0);   // the pre-race capture's working copy is not filled

    // A division holds no club pools: nothing to point the panel at.
    open(race::Level::Division);
    EXPECT_FALSE(registers::openBasketPools(folder(), club(PoolKind::Normal), race));
}

TEST_F(BasketPoolsTest, TwoBirdsInANormalPoolRaiseItsTotalTwiceAndNoteTheEntry)
{
    addRow("ClubNormalSet", {{"Name", "A"}, {"Value", 5.0}});
    addRow("ClubNormalSet", {{"Name", "B"}, {"Value", 3.0}});
    registers::openBasketPools(folder(), club(PoolKind::Normal), race);
    const race::PoolOffer& normal = club(PoolKind::Normal);

    EXPECT_TRUE(registers::enterNormalPool(folder(), normal, race, "A", keyOf("12", "100")).written());
    EXPECT_TRUE(registers::enterNormalPool(folder(), normal, race, "A", keyOf("12", "101")).written());
    // Pool A took its value of 5 for each of two birds, 5 + 5 = 10; B, not entered yet, keeps an
    // empty total.
    EXPECT_EQ(rowsOf("ClubNormalPools1", {"Name", "Total"}), (Rows{"Name=A Total=10", "Name=B Total="}));
    EXPECT_EQ(field("100", "ClubNom"), "NP A#1");

    // A nomination replaces the field; a pool entry after it follows the bare name directly.
    addRow("Nominations", {{"RaceName", race}, {"NomName", "B"}, {"NomsLevel", "Club"}});
    EXPECT_TRUE(registers::enterNormalPool(folder(), normal, race, "B", keyOf("12", "100")).written());
    EXPECT_EQ(field("100", "ClubNom"), "NP A#1NP B#1");
    EXPECT_TRUE(registers::nominateBird(folder(), keyOf("12", "100"), "B").written());
    EXPECT_EQ(field("100", "ClubNom"), "B");
    EXPECT_TRUE(registers::enterNormalPool(folder(), normal, race, "A", keyOf("12", "100")).written());
    EXPECT_EQ(field("100", "ClubNom"), "BNP A#1");
    EXPECT_EQ(field("100", "WorldNom"), "");
}

TEST_F(BasketPoolsTest, AProgressiveStakeCostsEveryRowUpToItOfItsRaceOnly)
{
    addProgressiveTemplate();
    const race::PoolOffer& progressive = club(PoolKind::Progressive);
    registers::openBasketPools(folder(), progressive, "Beaufort");
    registers::openBasketPools(folder(), progressive, race);
    // Holds all eight rows; Beaufort's four come first and only those are compared later.
    const Rows beaufort = rowsOf("ClubProgPools1", {"RaceName", "PoolAmount", "Cost", "Payout"});

    const registers::ProgressiveSums sums = registers::progressiveSums(folder(), progressive, race, 20);
    // A stake of 20 covers the rows 5, 10 and 20: the cost is 5 + 10 + 20 = 35 and the payout 10 +
    // 15 + 80 = 105. The -1 makes a missing payout fail the comparison.
    EXPECT_DOUBLE_EQ(sums.cost, 35);
    EXPECT_DOUBLE_EQ(sums.payout.value_or(-1), 5 * 2.0 + 10 * 3.0 / 2 + 20 * 4.0);

    EXPECT_TRUE(registers::enterProgressivePool(folder(), progressive, race, 20.0, keyOf("12", "100")).written());
    EXPECT_EQ(field("100", "ClubNom"), "PP 20#1");
    const Rows after = rowsOf("ClubProgPools1", {"RaceName", "PoolAmount", "Cost", "Payout"});
    EXPECT_EQ(Rows(after.begin(), after.begin() + 4), Rows(beaufort.begin(), beaufort.begin() + 4));
    // Each row up to the stake adds its own amount to the copied cost of 1, so 5 gives 6, 10 gives
    // 11 and 20 gives 21; 50 lies above the stake and is untouched. Asking for the sums earlier
    // has added nothing.
    EXPECT_EQ(Rows(after.begin() + 4, after.end()),
              (Rows{"RaceName=Kimberley PoolAmount=5 Cost=6 Payout=10",
                    "RaceName=Kimberley PoolAmount=10 Cost=11 Payout=15",
                    "RaceName=Kimberley PoolAmount=20 Cost=21 Payout=80",
                    "RaceName=Kimberley PoolAmount=50 Cost=1 Payout="}));
}

TEST_F(BasketPoolsTest, AnEntryThatCannotBeMadeWritesNothing)
{
    addProgressiveTemplate();
    // The missing ERatio reads as 0. Since a stake takes in the lower rows too, this row of 2
    // stops the stake of 5, whose own ratio is 2 to 1.
    addRow("ClubProgSet", {{"PoolAmount", 2.0}, {"BRatio", std::int64_t{1}}});   // no ERatio
    addRow("ClubNormalSet", {{"Name", "A"}, {"Value", 5.0}});
    const race::PoolOffer& progressive = club(PoolKind::Progressive);
    const race::PoolOffer& normal = club(PoolKind::Normal);
    registers::openBasketPools(folder(), progressive, race);
    registers::openBasketPools(folder(), normal, race);
    // 25 characters leave too little room in a field of 30: "NP A#1" would make 31 and "PP 50#1"
    // 32. The stake of 50 also takes in the row without a ratio, yet the length is what is told,
    // so that problem goes first.
    setField("101", "ClubNom", std::string(25, 'x'));
    const Rows before = basketingTables();

    struct Case {
        const char* what;
        registers::BirdNoteOutcome outcome;
        BirdNote result;
        std::string message;
    };
    // All the entries are tried while this list is built, before the loop; a stray write shows
    // only in the final comparison and is not tied to a case.
    const Case cases[] = {
        {"no pool picked", registers::enterNormalPool(folder(), normal, race, "", keyOf("12", "100")),
         BirdNote::NoPool, "Select Pool Name to use"},
        {"no stake picked", registers::enterProgressivePool(folder(), progressive, race, {}, keyOf("12", "100")),
         BirdNote::NoPool, "Select the Pool Amount to use"},
        {"a ratio of 0", registers::enterProgressivePool(folder(), progressive, race, 5.0, keyOf("12", "100")),
         BirdNote::NoRatio, "Progressive Pool 2 has an ERatio of 0! Bird not pooled"},
        {"normal entry too long", registers::enterNormalPool(folder(), normal, race, "A", keyOf("12", "101")),
         BirdNote::TooLong, "Club Nomination Character Length exceeds Limit!"},
        {"stake too long", registers::enterProgressivePool(folder(), progressive, race, 50.0, keyOf("12", "101")),
         BirdNote::TooLong, "Club Nomination Character Length exceeds Limit!"},
        {"the bird has gone", registers::enterNormalPool(folder(), normal, race, "A", keyOf("12", "999")),
         BirdNote::BirdGone, registers::birdGoneText},
        {"a nomination the race lacks", registers::nominateBird(folder(), keyOf("12", "100"), "Z"),
         BirdNote::NoNomination, "Nomination not in this Race!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.outcome.result, c.result);
        EXPECT_EQ(c.outcome.message, c.message);
    }
    EXPECT_EQ(basketingTables(), before);
}

namespace {

// BasketPoolsTest is a plain fixture, so the parameter comes in through WithParamInterface; one
// test body then serves both kinds of pool.
class BasketPoolKillTest : public BasketPoolsTest, public ::testing::WithParamInterface<PoolKind> {};

// Killed at any moment, an entry has counted the pool and noted the bird, or
// neither: one without the other would count the bird again when it is entered
// once more.
TEST_P(BasketPoolKillTest, AKilledEntryIsWholeOrAbsent)
{
    addProgressiveTemplate();
    addRow("ClubNormalSet", {{"Name", "A"}, {"Value", 5.0}});
    const race::PoolOffer& offer = club(GetParam());
    registers::openBasketPools(folder(), offer, race);
    const registers::BasketKey bird = keyOf("12", "100");

    const auto enter = [&] {
        return GetParam() == PoolKind::Normal ? registers::enterNormalPool(folder(), offer, race, "A", bird)
                                              : registers::enterProgressivePool(folder(), offer, race, 20.0, bird);
    };
    expectWholeOrAbsent([&] { return enter().written(); }, {"BirdBasket", offer.raceTable},
                        registers::poolEntryJob(bird), 2109);
}

// The names replace googletest's running numbers, so a failure ends in /Normal rather than /0.
INSTANTIATE_TEST_SUITE_P(Pools, BasketPoolKillTest, ::testing::Values(PoolKind::Normal, PoolKind::Progressive),
                         [](const ::testing::TestParamInfo<PoolKind>& info) {
                             return info.param == PoolKind::Normal ? "Normal" : "Progressive";
                         });

}
