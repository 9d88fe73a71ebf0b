// The points schemes: each basis on one field of birds, the places, the filters
// on the path of a run, the races that count and the rows a run leaves.
#include "points_schemes_fixture.h"

namespace {

using Rows = std::map<std::string, std::string>;
using List = std::vector<std::pair<int, int>>;

// Tells a member without a row, "no row", from one whose row has empty points, "".
std::string pick(const Rows& rows, const std::string& memNo)
{
    const auto it = rows.find(memNo);
    return it == rows.end() ? "no row" : it->second;
}

TEST_F(PointsSchemesTest, EachBasisScoresTheMembersBirdsItsOwnWay)
{
    struct Case {
        const char* scheme;
        const char* basis;
        List second, special;
        const char* a;
        const char* b;
    };
    // With 20 places a position earns 20 − position + 1, so A's birds have 19, 16 and 7. "FirstN"
    // takes 19 and "All" the sum, 42. "Second" adds the list's 4 and 2 to 19. "Spes1B" looks up
    // the first bird's position in the special list, and "Spes2" adds up A's listed positions, 25
    // + 10 + 3 = 38. B's bird at 25 is beyond the places and adds nothing.
    const Case cases[] = {
        {"1 FirstN", "FirstN", {}, {}, "19", "20"},
        {"2 All", "All", {}, {}, "42", "20"},
        {"3 Second", "Second", {{1, 4}, {2, 2}}, {}, "25", "20"},
        {"4 Spes1B", "Spes1B", {}, {{1, 30}, {2, 25}}, "25", "30"},
        // Every bird's points count, not only the slowest placed one's.
        {"5 Spes2", "Spes2", {}, {{1, 30}, {2, 25}, {5, 10}, {14, 3}}, "38", "30"},
        {"6 Spes2 without rows", "Spes2", {}, {{3, 7}}, "", ""},
    };
    // One race serves all the schemes, so their lists must stay apart by scheme name within a
    // single run.
    addRace("Beaufort", "N", placedField());
    for (const Case& c : cases) {
        addPointsScheme(c.scheme, {{"PointBasis", c.basis}});
        addList("SchemeSecondList", c.scheme, c.second);
        addList("SchemesSpecialList", c.scheme, c.special);
    }
    runEngine();
    for (const Case& c : cases) {
        const Rows rows = memberRows(c.scheme, "Beaufort");
        EXPECT_EQ(pick(rows, "A"), c.a) << c.scheme;
        EXPECT_EQ(pick(rows, "B"), c.b) << c.scheme;
    }
    // "FirstN" keeps the first bird's velocity, beyond the places too.
    const Rows uniRates = memberRows("1 FirstN", "Beaufort", "UniRates");
    // F21 is at position 21, velocity 2000 − 210 = 1790. "FirstN" keeps a row for it with empty
    // points, while "All" writes none.
    EXPECT_EQ(pick(uniRates, "A"), "1980");
    EXPECT_EQ(pick(uniRates, "F21"), "1790");
    EXPECT_EQ(pick(memberRows("1 FirstN", "Beaufort"), "F21"), "");
    EXPECT_EQ(pick(memberRows("2 All", "Beaufort"), "F21"), "no row");
}

TEST_F(PointsSchemesTest, SecondAddsNothingToAMemberWhoseFirstBirdDidNotCount)
{
    // Only A's second bird is in the group: his row comes from it, without points.
    std::vector<Bird> birds = placedField();
    // A5 becomes the one hen in the race, and A's faster bird A2 falls outside the group.
    for (Bird& b : birds)
        b.more = {{"BirdSex", b.ringNo == "A5" ? "H" : "C"}};
    addRace("Beaufort", "N", birds);
    addPointsScheme("Hens", {{"PointBasis", "Second"}, {"Bird", "Group"}});
    // The group row names the bird's field to look at and the content it must have.
    addRow("SchemeBirdGroup",
           {{"SchemeName", "Hens"}, {"Group", "Hens"}, {"SpesField", "BirdSex"}, {"Contents", "H"}});
    addList("SchemeSecondList", "Hens", {{1, 4}});
    runEngine();
    // The list offers 4 points, but they do not stand alone without a first bird that scored. The
    // other members have no bird in the group and get no row.
    EXPECT_EQ(memberRows("Hens", "Beaufort"), (Rows{{"A", ""}}));
}

TEST_F(PointsSchemesTest, Spes1ARanksTheMembersFastestBirdsAndTheLastTakesRow101)
{
    // B2 is faster than A1. Ranking birds would put A1 third, but ranking members by their fastest
    // bird puts member 1 second, with 40.
    std::vector<Bird> birds = {{"1", "A1", 1500}, {"2", "B1", 1600}, {"2", "B2", 1550}, {"3", "C1", 1400}};
    for (Bird& b : birds)
        b.orgName = "Kestrels";
    addRace("Beaufort", "N", birds);
    addPointsScheme("Ranked", {{"PointBasis", "Spes1A"}, {"Places", 1}});
    // Member 3 is both third and last. Row 101 wins over row 3, so 5 points and not 30; "Places" 1
    // does not cut the ranking short.
    addList("SchemesSpecialList", "Ranked", {{1, 50}, {2, 40}, {3, 30}, {101, 5}});
    // A day limit of 0 excludes every bird; the ranking takes them all the same.
    runEngine(race::MemberLimits{0, 1000});
    EXPECT_EQ(memberRows("Ranked", "Beaufort"), (Rows{{"1", "40"}, {"2", "50"}, {"3", "5"}}));
    // The birds do carry a club, so the empty `OrgName` shows that this basis leaves it out of its
    // rows.
    EXPECT_EQ(memberRows("Ranked", "Beaufort", "OrgName"), (Rows{{"1", ""}, {"2", ""}, {"3", ""}}));
}

TEST_F(PointsSchemesTest, PlacesComeFromThePercentageOfTheRacesBirdsOrTheRace)
{
    struct Case {
        const char* what;
        const char* placeVar;
        long long pigeons;
        std::optional<long long> racePlaces;
        bool racePlacesVar;
        const char* winner;   // the winner's points: the places
    };
    // The winner earns as many points as there are places. 20% of 57 birds is 11.4 and gives 11;
    // 10% of 83 is 8.3 and gives 8. "Odd" takes the places from the race's own row, and the flag
    // lets that row go before the percentage. Without a usable rule the winner's row has empty
    // points.
    const Case cases[] = {
        {"20% of 57", "20%", 57, std::nullopt, false, "11"},
        {"10% of 83", "10%", 83, std::nullopt, false, "8"},
        {"25% of 120", "25%", 120, std::nullopt, false, "30"},
        {"odd: the race's row", "Odd", 57, 6, false, "6"},
        {"odd without a row: none", "Odd", 57, std::nullopt, false, ""},
        {"the race places flag", "20%", 57, 4, true, "4"},
        {"an unknown rule: none", "15%", 57, std::nullopt, false, ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Leaves just this case's race and scheme for the run. The numbered race name keeps rows
        // of earlier cases in the other tables from matching.
        store::Table(folder(), "RaceMap1").emptyTable();
        store::Table(folder(), "SchemeRegister").emptyTable();
        const std::string race = "Race " + std::to_string(++n);
        addRace(race, "N", {{"1", "W1", 1500}, {"2", "S1", 1400}}, 12, c.pigeons);
        if (c.racePlaces)
            addRow("RacePlaces", {{"RaceName", race}, {"Places", *c.racePlaces}});
        addPointsScheme("Season", {{"Places", 0}, {"PlaceVar", c.placeVar}});
        // The engine is called directly because the race places flag has to be set in its
        // parameters.
        auto p = params();
        p.racePlacesVar = c.racePlacesVar;
        schemes::PointsEngine::run(p);
        EXPECT_EQ(pick(memberRows("Season", race), "1"), c.winner);
    }
}

TEST_F(PointsSchemesTest, ANominationSchemeCountsOnlyNominatedBirds)
{
    std::vector<Bird> birds = placedField();
    // The nomination's name must match whole and in its case: "gold" and "Golden" do not count as
    // "Gold". A5 carries it behind another nomination, A14 alone.
    for (Bird& b : birds) {
        if (b.ringNo == "A5")
            b.more = {{"ClubNom", "Silver#2NPGold#1"}};
        else if (b.ringNo == "A14")
            b.more = {{"ClubNom", "Gold#1"}};
        else
            b.more = {{"ClubNom", "gold#1Golden#1"}};
    }
    addRace("Beaufort", "N", birds);
    addPointsScheme("Gold FirstN", {{"Bird", "Gold"}});
    addPointsScheme("Gold Second", {{"Bird", "Gold"}, {"PointBasis", "Second"}});
    addList("SchemeSecondList", "Gold Second", {{2, 2}});
    runEngine();
    // A's first nominated bird (place 5) is his first bird, the faster one at 2 not.
    EXPECT_EQ(memberRows("Gold FirstN", "Beaufort"), (Rows{{"A", "16"}}));
    // 16 for the place 5 bird, plus the 2 points of list row 2.
    EXPECT_EQ(memberRows("Gold Second", "Beaufort"), (Rows{{"A", "18"}}));
}

TEST_F(PointsSchemesTest, BirdGroupsAndListsChooseTheBirdsThatScore)
{
    std::vector<Bird> birds = placedField();
    // Of all the years only "99" passes "<2002": 2003 and 2025 are too late, and "abc" is no
    // number. A5 at place 5 then earns 16.
    const std::map<std::string, std::string> years = {{"A2", "2003"}, {"A5", "99"}, {"A14", "abc"}};
    for (Bird& b : birds)
        b.more = {{"Year", years.count(b.ringNo) ? years.at(b.ringNo) : "2025"}};
    addRace("Beaufort", "N", birds);
    addPointsScheme("Old", {{"Bird", "Group"}, {"PointBasis", "All"}});
    addRow("SchemeBirdGroup",
           {{"SchemeName", "Old"}, {"Group", "Old Birds"}, {"SpesField", "Year"}, {"Contents", "<2002"}});
    // A group scheme without its group row takes no bird, rather than falling back to all of them.
    addPointsScheme("No group row", {{"Bird", "Group"}, {"PointBasis", "All"}});
    addPointsScheme("Picked birds", {{"Bird", "Selected"}, {"PointBasis", "All"}});
    // A picked bird is matched by member name as well as by letters, year and ring.
    addRow("SchemeBirds", {{"SchemeName", "Picked birds"}, {"MemberName", "M A"}, {"Letters", "ZA"}, {"Year", "99"},
                           {"RingNo", "A5"}});
    // The same ring under another member name is not the bird.
    addRow("SchemeBirds", {{"SchemeName", "Picked birds"}, {"MemberName", "M X"}, {"Letters", "ZA"},
                           {"Year", "2025"}, {"RingNo", "B1"}});
    addPointsScheme("Picked members", {{"Member", "Selected"}});
    addSchemeMembers("Picked members", {"B"});
    // "SelectA" reads the same member list as "Selected". Here it admits all three of A's birds,
    // 19 + 16 + 7 = 42.
    addPointsScheme("On board", {{"Member", "SelectA"}, {"PointBasis", "All"}});
    addSchemeMembers("On board", {"A"});
    runEngine();
    EXPECT_EQ(memberRows("Old", "Beaufort"), (Rows{{"A", "16"}}));
    EXPECT_EQ(memberRows("No group row", "Beaufort"), Rows{});
    EXPECT_EQ(memberRows("Picked birds", "Beaufort"), (Rows{{"A", "16"}}));
    EXPECT_EQ(memberRows("Picked members", "Beaufort"), (Rows{{"B", "20"}}));
    EXPECT_EQ(memberRows("On board", "Beaufort"), (Rows{{"A", "42"}}));
}

TEST_F(PointsSchemesTest, AdditionalRacesCountOnlyWhenListedAndSpecialRacesNever)
{
    addRace("Beaufort", "N", {{"1", "A1", 1500}});
    addRace("Kimberley", "N", {{"1", "A2", 1500}});
    addRace("Upington", "N", {{"1", "A3", 1500}});
    setRaceType("Kimberley", "Additional Program Races");
    setRaceType("Upington", "Special Races");
    addPointsScheme("Every race");
    addPointsScheme("Listed", {{"Race", "Selected"}});
    // Upington is listed as well, to show that being listed does not make a special race count.
    for (const char* race : {"Kimberley", "Upington"})
        addRow("SchemeRaces", {{"SchemeName", "Listed"}, {"RaceName", race}});
    runEngine();
    // The races in which the scheme left at least one member row.
    const auto counted = [&](const std::string& scheme) {
        std::vector<std::string> races;
        for (const char* race : {"Beaufort", "Kimberley", "Upington"})
            if (!memberRows(scheme, race).empty())
                races.push_back(race);
        return races;
    };
    EXPECT_EQ(counted("Every race"), (std::vector<std::string>{"Beaufort"}));
    // Beaufort is missing too: a scheme with selected races leaves out a normal race that is not
    // listed.
    EXPECT_EQ(counted("Listed"), (std::vector<std::string>{"Kimberley"}));
}

TEST_F(PointsSchemesTest, ARunRebuildsTheRacesRowsAndDropsRowsWithoutAMember)
{
    addRace("Beaufort", "N", placedField());
    // A bird without a member number makes 31 rows in the race table; the run removes it and 30
    // remain.
    addRow("Beaufort", {{"MemNo", ""}, {"Letters", "ZA"}, {"Year", "2025"}, {"RingNo", "X1"}, {"Velocity", 1700}});
    addPointsScheme("Season", {{"PointBasis", "All"}});
    // A row left from an earlier run of the race goes.
    addRow("MainPointsRecord1",
           {{"MemNo", "Gone"}, {"RaceName", "Beaufort"}, {"SchemeName", "Season"}, {"Points", 99}});
    runEngine();
    // The second run must rebuild the rows, not add to them: A stays at 42.
    runEngine();
    const Rows rows = memberRows("Season", "Beaufort");
    EXPECT_EQ(pick(rows, "A"), "42");
    EXPECT_EQ(pick(rows, "Gone"), "no row");
    // A holds three of the 20 places and B one, so the other 16 go to members of their own: 16 + 2
    // = 18.
    EXPECT_EQ(rows.size(), 18u);   // the members with a bird in the first 20 places
    EXPECT_EQ(rowCount("Beaufort"), 30);
}

}
