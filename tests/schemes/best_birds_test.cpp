// Best-bird schemes: each bird's season points under its member names and by its
// ring alone.
#include "points_schemes_fixture.h"

#include "schemes/best_birds.h"

namespace {

// 120 birds, position p at velocity 2000 − p, each its own member's but for `ours`.
std::vector<SchemesTest::Bird> field120(const std::vector<std::pair<int, SchemesTest::Bird>>& ours)
{
    std::vector<SchemesTest::Bird> birds;
    // The fastest filler bird comes first, so index p − 1 holds position p, and the velocities
    // fall by one without ties.
    for (int p = 1; p <= 120; ++p)
        birds.emplace_back("F" + std::to_string(p), "P" + std::to_string(p), 2000 - p);
    for (const auto& [position, bird] : ours) {
        // Positions count from 1 and the vector from 0. The assignment replaces the whole filler
        // bird, its velocity too, so the next line must set the velocity again: position 6 gets
        // 1994, just what the filler had there.
        birds[position - 1] = bird;
        birds[position - 1].velocity = 2000 - position;
    }
    return birds;
}

SchemesTest::Bird ourBird(const std::string& memNo, const std::string& ring, const char* sex, const char* colour)
{
    // The velocity 0 is only a placeholder until field120 sets the one that belongs to the bird's
    // position.
    SchemesTest::Bird b(memNo, ring, 0);
    b.orgName = "Kestrels Pigeon Club";
    b.more = {{"BirdSex", sex}, {"BirdColour", colour}};
    return b;
}


class BestBirdsTest : public PointsSchemesTest {
protected:
    // Reads four columns of the table side by side and keeps the rows of one scheme, keyed "member
    // name/ring". Two rows with the same key would collapse into one, the later winning, so this
    // shows values and missing rows but not duplicates.
    std::map<std::string, std::string> best(const char* table, const std::string& scheme,
                                            const std::string& field) const
    {
        const auto schemes = column(table, "SchemeName");
        const auto members = column(table, "MemberName");
        const auto rings = column(table, "RingNo");
        const auto values = column(table, field);
        std::map<std::string, std::string> out;
        for (std::size_t i = 0; i < schemes.size(); ++i)
            if (schemes[i] == scheme)
                out[members[i] + "/" + rings[i]] = values[i];
        return out;
    }

    void addSeason()
    {
        // The cock R flies at 6 for member 1, then at 20 for member 2; the hen H at 10.
        addRace("Race 1", "N",
                field120({{6, ourBird("1", "R", "C", "BB")}, {10, ourBird("3", "H", "H", "BB")},
                          {26, ourBird("4", "Z", "C", "BB")}}),
                12, 120);
        addRace("Race 2", "N", field120({{20, ourBird("2", "R", "C", "BC")}}), 12, 120);
        // With 120 birds flown, the 25% gives 30 places.
        addPointsScheme("Best", {{"Bird", "Best"}, {"PointBasis", "All"}, {"Places", 0}, {"PlaceVar", "25%"}});
        addPointsScheme("Hens", {{"Bird", "BestHen"}, {"PointBasis", "All"}, {"Places", 0}, {"PlaceVar", "25%"}});
        // The group row ties the Hens scheme to birds whose BirdSex is H, so only the hen at
        // position 10 of Race 1 can score in it.
        addRow("SchemeBirdGroup",
               {{"SchemeName", "Hens"}, {"Group", "Hens"}, {"SpesField", "BirdSex"}, {"Contents", "H"}});
    }
};

TEST_F(BestBirdsTest, ABirdsPointsFallByAQuarterPlaceAndAddUpOverTheSeason)
{
    addSeason();
    runEngine();
    // 30 places of 120 birds: place 6 earns 30 − 5 × 1.2 = 24, place 20 earns 7.2 → 7,
    // place 26 earns nothing but still has its row.
    using Rows = std::map<std::string, std::string>;
    // The lookup throws when the key is missing, so each of these lines also proves that the row
    // exists.
    EXPECT_EQ(best("BestBird4", "Best", "Points").at("M 1/R"), "24");
    EXPECT_EQ(best("BestBird4", "Best", "Points").at("M 2/R"), "7");
    // 24 from Race 1 and 7 from Race 2 meet in one row because the ring is the same, although the
    // bird flew for another member the second time.
    EXPECT_EQ(best("BestBird3", "Best", "Points").at("M 1/R"), "31");
    EXPECT_EQ(best("BestBird3", "Best", "ScoreNo").at("M 1/R"), "2");
    // The colour is the one entered in Race 2, while the row still carries the name M 1.
    EXPECT_EQ(best("BestBird3", "Best", "Colour").at("M 1/R"), "BC");
    // The organisation name is cut to its first ten characters.
    EXPECT_EQ(best("BestBird3", "Best", "Organisation").at("M 1/R"), "Kestrels P");
    // 30 − 25 × 1.2 = 0, which is stored as a blank and not as "0"; the start still counts in
    // ScoreNo below.
    EXPECT_EQ(best("BestBird4", "Best", "Points").at("M 4/Z"), "");
    EXPECT_EQ(best("BestBird4", "Best", "ScoreNo").at("M 4/Z"), "1");
    EXPECT_EQ(best("BestBird4", "Best", "Points").count("M F31/P31"), 0u);   // beyond the places
    // Group kinds earn plain place points: 30 − 10 + 1; no cock is recorded.
    EXPECT_EQ(best("BestBird4", "Hens", "Points"), (Rows{{"M 3/H", "21"}}));
    EXPECT_EQ(best("BestBird3", "Hens", "Points"), (Rows{{"M 3/H", "21"}}));
    // Best birds give no member points.
    EXPECT_TRUE(memberRows("Best", "Race 1").empty());
}

TEST_F(BestBirdsTest, ASecondRunGivesWhatOneRunGives)
{
    addSeason();
    runEngine();
    const auto once3 = best("BestBird3", "Best", "Points");
    const auto once4 = best("BestBird4", "Best", "ScoreNo");
    // The tables still hold the first run's rows here. A run that added to them would turn the 31
    // points into 62 and the score numbers into doubles.
    runEngine();
    EXPECT_EQ(best("BestBird3", "Best", "Points"), once3);
    EXPECT_EQ(best("BestBird4", "Best", "ScoreNo"), once4);
}

TEST(BestBirdPoints, TheQuarterRuleIsForTheBestKindAlone)
{
    schemes::SchemeRow best;
    best.bird = "Best";
    best.placeVar = "25%";
    // Copied from the first scheme so that the two differ in the bird kind alone.
    schemes::SchemeRow hens = best;
    hens.bird = "BestHen";
    struct Case {
        // A reference, so both schemes must be declared before the cases and outlive them.
        const schemes::SchemeRow& scheme;
        std::int64_t position;
        std::optional<std::int64_t> points;
    };
    // 50 places of 200 birds.
    const Case cases[] = {{best, 1, 50}, {best, 10, 32}, {best, 26, std::nullopt}, {hens, 26, 25}};
    for (const Case& c : cases)
        EXPECT_EQ(schemes::bestBirdPoints(c.scheme, c.position, 50, 200), c.points) << c.position;
}

}
