// "SelectS" schemes: the listed members ranked among themselves, by the best
// position of their birds among the members' birds.
#include "points_schemes_fixture.h"

namespace {

using Rows = std::map<std::string, std::string>;

// Among the members' birds A is 2nd and 9th, M 1st and 3rd to 8th; X is no member
// and C's only bird has no velocity. A's slower bird carries "Gold".
std::vector<SchemesTest::Bird> membersField()
{
    std::vector<SchemesTest::Bird> birds = {{"M", "M1", 1990}, {"A", "A1", 1980}, {"X", "X1", 1975}};
    for (int i = 0; i < 6; ++i)
        birds.emplace_back("M", "M" + std::to_string(i + 2), 1970 - 10 * i);
    birds.emplace_back("A", "A2", 1910);
    birds.back().more = {{"ClubNom", "Gold#1"}};
    birds.emplace_back("X", "X2", 1900);
    birds.emplace_back("C", "C1", 0);
    return birds;
}

TEST_F(PointsSchemesTest, SchemeMembersScoreByTheirBestPositionAmongThemselves)
{
    struct Case {
        const char* scheme;
        testsupport::FieldValues words;
        Rows want;
    };
    const Case cases[] = {
        // Calculated first, on the bird's own positions; the later schemes still
        // see each member's best position.
        {"S1 every bird", {{"PointBasis", "All"}}, {{"A", "31"}, {"M", "113"}}},
        {"S2 first bird", {}, {{"A", "19"}, {"M", "20"}}},
        {"S3 second list", {{"PointBasis", "Second"}}, {{"A", "24"}, {"M", "25"}}},
        // A's row is begun by his nominated bird, with the points of his best place.
        {"S4 nominated", {{"Bird", "Gold"}}, {{"A", "19"}}},
    };
    addRace("Beaufort", "N", membersField());
    for (const Case& c : cases) {
        testsupport::FieldValues words = {{"Member", "SelectS"}};
        words.insert(words.end(), c.words.begin(), c.words.end());
        addPointsScheme(c.scheme, words);
        addSchemeMembers(c.scheme, {"A", "M", "C"});
        addList("SchemeSecondList", c.scheme, {{1, 5}});
    }
    runEngine();
    for (const Case& c : cases)
        EXPECT_EQ(memberRows(c.scheme, "Beaufort"), c.want) << c.scheme;
}

TEST_F(PointsSchemesTest, SchemeMembersWithNoPlacesInTheRaceScoreNothing)
{
    addRace("Beaufort", "N", membersField());
    addPointsScheme("Odd", {{"Member", "SelectS"}, {"Places", 0}, {"PlaceVar", "Odd"}});
    addSchemeMembers("Odd", {"A", "M"});
    runEngine();
    EXPECT_EQ(memberRows("Odd", "Beaufort"), Rows{});
}

}
