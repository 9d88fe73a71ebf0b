// Member and club bird limits: who is excluded during a run, what the run leaves,
// and limits that cannot be applied.
#include "schemes_fixture.h"

#include "schemes/bird_limits.h"

namespace {

using Bird = SchemesTest::Bird;
using Strings = std::vector<std::string>;

// Member 1 with four birds between member 2's two; fastest first.
std::vector<Bird> sixBirds(const std::string& nightTime = "")
{
    std::vector<Bird> birds = {{"1", "A1", 1600}, {"2", "B1", 1550}, {"1", "A2", 1500},
                               {"1", "A3", 1400}, {"2", "B2", 1350}, {"1", "A4", 1300}};
    // Only the slowest bird, A4, carries the night time, so a test can show that one such bird is
    // enough to make the race an overnight one.
    birds.back().nightTime = nightTime;
    return birds;
}

TEST_F(SchemesTest, BeyondTheMemberLimitBirdsAreExcludedAndTheRestNumberedWithoutGaps)
{
    addRace("Beaufort", "N", sixBirds());
    addFailedRow("Beaufort", "3");
    schemes::applyMemberLimit(folder(), "Beaufort", 2);
    // The failed row sorts first and takes no part: it gets neither a position nor a mark.
    EXPECT_EQ(byVelocity("Beaufort", "RingNo"), (Strings{"NoRing", "A1", "B1", "A2", "A3", "B2", "A4"}));
    // A3 and A4 are member 1's third and fourth birds. They get 9999999, which sorts them behind
    // every real position, and B2 moves up from 5 to 4.
    EXPECT_EQ(byVelocity("Beaufort", "SpesPosition"), (Strings{"", "1", "2", "3", "9999999", "4", "9999999"}));
    // Called on its own, this step marks only the birds it excludes; the others stay blank until a
    // full run writes their "Y".
    EXPECT_EQ(byVelocity("Beaufort", "MarLimit"), (Strings{"", "", "", "", "N", "", "N"}));
}

TEST_F(SchemesTest, TheMemberLimitOfTheRunHoldsByDayAndNight)
{
    struct Case {
        const char* what;
        std::optional<race::MemberLimits> limits;
        const char* nightTime;   // on member 1's last bird
        Strings marks;           // A1 B1 A2 A3 B2 A4
    };
    // The pairs are day limit, then night limit. With a night limit of 3 and a night time on A4,
    // member 1 keeps A3 as a third bird and loses only A4; without a night time the day limit of 2
    // holds and A3 goes as well. A limit of 0 excludes everybody, whereas a missing limit excludes
    // nobody.
    const Case cases[] = {
        {"day limit 2", race::MemberLimits{2, 1000}, "", {"Y", "Y", "Y", "N", "Y", "N"}},
        {"night limit 3 overnight", race::MemberLimits{2, 3}, "01:30:00", {"Y", "Y", "Y", "Y", "Y", "N"}},
        {"night limit 3, no night time", race::MemberLimits{2, 3}, "00:00:00", {"Y", "Y", "Y", "N", "Y", "N"}},
        {"99: a day race", race::MemberLimits{2, 99}, "01:30:00", {"Y", "Y", "Y", "N", "Y", "N"}},
        {"1000: the day limit", race::MemberLimits{2, 1000}, "01:30:00", {"Y", "Y", "Y", "N", "Y", "N"}},
        {"limit 0", race::MemberLimits{0, 1000}, "", {"N", "N", "N", "N", "N", "N"}},
        {"no limit", race::MemberLimits{std::nullopt, 3}, "01:30:00", {"Y", "Y", "Y", "Y", "Y", "Y"}},
        {"no limits handed over", std::nullopt, "", {"Y", "Y", "Y", "Y", "Y", "Y"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case its own race, the only one the programme has.
        store::Table(folder(), "RaceMap1").emptyTable();
        const std::string race = "Race " + std::to_string(++n);
        addRace(race, "N", sixBirds(c.nightTime));
        runEngine(c.limits);
        // The engine leaves an explicit "Y" or "N" on each bird, so the marks can be compared in
        // full.
        EXPECT_EQ(byVelocity(race, "MarLimit"), c.marks);
        // The run ends with every bird in plain velocity order again.
        EXPECT_EQ(byVelocity(race, "SpesPosition"), (Strings{"1", "2", "3", "4", "5", "6"}));
    }
}

TEST_F(SchemesTest, AClubKeepsItsLimitOfCountingBirds)
{
    // Birds without a club of their own fall under Kestrels, whose limit below is 3: A1, B1 and A2
    // count, B2 and A3 are the fourth and fifth.
    std::vector<Bird> birds = {{"1", "A1", 1600}, {"2", "B1", 1550}, {"1", "A2", 1500}, {"3", "C1", 1450, "Hawks"},
                               {"2", "B2", 1400}, {"1", "A3", 1350}, {"3", "C2", 1300, "Hawks"}};
    addRace("Beaufort", "N", birds);
    addFailedRow("Beaufort", "4");
    addRow("SchemeClubLimitList", {{"RaceName", "Beaufort"}, {"Clubname", "Kestrels"}, {"Limit", 3}});
    // A limit for another race. Were the race name ignored, its 0 would put both Hawks birds out
    // of Beaufort.
    addRow("SchemeClubLimitList", {{"RaceName", "Kimberley"}, {"Clubname", "Hawks"}, {"Limit", 0}});

    // Within the run: the club's fourth and later birds are out, nobody is renumbered.
    schemes::applyMemberLimit(folder(), "Beaufort", 1000);
    // The member step before it numbers the birds without excluding one, as nobody has 1000. The
    // club step then works on those positions and has nothing to report.
    EXPECT_TRUE(schemes::applyClubLimits(folder(), "Beaufort", race::Level::Club).empty());
    EXPECT_EQ(byVelocity("Beaufort", "RingNo"), (Strings{"NoRing", "A1", "B1", "A2", "C1", "B2", "A3", "C2"}));
    EXPECT_EQ(byVelocity("Beaufort", "SpesPosition"),
              (Strings{"", "1", "2", "3", "4", "9999999", "9999999", "7"}));
    // Birds of the limited club get "Y" or "N"; Hawks has no limit in this race, so C1 and C2 stay
    // blank.
    EXPECT_EQ(byVelocity("Beaufort", "MarLimit"), (Strings{"", "Y", "Y", "Y", "", "N", "N", ""}));

    // A2, beyond its member's limit, stays out though it is within the club's three.
    runEngine(race::MemberLimits{1, 1000});
    // With one bird a member, A2, B2, A3 and C2 are all out. The club step must not turn A2's "N"
    // back into "Y" merely because it is the club's third bird.
    EXPECT_EQ(byVelocity("Beaufort", "MarLimit"), (Strings{"Y", "Y", "Y", "N", "Y", "N", "N", "N"}));
    // The exclusions no longer show in the positions after a full run; only the failed row has
    // none.
    EXPECT_EQ(byVelocity("Beaufort", "SpesPosition"), (Strings{"", "1", "2", "3", "4", "5", "6", "7"}));
}

TEST_F(SchemesTest, AtACombineAClubLimitNamesAFederation)
{
    open(race::Level::Combine);
    std::vector<Bird> birds = {{"1", "N1", 1600}, {"2", "N2", 1550}, {"3", "S1", 1500}, {"4", "N3", 1450}};
    // The ring's first letter decides the federation: three Northern birds and one Southern.
    for (Bird& b : birds)
        b.fedName = b.ringNo[0] == 'N' ? "Northern" : "Southern";
    addRace("Beaufort", "N", birds);
    addRow("SchemeClubLimitList", {{"RaceName", "Beaufort"}, {"Clubname", "Northern"}, {"Limit", 2}});
    // The 0 would exclude all four birds if the entry were still matched against their club, so
    // the expected marks prove that it is matched against the federation alone. N3 is out as the
    // third Northern bird.
    addRow("SchemeClubLimitList", {{"RaceName", "Beaufort"}, {"Clubname", "Kestrels"}, {"Limit", 0}});
    runEngine();
    EXPECT_EQ(byVelocity("Beaufort", "MarLimit"), (Strings{"Y", "Y", "Y", "N"}));
}

TEST_F(SchemesTest, ANegativeLimitIsNotAppliedAndSaidSo)
{
    addRace("Beaufort", "N", sixBirds());
    addRow("SchemeClubLimitList", {{"RaceName", "Beaufort"}, {"Clubname", "Kestrels"}, {"Limit", -1}});
    // The member limit's note comes before the club limit's.
    const auto outcome = runEngine(race::MemberLimits{-2, 1000});
    EXPECT_EQ(outcome.notes, (Strings{"Member bird limit -2 is below 0 and was not applied.",
                                      "Club bird limit -1 of Kestrels in Beaufort is below 0 and was not applied."}));
    // A negative limit counts as no limit. Treated like 0 it would exclude every bird.
    EXPECT_EQ(byVelocity("Beaufort", "MarLimit"), (Strings{"Y", "Y", "Y", "Y", "Y", "Y"}));
}

}
