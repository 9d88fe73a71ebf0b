/*
 * Checks the award rules as plain calls, then the tables an award run fills from them. The rule
 * tests hand an age, a distance or a member count straight to a function. The fixture tests write
 * races with their birds, run `award()` or the whole engine, and read the tables back, so the race
 * rows must stand before the run. The points expected there follow one sum: places − position + 1,
 * plus a hundredth of the distance and a hundredth of the birds.
 */
#include "award_fixture.h"

#include "schemes/award_rules.h"
#include "schemes/award_tables.h"
#include "schemes/crpu_awards.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

class CrpuAwards : public AwardTest {
protected:
    // Awards the named races directly, with no scheme row needed. `year` comes from the base
    // fixture and settles the ages: below, ring year 2026 is young and 2027 has no age.
    void award(const std::vector<std::string>& races) const { schemes::crpuAwards(folder(), races, year); }
};

TEST(CrpuAwardRules, AgeByRingYear)
{
    struct Case { const char* year; std::optional<schemes::AwardAge> want; };
    using schemes::AwardAge;
    // Two-digit years turn between 80 and 81: "81" is read as 1981 and is old, "80" has no age. A
    // single digit, an empty year and "2O05", typed with the letter O, give no age either.
    const Case cases[] = {
        {"05", AwardAge::Young}, {"04", AwardAge::Yearling}, {"03", AwardAge::Old}, {"1999", AwardAge::Old},
        {"81", AwardAge::Old},   {"80", std::nullopt},        // 2080: later than the year
        {"2006", std::nullopt},  {"", std::nullopt},        {"5", std::nullopt}, {"2O05", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        EXPECT_EQ(schemes::crpuAge(c.year, 2005), c.want);
    }
    EXPECT_EQ(schemes::uprAge("04", 2005), AwardAge::Old);   // yearlings are old in the UPR
}

TEST(CrpuAwardRules, DistanceClasses)
{
    using schemes::AwardAge;
    struct Case { AwardAge age; double distance; schemes::ClassSet want; };
    // The flags are short, mid and long, and one distance can belong to two classes. An old bird
    // at 398.5 is in short and mid, at 398.6 in mid alone. A young bird is in long at 360 already.
    const Case cases[] = {
        {AwardAge::Old, 99, {false, false, false}},     {AwardAge::Old, 350, {true, true, false}},
        {AwardAge::Old, 550, {false, true, true}},      {AwardAge::Old, 398.5, {true, true, false}},
        {AwardAge::Old, 398.6, {false, true, false}},   {AwardAge::Yearling, 420, {false, true, false}},
        {AwardAge::Young, 260, {true, true, false}},    {AwardAge::Young, 360, {false, true, true}},
        {AwardAge::Young, 298.5, {true, true, false}},  {AwardAge::Old, 598.5, {false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(schemes::crpuClasses(c.age, c.distance), c.want);
    }
}

TEST(CrpuAwardRules, PlacesAndPoints)
{
    struct Case { long long members; int places; };
    // Fewer than three members award no places. The counts sit on both sides of the jumps, such as
    // 7 to 8 members, where the places go from 7 to 11.
    const Case cases[] = {{0, 0}, {2, 0}, {3, 7}, {7, 7}, {8, 11}, {11, 11}, {12, 15}, {16, 19}, {19, 19}, {20, 25}};
    for (const Case& c : cases)
        EXPECT_EQ(schemes::crpuAwardPlaces(c.members), c.places) << c.members;
    // 25 places and position 3 leave 23, then 250 / 100 = 2.5 and 40 / 100 = 0.4 make 25.90. The
    // second is 7 + 1.8 + 0.09.
    EXPECT_DOUBLE_EQ(schemes::crpuAwardPoints(25, 3, 250, 40), 25.90);
    EXPECT_DOUBLE_EQ(schemes::crpuAwardPoints(7, 1, 180, 9), 8.89);
}

TEST_F(CrpuAwards, OldAndYoungBirdsGoToTheirAgeAndClassTables)
{
    // The old bird at 420 is in mid alone, the young one at 360 in mid and long, which is why the
    // young tables filled outnumber the old ones.
    addAwardRace("Vryburg", {{"1", "100", "2023", 2, 420}, {"2", "200", "2026", 1, 360}});
    award({"Vryburg"});

    EXPECT_THAT(filled(schemes::crpuAwardTables),
                UnorderedElementsAre("OldBirdMid", "OldBirdAll", "YoungBirdMid", "YoungBirdLong", "YoungBirdAll",
                                     "OldLoftMid", "OldLoftAll", "YoungLoftMid", "YoungLoftLong", "YoungLoftAll"));
    // Nine flyers give 11 places, so position 2 earns 10 + 4.2 + 0.6 = 14.8.
    EXPECT_THAT(fieldsOf("OldBirdMid", {"BandNo", "Year", "Flyers", "Birds", "Position", "Flyer", "Points"}),
                ElementsAre("BandNo=100 Year=2023 Flyers=9 Birds=60 Position=2 Flyer=M 1 Points=14.8"));
    // A loft row has room for several birds; with one bird the later slots stay empty and the
    // total equals `PointsA`.
    EXPECT_THAT(fieldsOf("OldLoftMid", {"Flyer", "BandNo", "PointsA", "BandNo1", "PointsB", "Points"}),
                ElementsAre("Flyer=M 1 BandNo=100 PointsA=14.8 BandNo1= PointsB= Points=14.8"));
    EXPECT_THAT(column("YoungBirdMid", "Points"), ElementsAre("15.2"));
    EXPECT_THAT(column("YoungBirdLong", "Points"), ElementsAre("15.2"));
    // Mid and long hold the same race: it stands once in the "All" rows.
    EXPECT_THAT(column("YoungBirdAll", "BandNo"), ElementsAre("200"));
}

TEST_F(CrpuAwards, FiveMemberClubAwardsSevenPlaces)
{
    // Nine placed birds but five flyers: the seven places are used up before positions 8 and 9,
    // which get no row.
    std::vector<Entry> entries;
    for (int place = 1; place <= 9; ++place)
        entries.push_back({std::to_string(place), "R" + std::to_string(place), "2020", place, 180, 5, 9});
    addAwardRace("Kimberley", entries);
    award({"Kimberley"});

    EXPECT_THAT(column("OldBirdShort", "Position", "OldBSPointC"), ElementsAre("1", "2", "3", "4", "5", "6", "7"));
    // Read by this index the winner stands in front, with 7 + 1.8 + 0.09 = 8.89.
    EXPECT_THAT(column("OldBirdShort", "Points", "OldBSPointC").front(), "8.89");
}

TEST_F(CrpuAwards, LoftHoldsTheMembersFirstThreeBirdsPerClass)
{
    addAwardRace("Kimberley", {{"1", "A1", "2020", 1, 200},
                               {"1", "A2", "2020", 3, 200},
                               {"1", "A3", "2020", 4, 200},
                               {"1", "A4", "2020", 6, 200},
                               {"2", "B1", "2026", 2, 200},
                               {"2", "B2", "2024", 5, 200}});
    award({"Kimberley"});

    EXPECT_EQ(rowCount("OldBirdShort"), 5);   // member 1's four and member 2's old bird
    // `BandNo` goes with `PointsA`, `BandNo1` with `Pos1` and `PointsB`, and so on. Member 1
    // totals 13.6 + 11.6 + 10.6 = 35.8; A4 has its bird row but finds no fourth slot.
    EXPECT_THAT(fieldsOf("OldLoftShort", {"Flyer", "BandNo", "PointsA", "BandNo1", "Pos1", "PointsB", "BandNo2",
                                          "Pos2", "PointsC", "Points"}),
                ElementsAre("Flyer=M 1 BandNo=A1 PointsA=13.6 BandNo1=A2 Pos1=3 PointsB=11.6 BandNo2=A3 Pos2=4 "
                            "PointsC=10.6 Points=35.8",
                            "Flyer=M 2 BandNo=B2 PointsA=9.6 BandNo1= Pos1= PointsB= BandNo2= Pos2= PointsC= "
                            "Points=9.6"));
    // The young bird came first: it starts its own loft row in the young table.
    EXPECT_THAT(fieldsOf("YoungLoftShort", {"Flyer", "BandNo", "PointsA", "Points"}),
                ElementsAre("Flyer=M 2 BandNo=B1 PointsA=12.6 Points=12.6"));
}

TEST_F(CrpuAwards, BirdsWithoutAgeRingOrVelocityEarnNothing)
{
    // Each of the first five birds has one thing wrong: a ring year after the season, a one-digit
    // year, no ring, no velocity, or a year read as 2080. All fly 200, so a bird let through would
    // show up in the short tables.
    addAwardRace("Kimberley", {{"1", "F1", "2027", 1, 200},
                               {"2", "F2", "7", 2, 200},
                               {"3", "NoRing", "No", 3, 200, 9, 60, 10, "Kestrels", 0, "NoRing"},
                               {"4", "V0", "2020", 4, 200, 9, 60, 10, "Kestrels", 0, "ZA", {{"Velocity", 0.0}}},
                               {"5", "Y80", "80", 5, 200},   // 2080
                               {"6", "GOOD", "2020", 6, 200}});
    award({"Kimberley"});
    EXPECT_THAT(filled(schemes::crpuAwardTables),
                ElementsAre("OldBirdShort", "OldBirdAll", "OldLoftShort", "OldLoftAll"));
    EXPECT_THAT(column("OldBirdShort", "BandNo"), ElementsAre("GOOD"));
}

TEST_F(CrpuAwards, EachClubRaceIsJudgedByItsOwnMembers)
{
    // The two-member club's bird comes first in member order; the other club is still awarded.
    addAwardRace("Division", {{"9", "S1", "2020", 1, 200, 2, 5, 10, "Small"},
                              {"2", "L1", "2020", 1, 200, 9, 60, 10, "Large"}});
    award({"Division"});
    // Two members award no places and nine award eleven, so the counts must not be mixed or
    // carried from one club to the other.
    EXPECT_THAT(column("OldBirdShort", "Clubname"), ElementsAre("Large"));
}

TEST_F(CrpuAwards, AllTablesKeepTheBestTwoPerClassAndOneYoungLong)
{
    std::vector<std::string> races;
    // The position worsens with `i`, so the points fall by one from race to race: the short ones
    // are 13.6, 12.6 and 11.6. That makes the races to be kept certain.
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        addAwardRace("Short" + n, {{"1", "OLD", "2020", i, 200}});
        addAwardRace("Mid" + n, {{"1", "OLD", "2020", i, 450}});
        addAwardRace("Long" + n, {{"2", "YNG", "2026", i, 600}});
        races.insert(races.end(), {"Short" + n, "Mid" + n, "Long" + n});
    }
    award(races);

    EXPECT_THAT(column("OldBirdAll", "RaceName"), UnorderedElementsAre("Short1", "Short2", "Mid1", "Mid2"));
    // The limit belongs to the "All" tables; the class table holds all three long races.
    EXPECT_EQ(rowCount("YoungBirdLong"), 3);
    EXPECT_THAT(column("YoungBirdAll", "RaceName"), ElementsAre("Long1"));
    EXPECT_THAT(column("YoungLoftAll", "RaceName"), ElementsAre("Long1"));
    EXPECT_EQ(rowCount("OldLoftAll"), 4);
}

TEST_F(CrpuAwards, EngineRunOfTheFlaggedRowGivesTheSameRowsTwice)
{
    addScheme(schemes::crpuAwardsScheme, {{"Calc", "Y"}});
    addAwardRace("Kimberley", {{"1", "A1", "2020", 1, 200}, {"1", "A2", "2020", 2, 200}, {"2", "B1", "2026", 3, 380}});
    runEngine();
    // Saved in the order of `crpuAwardTables`, so that index `i` means the same table after the
    // second run.
    std::vector<std::vector<std::vector<store::Value>>> first;
    for (const char* t : schemes::crpuAwardTables)
        first.push_back(rows(t));
    // Shows that the first run wrote something, as two empty results would also compare equal.
    // Member 1's two old birds share this one row.
    EXPECT_EQ(rowCount("OldLoftShort"), 1);

    runEngine();
    for (std::size_t i = 0; i < schemes::crpuAwardTables.size(); ++i)
        EXPECT_EQ(rows(schemes::crpuAwardTables[i]), first[i]) << schemes::crpuAwardTables[i];
}

TEST_F(CrpuAwards, UnflaggedRowLeavesTheTablesAlone)
{
    // No "Calc" here, while the race could earn points, so the missing flag is what keeps the
    // tables empty.
    addScheme(schemes::crpuAwardsScheme);
    addAwardRace("Kimberley", {{"1", "A1", "2020", 1, 200}});
    runEngine();
    EXPECT_TRUE(filled(schemes::crpuAwardTables).empty());
}

}
