// The UPR loft, ace and team competitions: their shared rules as tables, then each
// competition on the path of an engine run at a club in 2026.
#include "competitions_fixture.h"

#include "schemes/upr_classes.h"
#include "schemes/upr_competitions.h"

namespace {

using schemes::AgeClass;

// Calls the class and score functions directly first, then checks what a whole run writes. In the
// run tests a race, its birds, its nominations and the competitions go in as table rows, runEngine
// works on them, and the results are read back keyed by member and SchemeSubName. So the rows must
// be in place before the run. Whole maps are compared where a missing or an extra row matters, and
// single values where only one figure does.
TEST(UprClasses, AgeByYear)
{
    // Two-digit years are given a century: 85 counts as 1985 and is old, while 80 counts as 2080.
    // A year after 2026 has no class, and neither has text that is not a year of two or four
    // digits.
    const std::pair<const char*, std::optional<AgeClass>> cases[] = {
        {"2026", AgeClass::Young}, {"2025", AgeClass::Yearling}, {"2024", AgeClass::Old},
        {"26", AgeClass::Young},   {"85", AgeClass::Old},        {"80", std::nullopt},   // 2080
        {"2027", std::nullopt},    {"No", std::nullopt},         {"202", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [year, want] : cases)
        EXPECT_EQ(schemes::ageClass(year, 2026), want) << year;
}

TEST(UprClasses, DistanceClassesOnTheRoundedDistance)
{
    struct Case {
        double distance;
        std::int64_t rounded;
        bool mid, long_, marathon;
    };
    // The class bounds apply after rounding: 349.4 becomes 349 and stays mid, 349.5 becomes 350
    // and is long. Marathon comes on top of long from 475, so 474.5 has both.
    const Case cases[] = {
        {349, 349, true, false, false},     {349.4, 349, true, false, false}, {349.5, 350, false, true, false},
        {350, 350, false, true, false},     {474, 474, false, true, false},   {474.5, 475, false, true, true},
        {475, 475, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        EXPECT_EQ(schemes::roundedDistance(c.distance), c.rounded);
        const auto d = schemes::classesOfDistance(c.rounded);
        EXPECT_EQ(std::tie(d.mid, d.long_, d.marathon), std::tie(c.mid, c.long_, c.marathon));
    }
}

TEST(UprClasses, NominationItemsMatchNameAndCode)
{
    // Items may follow each other without a separator, so the second text holds L1#6 twice. Name
    // and code must both match in full: L12#6 is no item of L1, and L1# has no code to match.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"L1#6", "6", 1},     {"X#1L1#6NPA#1L1#6", "6", 2}, {"L1#4", "6", 0},
        {"L1#", "6", 0},      {"L12#6", "6", 0},            {"", "6", 0},
    };
    for (const auto& [text, code, want] : cases)
        EXPECT_EQ(schemes::nominationItems(text, "L1", code), want) << text;
}

TEST(UprClasses, TeamScore)
{
    // The positions are one team's places in the order its birds are given, and that order
    // matters: in the last case the bird at place 1 comes sixth and the score stays 0. The first
    // two cases share their places, so 35 against 10 is due to the nomination alone.
    struct Case {
        const char* what;
        bool nominated;
        std::vector<std::int64_t> positions;
        std::int64_t want;
    };
    // 100 birds: T10 10, T20 20.
    const Case cases[] = {
        {"nominated", true, {3, 12, 15, 25}, 35},
        {"not nominated", false, {3, 12, 15, 25}, 10},
        {"at T10 among the first two", true, {10}, 25},
        {"sixth and later birds", false, {30, 30, 1, 1, 1, 5, 20, 21}, 10},
        {"nominated, sixth bird", true, {30, 30, 30, 30, 30, 1}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(schemes::teamScore(c.nominated, 100, c.positions), c.want) << c.what;
}

class UprTest : public CompetitionsTest {
protected:
    // A placed bird: its velocity follows its place, so the level position is the place.
    static Bird placed(const std::string& memNo, int position, const std::string& year, double distance,
                       const std::string& nominations = "", const std::string& sex = "C")
    {
        // Place 4 flies 1996 and place 8 flies 1992, so a lower place is always faster. The place
        // in the second argument also tells a member's birds apart, as A-4 and A-8.
        Bird b(memNo, memNo + "-" + std::to_string(position), 2000 - position, "Kestrels", distance);
        b.more = {{"Position", position}, {"Year", year}, {"ClubNom", nominations}, {"BirdSex", sex}};
        return b;
    }

    // The level is fixed to Club, to go with the ClubNom text that placed() gives the birds.
    void addNomination(const std::string& race, const std::string& name, const std::string& type) const
    {
        addRow("Nominations", {{"RaceName", race}, {"NomName", name}, {"NomsType", type}, {"NomsLevel", "Club"}});
    }
};

TEST_F(UprTest, LoftRatesTheFirstNominatedBird)
{
    // "L1" is the race's last loft nomination; "A0" is an earlier one.
    addRace("Ridge", "N",
            {placed("A", 4, "2024", 300, "L1#6"), placed("B", 6, "2024", 400), placed("A", 8, "2024", 300),
             placed("A", 12, "2024", 300, "L1#6"), placed("C", 14, "2026", 300, "L1#6"),
             placed("Y", 16, "2025", 300, "L1#6"), placed("D", 18, "2024", 300, "A0#6"),
             placed("F", 20, "2027", 300, "L1#6")},
            12, 200);
    // The order of these two calls matters: L1 has to be added last to be the nomination that
    // counts. D holds only an A0 item and so rates 0.
    addNomination("Ridge", "A0", "UPR Loft Competition");
    addNomination("Ridge", "L1", "UPR Loft Competition");
    addCompetition("Loft", "Loft");
    runEngine();
    // A: 4 / 200 x 100 from his first nominated bird, both items counted. Y is a
    // yearling and F's year is yet to come: no rows.
    EXPECT_EQ(resultRows("Loft", "Ridge", "MemNo/SchemeSubName", "UniRates"),
              (Rows{{"A/OldAllLoft", "2"},
                    {"A/OldMidLoft", "2"},
                    {"B/OldAllLoft", "0"},
                    {"B/OldLongLoft", "0"},
                    {"C/YoungLoft", "7"},
                    {"D/OldAllLoft", "0"},
                    {"D/OldMidLoft", "0"}}));
    // The items at places 4 and 12 make 2, though only place 4 sets the rating. The bird at place
    // 8 has no item and adds nothing.
    EXPECT_EQ(resultRows("Loft", "Ridge", "MemNo/SchemeSubName", "NomNumber").at("A/OldAllLoft"), "2");
    // A member without a nominated bird still gets rows, rated 0 but with the distance filled in.
    EXPECT_EQ(resultRows("Loft", "Ridge", "MemNo/SchemeSubName", "Distance").at("B/OldLongLoft"), "400");
}

TEST_F(UprTest, AceKeepsTheMembersSlowestBirdOfEachClass)
{
    // The distances of M, N, P and Q lie on either side of the class bounds, so a shifted bound
    // changes the rows listed below. No bird is nominated, as the ace ratings here do not need it.
    addRace("Ridge", "N",
            {placed("A", 10, "2024", 500, "", "C"), placed("A", 30, "2024", 500, "", "H"),
             placed("A", 40, "2026", 500), placed("Y", 50, "2025", 300), placed("M", 60, "2024", 349),
             placed("N", 61, "2024", 349.5), placed("P", 62, "2024", 474), placed("Q", 63, "2024", 475)},
            12, 200);
    addCompetition("Ace", "Ace");
    runEngine();
    const Rows rates = resultRows("Ace", "Ridge", "MemNo/SchemeSubName", "UniRates");
    // A's cock at place 10 rates 5, but his hen at 30 is slower: 15.
    EXPECT_EQ(rates.at("A/OldAllAce"), "15");
    EXPECT_EQ(rates.at("A/OldMarAce"), "15");
    // The young bird is rated apart from the old ones: 40 / 200 x 100 = 20.
    EXPECT_EQ(rates.at("A/YoungAce"), "20");
    // The sex comes from the same bird as the rating, here the hen at place 30.
    EXPECT_EQ(resultRows("Ace", "Ridge", "MemNo/SchemeSubName", "BirdSex").at("A/OldLongAce"), "H");
    Rows subs;
    // Splits "A/OldAllAce" at the slash and gathers the classes under the member. The joined text
    // depends on the rates being walked in key order.
    for (const auto& [key, value] : rates)
        subs[key.substr(0, key.find('/'))] += key.substr(key.find('/') + 1) + " ";
    EXPECT_EQ(subs, (Rows{{"A", "OldAllAce OldLongAce OldMarAce YoungAce "},
                          {"M", "OldAllAce OldMidAce "},
                          {"N", "OldAllAce OldLongAce "},
                          {"P", "OldAllAce OldLongAce "},
                          {"Q", "OldAllAce OldLongAce OldMarAce "},
                          {"Y", "YearAllAce YearMidAce "}}));
}

TEST_F(UprTest, TeamScoresWeightedByTheMeanDistance)
{
    // Takes the bird by value, so the extra field goes onto a copy that is then returned.
    auto shipped = [](Bird b, int birds) {
        b.more.emplace_back("BirdsShipped", birds);
        return b;
    };
    // N's two birds both carry a shipped count of 2, yet it is taken off once. N's distance also
    // counts once in the mean: counted by bird it would be 1500 / 4 = 375, not 400.
    const std::vector<Bird> field = {
        shipped(placed("N", 1, "2024", 300, "T1#4"), 2), shipped(placed("N", 2, "2024", 300, "T1#4"), 2),
        shipped(placed("M", 3, "2024", 500), 2),         shipped(placed("Y", 4, "2026", 400), 1),
    };
    // With 100 level birds T10 is 10, so all four places lie within it.
    addRace("Ridge", "N", field, 12, 100);
    addNomination("Ridge", "T1", "UPR Team Competition");
    addRace("Plain", "N", field, 12, 100);   // no team nomination: nobody is nominated
    addCompetition("Team", "Team");
    runEngine();
    // Mean distance (300 + 500 + 400) / 3 / 100 = 4. N: 15 + 15 − 2 = 28; M: 5 − 2 = 3; Y: 5 − 1 = 4.
    EXPECT_EQ(resultRows("Team", "Ridge", "MemNo/SchemeSubName", "Points"),
              (Rows{{"M/OldAllTeam", "3"},
                    {"M/OldLongTeam", "3"},
                    {"N/OldAllTeam", "28"},
                    {"N/OldMidTeam", "28"},
                    {"Y/YoungTeam", "4"}}));
    // The rating is the points times the mean distance in hundreds: 28 x 4 = 112.
    EXPECT_EQ(resultRows("Team", "Ridge", "MemNo/SchemeSubName", "UniRates").at("N/OldMidTeam"), "112");
    // The birds still carry T1#4, but without a nomination row for the race they score 5 each: 5 +
    // 5 − 2 = 8.
    EXPECT_EQ(resultRows("Team", "Plain", "MemNo/SchemeSubName", "Points").at("N/OldAllTeam"), "8");
}

TEST_F(UprTest, ARaceWithoutLevelBirdsGivesNoRows)
{
    // The bird is placed first and nominated, so only the zero level birds can keep it out.
    // Ratings divide by that number.
    addRace("Ridge", "N", {placed("A", 1, "2024", 300, "L1#6")}, 12, 0);
    addNomination("Ridge", "L1", "UPR Loft Competition");
    for (const char* award : {"Loft", "Ace", "Team"})
        addCompetition(award, award);
    const auto outcome = runEngine();
    EXPECT_EQ(rowCount("MainPointsRecord1"), 0);
    // Three competitions meet the same race, but the note is expected once.
    EXPECT_EQ(outcome.notes, std::vector<std::string>{schemes::noLevelBirdsNote("Ridge")});
}

}
