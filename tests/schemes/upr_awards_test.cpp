/*
 * Checks the UPR awards from the rating rules up to the tables they fill. Race files are written
 * with known places and bird counts, `rate` runs the awards over them, and the bird and loft
 * tables are read back as text. A bird's rating is its place as a percentage of the birds, so the
 * expected points can be worked out by hand from each entry.
 */
#include "award_fixture.h"

#include "schemes/award_rules.h"
#include "schemes/award_tables.h"
#include "schemes/upr_awards.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace {

class UprAwards : public AwardTest {
protected:
    // The year is the fixture's fixed 2026, so the ages of the rings do not depend on the day the
    // tests run.
    void rate(const std::vector<std::string>& races, race::Level level = race::Level::Club) const
    {
        schemes::uprAwards(folder(), races, level, year);
    }
};

TEST(UprAwardRules, CountingBirdsAndTopFifth)
{
    struct Shipped { long long shipped; int q; };
    // A tenth of the birds shipped, rounded up and never below two: 20 gives 2, 21 gives 3 and 91
    // gives 10.
    const Shipped counts[] = {{0, 2}, {20, 2}, {21, 3}, {25, 3}, {35, 4}, {85, 9}, {90, 9}, {91, 10}, {95, 10}};
    for (const Shipped& c : counts)
        EXPECT_EQ(schemes::uprCountingBirds(c.shipped), c.q) << c.shipped;

    struct Place { long long position, birds; std::optional<double> want; };
    // The limit itself is outside: 19 of 100 rates 19, but 20 of 100 has no rating. In a small
    // race 2 of 12 is 16.7 percent and rates, while 3 of 12 is 25 and does not. No birds or no
    // place gives no rating, which also avoids a division by zero.
    const Place places[] = {{1, 200, 0.5}, {10, 100, 10.0}, {19, 100, 19.0}, {20, 100, std::nullopt},
                            {2, 12, 200.0 / 12}, {3, 12, std::nullopt}, {1, 0, std::nullopt}, {0, 100, std::nullopt}};
    for (const Place& p : places)
        EXPECT_EQ(schemes::topFifthPercentage(p.position, p.birds), p.want) << p.position << " of " << p.birds;
}

TEST_F(UprAwards, RunningSumUpToTheCountingBirds)
{
    // 25 shipped: three birds count; place 20 of 80 is outside the top fifth anyway.
    std::vector<Entry> birds;
    // Places 4, 8 and 12 of 80 rate 5, 10 and 15, so the running sum goes 5, 15, 30 and stays at
    // 30 for place 20.
    for (long long place : {4, 8, 12, 20})
        birds.push_back({"1", "R" + std::to_string(place), "2020", place, 300, 9, 80, 25});
    addAwardRace("Vryburg", birds);
    rate({"Vryburg"});

    EXPECT_THAT(filled(schemes::uprAwardTables),
                UnorderedElementsAre("UOldBirdShort", "UOldBirdAll", "UOldLoftShort", "UOldLoftAll"));
    // Rows come in key order, where rings sort as text, so R12 and R20 stand before R4.
    EXPECT_THAT(fieldsOf("UOldBirdShort", {"BandNo", "BirdsShipped", "Points"}),
                ElementsAre("BandNo=R12 BirdsShipped=25 Points=30", "BandNo=R20 BirdsShipped=25 Points=30",
                            "BandNo=R4 BirdsShipped=25 Points=5", "BandNo=R8 BirdsShipped=25 Points=15"));
    // The loft's 10 is the sum of 30 divided by its three counting birds. The row speaks for the
    // whole loft, so its ring and position stay empty.
    EXPECT_THAT(fieldsOf("UOldLoftShort", {"Flyer", "Flyers", "Birds", "Points", "BandNo", "Position"}),
                ElementsAre("Flyer=M 1 Flyers=9 Birds=80 Points=10 BandNo= Position="));
}

TEST_F(UprAwards, LoftRowIsTheSumOverTheCountingBirds)
{
    // 15 shipped: two count. Places 3 and 10 of 100 give 3 and 10; the third adds nothing.
    addAwardRace("Vryburg", {{"1", "A", "2020", 3, 300, 9, 100, 15},
                             {"1", "B", "2020", 10, 300, 9, 100, 15},
                             {"1", "C", "2020", 30, 300, 9, 100, 15},
                             {"2", "D", "2020", 5, 300, 9, 100, 15}});
    rate({"Vryburg"});
    // The sum starts afresh for each member: 3, 3 + 10 and an unchanged 13 for the first, then 5
    // for the second. The loft rows divide by the two counting birds, 13 / 2 = 6.5 and 5 / 2 =
    // 2.5, even though the second member has one bird.
    EXPECT_THAT(column("UOldBirdShort", "Points"), ElementsAre("3", "13", "13", "5"));
    // A loft with one bird keeps its first, three-decimal rating.
    EXPECT_THAT(column("UOldLoftShort", "Points"), ElementsAre("6.5", "2.5"));
}

TEST_F(UprAwards, ValueIsTheSmallestTopFifthUpToTheLevel)
{
    struct Case { const char* ring; long long club, div; const char* want; };
    // A is 2nd of 20 in the club, 10 percent, and 5th of 200 in the division, 2.5 percent, so the
    // smaller 2.5 stands. C's 19th of 20 is outside the top fifth, which leaves its division
    // rating, 2 of 200, or 1.
    const Case cases[] = {{"A", 2, 5, "2.5"}, {"B", 3, 50, "0"}, {"C", 19, 2, "1"}};
    std::vector<Entry> birds;
    int member = 1;
    // Each bird gets a member of its own, so no running sum mixes the ratings and `Points` shows
    // one bird's value.
    for (const Case& c : cases)
        birds.push_back({std::to_string(member++), c.ring, "2020", c.club, 300, 9, 20, 10, "Kestrels", 0, "ZA",
                         {{"DivPosition", c.div}, {"DivPigeons", 200}}});
    addAwardRace("Vryburg", birds);
    rate({"Vryburg"}, race::Level::Division);
    const auto points = fieldsOf("UOldBirdShort", {"BandNo", "Points"});
    EXPECT_THAT(points, ElementsAre("BandNo=A Points=2.5", "BandNo=B Points=0", "BandNo=C Points=1"));
}

TEST_F(UprAwards, MembersFirstBirdSetsTheAgeOfTheWholeEntry)
{
    // Ages are taken against 2026: Y1 is a young bird and takes the 2020 ring O1 with it into the
    // young table. F1's 2027 ring has no age, so O3 is left out too, although it would count as
    // old by itself.
    addAwardRace("Vryburg", {{"1", "Y1", "2026", 1, 360},
                             {"1", "O1", "2020", 2, 360},
                             {"2", "O2", "2020", 3, 360},
                             {"3", "F1", "2027", 4, 360},   // no age: the member is not rated
                             {"3", "O3", "2020", 5, 360}});
    rate({"Vryburg"});
    EXPECT_THAT(column("UYoungBirdShort", "BandNo"), UnorderedElementsAre("Y1", "O1"));
    // An old member at 360 is rated in Short and Mid, a young one in Short only.
    EXPECT_THAT(column("UOldBirdShort", "BandNo"), ElementsAre("O2"));
    EXPECT_THAT(column("UOldBirdMid", "BandNo"), ElementsAre("O2"));
    EXPECT_EQ(rowCount("UYoungBirdMid"), 0);
    EXPECT_EQ(rowCount("UYoungLoftLong"), 0);
}

TEST_F(UprAwards, RerunReplacesRowsOfChangedResults)
{
    addAwardRace("Vryburg", {{"1", "A", "2020", 3, 300, 9, 100}, {"2", "B", "2020", 4, 300, 9, 100}});
    rate({"Vryburg"});
    // The result changed: member 2's bird is gone from the race.
    store::Table race(folder(), "Vryburg");
    race.open();
    // The empty index name selects the primary key, whose fields are member, letters, year and
    // ring, in the order of the values searched for below.
    race.setIndexName("");
    // A failed search must end the test here, since the delete that follows acts on the row the
    // search stopped at.
    ASSERT_TRUE(race.findKey({std::string("2"), std::string("ZA"), std::string("2020"), std::string("B")}));
    race.deleteRow();
    race.close();
    rate({"Vryburg"});
    // Member 2 had a bird row and a loft row after the first run, and both must go, not just be
    // left out of the new results.
    EXPECT_THAT(column("UOldBirdShort", "BandNo"), ElementsAre("A"));
    EXPECT_THAT(column("UOldLoftShort", "Flyer"), ElementsAre("M 1"));
}

TEST_F(UprAwards, AllTablesTakeTwoPerClassInRaceNameOrder)
{
    // All six results are first of 100 and rate the same, so points cannot decide which races are
    // kept. The choice falls to the race name, and S3 and M3 drop out.
    std::vector<std::string> races;
    for (const char* name : {"S1", "S2", "S3"}) {
        addAwardRace(name, {{"1", "OLD", "2020", 1, 200, 9, 100}});
        races.emplace_back(name);
    }
    for (const char* name : {"M1", "M2", "M3"}) {
        addAwardRace(name, {{"1", "OLD", "2020", 1, 450, 9, 100}});
        races.emplace_back(name);
    }
    rate(races);
    EXPECT_THAT(column("UOldBirdAll", "RaceName"), UnorderedElementsAre("S1", "S2", "M1", "M2"));
    // The limit of two holds for each distance class by itself, so the 200 and 450 races together
    // leave four loft rows.
    EXPECT_EQ(rowCount("UOldLoftAll"), 4);
}

}
