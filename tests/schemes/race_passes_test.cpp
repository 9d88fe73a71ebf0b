// The engine's passes over the counted race files: co-efficients and categories,
// failed-to-ring-out rows, level totals, the name repair, the selected-member
// lists, the closing reset and which levels end with the REDEV step.
#include "schemes_fixture.h"

#include "catalogue/race_file.h"

namespace {

using Bird = SchemesTest::Bird;
using Strings = std::vector<std::string>;

// Five birds of five members, fastest first.
std::vector<Bird> fiveBirds(double distance)
{
    std::vector<Bird> birds;
    // Velocities run from 1490 down to 1450 in steps of 10, so bird i also takes place i.
    for (int i = 1; i <= 5; ++i)
        birds.push_back({std::to_string(i), "R" + std::to_string(i), 1500.0 - i * 10, "Kestrels", distance});
    return birds;
}

// The coefficient is 1000 / pigeons, rounded to one decimal and then multiplied by the place. With
// 250 pigeons that is 4, so the fifth bird has 20. With 6000 it is 0.1667, rounded to 0.2, so the
// third bird has 0.6 and not 0.5.
TEST_F(SchemesTest, CoefficientsAndCategoriesFollowTheLevelTotalsAndTheDistance)
{
    struct Case {
        const char* race;
        long long members, pigeons;
        double distance;
        std::size_t bird;   // 1-based, velocity order
        const char* efficient;
        const char* catA;
        const char* catB;
    };
    // The rows sit close to the limits. 7 members or 99 pigeons give coefficient 0 and no
    // categories, while 8 and 100 are enough. Category A is S at 250 and 300, M at 300.5 and blank
    // at 100 and 601; category B is L at 300.5 and 601 but blank at 300.
    const Case cases[] = {
        {"Fifth", 12, 250, 301.0, 5, "20", "M", "L"},
        {"Seven Members", 7, 250, 301.0, 1, "0", "", ""},
        {"Ninety Nine", 12, 99, 301.0, 1, "0", "", ""},
        {"Eight Hundred", 8, 100, 250.0, 1, "10", "S", ""},
        {"Six Thousand", 12, 6000, 250.0, 3, "0.6", "S", ""},
        {"Hundred", 12, 250, 100.0, 1, "4", "", ""},
        {"Three Hundred", 12, 250, 300.0, 1, "4", "S", ""},
        {"Middle", 12, 250, 300.5, 1, "4", "M", "L"},
        {"Long", 12, 250, 601.0, 1, "4", "", "L"},
    };
    // All races are added before the single engine run, so a total or place carried over from one
    // race to the next would show.
    for (const Case& c : cases)
        addRace(c.race, "N", fiveBirds(c.distance), c.members, c.pigeons);
    runEngine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.race);
        // Turns the 1-based place into an index into the velocity-ordered column.
        const std::size_t at = c.bird - 1;
        EXPECT_EQ(byVelocity(c.race, "ClubEfficient").at(at), c.efficient);
        EXPECT_EQ(byVelocity(c.race, "ClubPosition").at(at), std::to_string(c.bird));
        EXPECT_EQ(byVelocity(c.race, "SpesPosition").at(at), std::to_string(c.bird));
        EXPECT_EQ(byVelocity(c.race, "CatagoryA").at(at), c.catA);
        EXPECT_EQ(byVelocity(c.race, "CatagoryB").at(at), c.catB);
        EXPECT_EQ(byVelocity(c.race, "MarLimit").at(at), "Y");
    }
}

// The failed row sorts first by velocity but is skipped in the count, so the bird at 1400 still
// gets place 1. The unclocked bird does take a place: third, with coefficient 3 * 4 = 12.
TEST_F(SchemesTest, AFailedRowTakesNoPlaceAndAnUnclockedBirdComesLast)
{
    addRace("Beaufort", "N", {{"1", "R1", 1400}, {"2", "R2", 0}, {"3", "R3", 1300}});
    addFailedRow("Beaufort", "4");
    runEngine();
    // Velocity order: the failed row (1000000) first, the unclocked bird last.
    EXPECT_EQ(byVelocity("Beaufort", "Letters"), (Strings{"NoRing", "ZA", "ZA", "ZA"}));
    EXPECT_EQ(byVelocity("Beaufort", "ClubPosition"), (Strings{"", "1", "2", "3"}));
    EXPECT_EQ(byVelocity("Beaufort", "SpesPosition"), (Strings{"", "1", "2", "3"}));
    EXPECT_EQ(byVelocity("Beaufort", "ClubEfficient"), (Strings{"0", "4", "8", "12"}));
    EXPECT_EQ(byVelocity("Beaufort", "CatagoryA"), (Strings{"", "S", "S", "S"}));
}

// The unit figures repeat on each bird of a club, so they may be added once per club: 5 + 3 = 8
// members and 40 + 20 = 60 pigeons. Adding them per bird would count Albatross twice.
TEST_F(SchemesTest, LevelTotalsCountEachClubOnceAndRepairAMissingClub)
{
    open(race::Level::Division);
    addMember("9", "Hawks");
    Bird a1{"1", "R1", 1500, "Albatross"}, a2{"2", "R2", 1400, "Albatross"}, b1{"3", "R3", 1300, "Buzzards"};
    a1.unitMembers = a2.unitMembers = 5;
    a1.unitPigeons = a2.unitPigeons = 40;
    b1.unitMembers = 3;
    b1.unitPigeons = 20;
    // This bird has no club. The repair takes Hawks from the record of member 9, but its 4 members
    // and 30 pigeons stay out of the totals, which would otherwise be 12 and 90.
    Bird lost{"9", "R9", 1200, ""};
    lost.unitMembers = 4;
    lost.unitPigeons = 30;
    Bird noRing{"5", "", 1100, "Buzzards"};
    addRace("Beaufort", "N", {a1, a2, b1, lost, noRing});
    runEngine();

    EXPECT_EQ(rowCount("Beaufort"), 4);   // the row without a ring number goes
    EXPECT_EQ(byVelocity("Beaufort", "ClubName"), (Strings{"Albatross", "Albatross", "Buzzards", "Hawks"}));
    EXPECT_EQ(byVelocity("Beaufort", "DivMembers"), (Strings{"8", "8", "8", "8"}));
    EXPECT_EQ(byVelocity("Beaufort", "DivPigeons"), (Strings{"60", "60", "60", "60"}));
    // The totals go to the race's own entry as well as to its birds.
    EXPECT_EQ(column("RaceMap1", "Members"), (Strings{"8"}));
    EXPECT_EQ(column("RaceMap1", "Pigeons"), (Strings{"60"}));
    EXPECT_TRUE(m_redevCalls.empty());   // no REDEV step above club
}

// Here the federation takes the part the club has at division level: Northern counts once, giving
// 10 and 90. The bird without a federation adds nothing to the totals but still takes place 3.
TEST_F(SchemesTest, CombineTotalsRunByFederation)
{
    open(race::Level::Combine);
    addMember("9", "Eastern");
    Bird n1{"1", "R1", 1500}, n2{"2", "R2", 1400}, lost{"9", "R9", 1200};
    n1.fedName = n2.fedName = "Northern";
    n1.unitMembers = n2.unitMembers = 10;
    n1.unitPigeons = n2.unitPigeons = 90;
    lost.unitMembers = 7;
    lost.unitPigeons = 70;
    addRace("Beaufort", "N", {n1, n2, lost});
    runEngine();
    EXPECT_EQ(byVelocity("Beaufort", "FedName"), (Strings{"Northern", "Northern", "Eastern"}));
    // The repair fills OrgName along with FedName on the row that lacked a federation; the
    // Northern rows keep their blank OrgName.
    EXPECT_EQ(byVelocity("Beaufort", "OrgName"), (Strings{"", "", "Eastern"}));
    EXPECT_EQ(byVelocity("Beaufort", "CombMembers"), (Strings{"10", "10", "10"}));
    EXPECT_EQ(byVelocity("Beaufort", "CombPigeons"), (Strings{"90", "90", "90"}));
    EXPECT_EQ(byVelocity("Beaufort", "CombPosition"), (Strings{"1", "2", "3"}));
}

// "Label12" gives way to the club name, but the same word further inside a name, as in "My Label",
// leaves the name alone.
TEST_F(SchemesTest, AnOrganisationNameThatIsACaptionTakesTheClubName)
{
    Bird caption{"1", "R1", 1500, "Kestrels"}, inside{"2", "R2", 1400, "Kestrels"};
    caption.orgName = "Label12";
    inside.orgName = "My Label";
    addRace("Beaufort", "N", {caption, inside});
    runEngine();
    EXPECT_EQ(byVelocity("Beaufort", "OrgName"), (Strings{"Kestrels", "My Label"}));
}

// Birds are listed for a scheme that is both calculated and limited to selected members, so Open
// and Resting add no rows. R2 belongs to a member who is not selected; R5, with velocity 0, and
// the failed row are left out too.
TEST_F(SchemesTest, SelectedMembersBirdsAreListedInVelocityOrderOncePerRun)
{
    addScheme("Group A", {{"Member", "SelectS"}, {"Calc", "Y"}});
    addScheme("Open", {{"Member", "All"}, {"Calc", "Y"}});
    addScheme("Resting", {{"Member", "SelectS"}, {"Calc", "N"}});
    for (const char* memNo : {"1", "3"}) {
        addRow("SchemeMembers", {{"SchemeName", "Group A"}, {"MemNo", memNo}});
        addRow("SchemeMembers", {{"SchemeName", "Resting"}, {"MemNo", memNo}});
    }
    addRace("Beaufort", "N",
            {{"1", "R1", 1500}, {"2", "R2", 1450}, {"3", "R3", 1400}, {"1", "R4", 1300}, {"3", "R5", 0}});
    addFailedRow("Beaufort", "3");
    runEngine();
    runEngine();   // a second run updates the same rows

    EXPECT_EQ(column("MembersRaceList1", "SchemeName"), (Strings{"Group A", "Group A", "Group A"}));
    // This index keeps a member's birds together, so R4 comes before R3. Positions 1, 3, 2 show
    // that the numbering still follows velocity across members: 1500, 1400, 1300.
    EXPECT_EQ(column("MembersRaceList1", "RingNo", "SMemDex"), (Strings{"R1", "R4", "R3"}));
    EXPECT_EQ(column("MembersRaceList1", "Position", "SMemDex"), (Strings{"1", "3", "2"}));
}

// The passes over the races do not depend on any scheme being defined. The club run ends with one
// REDEV call, where the division run above makes none.
TEST_F(SchemesTest, WithoutSchemesTheRacePassesRunAndTheClubEndsWithRedev)
{
    addRace("Beaufort", "N", fiveBirds(250));
    addRace("Settled", "Y", fiveBirds(250));
    EXPECT_TRUE(runEngine().notes.empty());
    EXPECT_EQ(byVelocity("Beaufort", "ClubPosition"), (Strings{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(byVelocity("Settled", "ClubPosition"), (Strings{"", "", "", "", ""}));   // not counted
    EXPECT_EQ(m_redevCalls, (Strings{"No"}));
}

}
