// Pool payouts on races small enough to check by hand: the progressive stake
// levels paid in velocity order from their balances, the normal pools by place,
// the row layouts of the reports, and the normal sections printed after a race
// result.
#include "race_report_fixture.h"

#include "results/by_sections.h"
#include "results/pool_sections.h"
#include "store/table.h"
#include "written_rows.h"

#include <algorithm>
#include <optional>

namespace {

using Rows = std::vector<std::string>;

// Payouts can be checked through this one field because the amount is printed in front of the
// name, as in "150.00 Member 1".
Rows memberNames(const std::vector<store::FieldValues>& rows) { return resultstest::fieldColumn(rows, "MemberName"); }

}

// Tests fill the stake or normal pool table, enter birds through their ClubNom text, and compare
// the printed rows. For progressive pools they also compare the balances written back.
class PoolSections : public RaceReportTest {
protected:
    void SetUp() override { open(race::Level::Club); }

    struct Stake {
        // The constructor lets a stake be written with three values, leaving the balance out.
        Stake(double a, double p, std::optional<double> m, std::optional<double> b = std::nullopt)
            : amount(a), payout(p), prize(m), balance(b)
        {
        }
        // The amount is matched with the number in an entry such as "PP20#1"; the payout is what
        // that level pays a bird while its balance lasts.
        double amount, payout;
        std::optional<double> prize;
        std::optional<double> balance;   // before the print; the prize money when not given
    };
    void stakes(const std::vector<Stake>& levels)
    {
        store::Table pools(folder(), "ClubProgPools1");
        // The cases of one test share this table, so the levels of the case before are removed
        // first.
        pools.emptyTable();
        for (const Stake& s : levels) {
            testsupport::FieldValues row{{"RaceName", "Race"}, {"PoolAmount", s.amount}, {"Payout", s.payout}};
            // Without prize money the field is left unset, which is not the same as writing 0.
            if (s.prize)
                row.emplace_back("PrizeMoney", *s.prize);
            // An explicit balance wins, then the prize money; with neither, PayoutBal stays unset
            // as well.
            if (s.balance || s.prize)
                row.emplace_back("PayoutBal", s.balance ? *s.balance : *s.prize);
            addRow("ClubProgPools1", row);
        }
    }
    void normalPool(const std::string& name, double total, std::vector<std::int64_t> percentages)
    {
        // Ten fields, so at most ten percentages may be passed; places without one stay unset.
        static const char* const fields[] = {"P1st", "P2nd", "P3rd", "P4th", "P5th",
                                             "P6th", "P7th", "P8th", "P9th", "P10th"};
        testsupport::FieldValues row{{"RaceName", "Race"}, {"Name", name}, {"Total", total}};
        for (std::size_t i = 0; i < percentages.size(); ++i)
            row.emplace_back(fields[i], percentages[i]);
        addRow("ClubNormalPools1", row);
    }
    // One bird per entry string, fastest first, of members 1, 2, 3...
    void birds(const Rows& entries)
    {
        std::vector<testsupport::FieldValues> rows;
        // Velocities fall by 1 from 1500, so the order of the entries is also the finishing order,
        // and the first entry is Member 1.
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const std::string memNo = std::to_string(i + 1);
            rows.push_back(bird(memNo, memNo + "1", 1500.0 - static_cast<double>(i), {{"ClubNom", entries[i]}}));
        }
        race(rows);
    }
    std::vector<store::FieldValues> progressive()
    {
        // The birds are read once and handed to the section, which pays them in that order and
        // writes the remaining balances to ClubProgPools1.
        const auto read = results::readPoolBirds(folder(), "Race", race::Level::Club);
        return results::progressivePoolSection(folder(), "Race", race::Level::Club, read,
                                               results::PoolReport::ClubSeparatePage);
    }
};

TEST_F(PoolSections, ProgressiveStakesPayFromTheirBalancesInVelocityOrder)
{
    struct Case {
        const char* what;
        std::vector<Stake> levels;
        Rows entries;
        Rows want;          // after the heading
        // These are compared as the table's own texts, so a balance paid out in full reads "0" and
        // not "0.00".
        Rows balances;      // `PayoutBal` after the print, by stake
    };
    // A bird collects from its own stake level and from each lower one. In the first case Member 1
    // takes 50 + 100 = 150, leaving 50 and 0; Member 2 takes the last 50, and Member 3 still gets
    // a row, at 0.00. In the third, Member 1 takes 5 + 10 + 20 = 35 and Member 2 another 5,
    // leaving 90, 90 and 80. Entries for a stake not on offer get no row at all.
    const Case cases[] = {
        {"stakes of 10 and 20: the first 20 collects both levels",
         {{10, 50, 100}, {20, 100, 100}},
         {"PP20#1", "PP10#1", "PP20#1"},
         {"150.00 Member 1", "50.00 Member 2", "0.00 Member 3"},
         {"0", "0"}},
        {"a balance smaller than the payout pays its rest, then nothing",
         {{10, 50, 80}},
         {"PP10#1", "PP10#1", "PP10#1"},
         {"50.00 Member 1", "30.00 Member 2", "0.00 Member 3"},
         {"0"}},
        {"the highest stake collects every level, the lowest only its own",
         {{10, 5, 100}, {20, 10, 100}, {30, 20, 100}},
         {"PP30#1", "PP10#1"},
         {"35.00 Member 1", "5.00 Member 2"},
         {"90", "90", "80"}},
        {"no prize money: every entry 0.00, no balance touched",
         {{10, 50, std::nullopt, 40.0}},
         {"PP10#1", "PP10#1"},
         {"0.00 Member 1", "0.00 Member 2"},
         {"40"}},
        {"a stake not offered and a nomination named PP... pay nothing",
         {{10, 50, 100}},
         {"PP15#1", "PPx#1", "NPA#1PP10#1"},
         {"50.00 Member 3"},
         {"50"}},
        {"four decimals kept, two shown: the fourth bird takes the last 0.0001",
         {{10, 0.3333, 1}},
         {"PP10#1", "PP10#1", "PP10#1", "PP10#1"},
         {"0.33 Member 1", "0.33 Member 2", "0.33 Member 3", "0.00 Member 4"},
         {"0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stakes(c.levels);
        birds(c.entries);
        Rows want{"PROGRESSIVE POOLS PAYOUT"};
        want.insert(want.end(), c.want.begin(), c.want.end());
        // The section must run before the balances are read, because running it is what lowers
        // them.
        EXPECT_EQ(memberNames(progressive()), want);
        EXPECT_EQ(column("ClubProgPools1", "PayoutBal"), c.balances);
    }
}

TEST_F(PoolSections, ARaceWithoutStakeLevelsHasNoProgressiveSection)
{
    stakes({});
    // A stake level of another race must not be picked up, so the entered bird below gets neither
    // a payout nor a heading.
    addRow("ClubProgPools1", {{"RaceName", "Other"}, {"PoolAmount", 10.0}, {"PrizeMoney", 100.0}});
    birds({"PP10#1"});
    EXPECT_TRUE(progressive().empty());
}

TEST_F(PoolSections, NormalPoolsPayByPlaceFromTheirTotal)
{
    // The total counts ten-thousandths and the result counts cents: 2000000 stands for 200.0000,
    // and 50% of it is 10000 cents, or 100.00.
    struct Case { std::int64_t total; std::vector<std::int64_t> percentages; std::int64_t place; std::int64_t cents; };
    // Whole numbers keep the rounding exact. For 500 at 50% the share is 250 ten-thousandths, or
    // 2.5 cents, which goes up to 3. For 3333333 at 33% it is 1099999.89, which rounds to 1100000
    // and so to 11000 cents.
    const Case cases[] = {
        {2000000, {50, 30, 20}, 1, 10000},
        {2000000, {50, 30, 20}, 3, 4000},
        {2000000, {50, 30, 20}, 4, 0},            // no percentage for the place
        {2000000, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 10, 200},
        {2000000, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 11, 0},   // only ten places are paid
        {500, {50}, 1, 3},                        // 0.025: half a cent up
        {3333333, {33}, 1, 11000},                // 110.0000 exactly, no double drift
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.total << " place " << c.place);
        EXPECT_EQ(results::normalPoolCents(c.total, c.percentages, c.place), c.cents);
    }
}

TEST_F(PoolSections, NormalSectionsFollowTheRaceResultInCapitals)
{
    normalPool("A", 200, {50, 30, 20});
    normalPool("a", 100, {100});
    normalPool("B", 50, {100});   // no entrants: the heading alone
    // Pool names are matched by exact case, so Member 1 is in both "A" and "a". "NPZ" names no
    // pool here, so Member 3 is not listed, and places count entrants only: Member 4 is third in
    // pool A and gets 20% of 200, which is 40.00.
    birds({"NPA#1NPa#1", "NPA#1", "NPZ#1", "NPA#1", "NPA#1"});
    m_by = results::byPrintSections();
    build(2);
    const Rows names = sheet("MemberName");
    // Two headings read the same in capitals; the search stops at the first, which belongs to pool
    // "A".
    const auto at = std::find(names.begin(), names.end(), "NORMAL POOLS A");
    ASSERT_NE(at, names.end());
    // In key order, "a" after "B": its own pool, its heading in capitals too.
    EXPECT_EQ(Rows(at, names.end()),
              (Rows{"NORMAL POOLS A", "100.00 Member 1", "60.00 Member 2", "40.00 Member 4", "0.00 Member 5",
                    "NORMAL POOLS B", "NORMAL POOLS A", "100.00 Member 1"}));
    // The last eight places line up with the eight names above. On the sheet a heading has an
    // empty place, and counting starts again at 1 for each pool.
    const Rows places = sheet("Position");
    EXPECT_EQ(Rows(places.end() - 8, places.end()), (Rows{"", "1", "2", "3", "4", "", "", "1"}));
}

TEST_F(PoolSections, EachReportCopiesTheBirdInItsOwnLayout)
{
    // The texts are longer than the narrower layouts allow and the colour has blanks on both
    // sides, so each cut or trim shows in the result.
    results::PoolBird b;
    b.bird.memberName = "Abcdefghij Klmnopqrst Uvwxyz";
    b.bird.letters = "ABCDEFGHIJ";
    b.bird.colour = " Blue ";
    b.bird.club = "Kestrels of the Highveld";
    b.bird.federation = "Highveld Federation";
    // The bird's own position differs from the place 3 passed below, so printing the wrong one of
    // the two would be noticed.
    b.position = 7;
    using results::PoolKind;
    using results::PoolReport;
    struct Case {
        const char* what;
        PoolReport report;
        PoolKind kind;
        Rows want;   // MemberName, Letters, Distance, Velocity, BirdColour, OrgName, FedName
    };
    const Case cases[] = {
        {"result, normal", PoolReport::Result, PoolKind::Normal,
         {"12.50 Abcdefghij Klmnopqr", "ABCDEFGH", "0", "0", "Blue", "Kestrels of ", "Highveld Fed"}},
        {"club result, normal", PoolReport::ClubResult, PoolKind::Normal,
         {"12.50 Abcdefghij Klmnopqrs", "ABCDEFGH", "0", "0", "Blue", "<none>", "<none>"}},
        {"separate page, normal", PoolReport::SeparatePage, PoolKind::Normal,
         {"12.50 Abcdefghij Klmnopqrst Uvwxyz", "ABCDEFGHIJ", "0.000", "0.0000", " Blue ", "Kestrels of ", "<none>"}},
        {"club separate page, normal", PoolReport::ClubSeparatePage, PoolKind::Normal,
         {"12.50 Abcdefghij Klmnopqrst Uvwxyz", "ABCDEFGH", "0.000", "0.0000", " Blue ", "<none>", "<none>"}},
        {"separate page, progressive", PoolReport::SeparatePage, PoolKind::Progressive,
         {"12.50 Abcdefghij Klmnopqrs", "ABCDEFGHIJ", "0.000", "0.0000", "Blue", "Kestrels of the H", "<none>"}},
        {"club separate page, progressive", PoolReport::ClubSeparatePage, PoolKind::Progressive,
         {"12.50 Abcdefghij Klmnopqrst Uvwxyz", "ABCDEFGHIJ", "0.000", "0.0000", "Blue", "<none>", "<none>"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The amount is again in ten-thousandths, so 125000 prints as 12.50.
        const auto row = results::poolPayoutRow(b, 3, 125000, results::poolRowLayout(c.report, c.kind));
        Rows got;
        for (const char* field : {"MemberName", "Letters", "Distance", "Velocity", "BirdColour", "OrgName", "FedName"})
            got.push_back(resultstest::fieldText(row, field));
        EXPECT_EQ(got, c.want);
        EXPECT_EQ(resultstest::fieldText(row, "Position"), "3");
        // Of the four reports only SeparatePage leaves the release time out, for both kinds of
        // pool.
        const bool release = c.report == PoolReport::Result || c.report == PoolReport::ClubResult
            || c.report == PoolReport::ClubSeparatePage;
        // Only the presence of the field is compared, not its value, since the bird above is given
        // no release time.
        EXPECT_EQ(resultstest::fieldText(row, "ReleaseDateTime") != "<none>", release);
    }
}
