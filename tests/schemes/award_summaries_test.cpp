/*
 * Checks how award rows become championship summaries. The group limits and the key table are
 * tested by themselves; the other tests store rows in an award table, run the CRPU or UPR summary
 * for one key and compare the result table, SumBird or USumBird, with sums worked out by hand. The
 * key ties these steps together, since it decides which table is read and how many races count.
 */
#include "award_fixture.h"

#include "schemes/award_summaries.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

class AwardSummaries : public AwardTest {
protected:
    // Follows the lookup's pointer unchecked, so the name must be a known key; an unknown one
    // gives null.
    const schemes::AwardKey& key(const char* name) const { return *schemes::findAwardKey(name); }
};

TEST(AwardGroups, ByAverageAndByRace)
{
    struct Average { double flyers; const char* group; };
    // The pairs sit on both sides of the limits: 7 is still Group1 and 7.5 already Group2, and so
    // on at 11 and 19. Fewer than three flyers give no group.
    const Average averages[] = {{2, ""},         {3, "Group1"},   {7, "Group1"},   {7.5, "Group2"}, {8, "Group2"},
                                {8.33, "Group2"}, {11, "Group2"}, {11.5, "Group3"}, {19, "Group4"}, {19.5, "Group5"}};
    for (const Average& a : averages)
        EXPECT_EQ(schemes::averageGroup(a.flyers), a.group) << a.flyers;
    struct Race { long long flyers; const char* group; };
    // Groups of a single race are spelt with a space, "Group 1", those of an average without one,
    // so the two texts cannot be compared with each other.
    const Race races[] = {{2, ""}, {3, "Group 1"}, {8, "Group 2"}, {12, "Group 3"}, {19, "Group 4"}, {20, "Group 5"}};
    for (const Race& r : races)
        EXPECT_EQ(schemes::raceGroup(r.flyers), r.group) << r.flyers;
}

TEST(AwardKeys, TheAsymmetricEntriesStand)
{
    const auto* oldLoftShort = schemes::findAwardKey("Old Loft Short");
    const auto* oldLoftLong = schemes::findAwardKey("Old Loft Long");
    // Stops the test here if a key is missing, since both pointers are followed below.
    ASSERT_TRUE(oldLoftShort && oldLoftLong);
    EXPECT_EQ(oldLoftShort->crpuRaces, 4);
    EXPECT_EQ(oldLoftLong->uprRaces, 4);
    EXPECT_EQ(oldLoftLong->uprMinimum, 2);
    EXPECT_TRUE(oldLoftLong->loft());
    // A key may have no UPR table at all, so code that reads this pointer has to allow for null.
    EXPECT_EQ(schemes::findAwardKey("Young Loft Mid")->uprTable, nullptr);
    // The key says "Mid" where the title says "Middle", and the lookup accepts only the key's own
    // spelling.
    EXPECT_EQ(schemes::findAwardKey("Old Bird Mid")->uprTitle(), "Champion Old Bird Middle Distance");
    EXPECT_EQ(schemes::findAwardKey("Old Bird Middle"), nullptr);
}

TEST_F(AwardSummaries, CrpuCountsTheBestRacesOfBiggerClubsAndTitlesTheLeader)
{
    const std::string longClub = "Kimberley Racing Pigeon Club";   // 28 characters
    // The best row flew in a club of two: it does not count.
    const double points[] = {20, 12.5, 11.25, 10, 9, 8, 7};
    const long long flyers[] = {2, 5, 8, 12, 8, 9, 15};
    // Race R0 has two flyers and is left out, and R6 would be a sixth race. The five between give
    // 12.5 + 11.25 + 10 + 9 + 8 = 50.75, with 42 / 5 = 8.4 flyers on average, hence Group2.
    for (int i = 0; i < 7; ++i)
        addAward("OldBirdShort", "R" + std::to_string(i), 200, points[i], flyers[i], {{"Clubname", longClub}});
    addAward("OldBirdShort", "R1", 200, 6.5, 4, {{"BandNo", "200"}, {"Flyer", "M 2"}});

    // The title takes the group of the leader on points, although the other bird's row comes first
    // in the table.
    EXPECT_EQ(schemes::crpuSummary(folder(), key("Old Bird Short")), "Group2: Champion Old Bird Short Distance");
    EXPECT_THAT(fieldsOf("SumBird", {"Clubname", "BandNo", "Races", "Points", "Points1", "Group"}),
                ElementsAre("Clubname=Kestrels BandNo=200 Races=1 Points=6.5 Points1=6.50 Group=Group1",
                            "Clubname=Kimberley Racing Pigeon C BandNo=100 Races=5 Points=50.75 Points1=50.75 "
                            "Group=Group2"));

    // The detail: the five counted races, best first.
    schemes::SummaryEntry entry{"M 1", "Kimberley Racing Pigeon C", "100", "ZA", "2020", "50.75", 5};
    // The entry carries the club name as the summary stores it, cut to 25 characters, and must
    // still find the races stored under the full name.
    EXPECT_EQ(schemes::crpuDetail(folder(), key("Old Bird Short"), entry),
              "2020  ZA  100   Total Points: 50.75");
    // Here the group belongs to the single race: R1 with 5 flyers is Group 1 although the bird's
    // average put it in Group2.
    EXPECT_THAT(fieldsOf("BirdDetail", {"RaceName", "Flyers", "Points1", "Group"}),
                ElementsAre("RaceName=R1 Flyers=5 Points1=12.50 Group=Group 1",
                            "RaceName=R2 Flyers=8 Points1=11.25 Group=Group 2",
                            "RaceName=R3 Flyers=12 Points1=10.00 Group=Group 3",
                            "RaceName=R4 Flyers=8 Points1=9.00 Group=Group 2",
                            "RaceName=R5 Flyers=9 Points1=8.00 Group=Group 2"));
}

TEST_F(AwardSummaries, CrpuLoftsKeepTheWholeClubNameAndNoRing)
{
    const std::string longClub = "Kimberley Racing Pigeon Club";
    // The points run 10, 9, 8, 7, 6; the four best make 34, while a fifth race would make it 40.
    for (int i = 0; i < 5; ++i)
        addAward("OldLoftShort", "R" + std::to_string(i), 200, 10 - i, 9, {{"Clubname", longClub}});
    EXPECT_EQ(schemes::crpuSummary(folder(), key("Old Loft Short")),
              "Group2: Old Bird Champion Loft Short Distance");
    // Old Loft Short counts four races.
    EXPECT_THAT(fieldsOf("SumBird", {"Flyer", "Clubname", "BandNo", "Races", "Points1"}),
                ElementsAre("Flyer=M 1 Clubname=" + longClub + " BandNo= Races=4 Points1=34.00"));
}

TEST_F(AwardSummaries, EmptyTableGivesNoRowsAndATitleFromTheColon)
{
    // With no leader the group before the colon is empty. The UPR title carries no group, so it
    // reads the same with or without rows.
    EXPECT_EQ(schemes::crpuSummary(folder(), key("Old Bird Short")), ": Champion Old Bird Short Distance");
    EXPECT_EQ(rowCount("SumBird"), 0);
    EXPECT_EQ(schemes::uprSummary(folder(), key("Old Bird Short")), "Champion Old Bird Short Distance");
    EXPECT_EQ(rowCount("USumBird"), 0);
}

TEST_F(AwardSummaries, UprTakesBackRacesThatLeaveTheDistanceShort)
{
    struct Race { const char* table; const char* ring; const char* race; double distance; double points; };
    const Race races[] = {
        // Old Bird Long, c 3: the third race must bring 1800.
        {"UOldBirdL", "L", "R1", 560, 3.5}, {"UOldBirdL", "L", "R2", 580, 2.25}, {"UOldBirdL", "L", "R3", 600, 1.0},
        {"UOldBirdL", "L", "R4", 620, 4.0},
        // Old Bird Mid, c 4: five races of 380 never reach 1600 with the fourth.
        {"UOldBirdMid", "M", "R1", 380, 1}, {"UOldBirdMid", "M", "R2", 380, 1}, {"UOldBirdMid", "M", "R3", 380, 1},
        {"UOldBirdMid", "M", "R4", 380, 1}, {"UOldBirdMid", "M", "R5", 380, 1},
        // Old Bird All, c 5: the fifth needs 2000 in all, a race below 400 and one above 599.
        {"UOldBirdAll", "A", "R1", 450, 1}, {"UOldBirdAll", "A", "R2", 450, 1}, {"UOldBirdAll", "A", "R3", 450, 1},
        {"UOldBirdAll", "A", "R4", 450, 1}, {"UOldBirdAll", "A", "R5", 610, 1}, {"UOldBirdAll", "A", "R6", 390, 2},
    };
    for (const Race& r : races)
        addAward(r.table, r.race, r.distance, r.points, 9, {{"BandNo", r.ring}});

    // The first two races make 1140. Adding 600 gives 1740 and adding 620 gives 1760, both short
    // of 1800, so each is taken back in turn and two races stay.
    schemes::uprSummary(folder(), key("Old Bird Long"));
    EXPECT_THAT(fieldsOf("USumBird", {"BandNo", "Races", "Points1", "Distance", "Distance1"}),
                ElementsAre("BandNo=L Races=2 Points1=5.750 Distance=1140 Distance1=1140.000"));
    // Three races make 1140 and a fourth only 1520, so the fourth and the fifth are both taken
    // back.
    schemes::uprSummary(folder(), key("Old Bird Mid"));
    EXPECT_THAT(fieldsOf("USumBird", {"BandNo", "Races", "Points1"}), ElementsAre("BandNo=M Races=3 Points1=3.000"));
    // 610 is taken back (no race below 400 yet) but still counts as the race above 599.
    schemes::uprSummary(folder(), key("Old Bird All"));
    // Four races of 450 and the one of 390 make 2190, and the points are 4 + 2 = 6. The 610 adds
    // neither distance nor points.
    EXPECT_THAT(fieldsOf("USumBird", {"BandNo", "Races", "Points1", "Distance"}),
                ElementsAre("BandNo=A Races=5 Points1=6.000 Distance=2190"));
}

TEST_F(AwardSummaries, UprListsOnlyEntriesWithPointsAndEnoughRaces)
{
    // Three rings, each with its own outcome: TWO has points but only two races, ZERO has three
    // races without points, and OK meets both conditions.
    addAward("UOldBirdShort", "R1", 200, 5, 9, {{"BandNo", "TWO"}});
    addAward("UOldBirdShort", "R2", 200, 5, 9, {{"BandNo", "TWO"}});
    for (const char* race : {"R1", "R2", "R3"})
        addAward("UOldBirdShort", race, 200, 0, 9, {{"BandNo", "ZERO"}});
    for (const char* race : {"R1", "R2", "R3"})
        addAward("UOldBirdShort", race, 200, 1.25, 9, {{"BandNo", "OK"}});
    for (const char* race : {"R1", "R2", "R3"})
        addAward("UOldLoftShort", race, 200, 1.5);
    schemes::uprSummary(folder(), key("Old Bird Short"));
    EXPECT_THAT(column("USumBird", "BandNo"), ElementsAre("OK"));
    // The second summary replaces the rows of the first, so only the loft is left: 3 x 1.5 = 4.5
    // points over 600, with no ring although the award rows carry one.
    schemes::uprSummary(folder(), key("Old Loft Short"));
    EXPECT_THAT(fieldsOf("USumBird", {"Flyer", "BandNo", "Points1", "Distance1"}),
                ElementsAre("Flyer=M 1 BandNo= Points1=4.50 Distance1=600.00"));
}

}
