// The Saplo rating and the Best1 participation on the path of an engine run.
#include "competitions_fixture.h"

#include "schemes/saplo_rating.h"

namespace {

// Checks the Saplo rating first as a plain function and then through a whole engine run, and
// checks how a run sets the Part column for Best1 competitions. The engine tests seed members,
// races and competitions, call runEngine() and then read the tables back, so every row has to be
// in place before that call. SaploTest adds builders for member rows and lists of birds; the Best1
// test needs no birds and uses CompetitionsTest directly.
class SaploTest : public CompetitionsTest {
protected:
    void addMembers(const std::vector<std::string>& memNos) const
    {
        for (const std::string& memNo : memNos)
            addRow("MembersList1", {{"MemNo", memNo}, {"MemberName", "Flyer " + memNo}});
    }

    // The second value of a bird is the member number followed by its index, so A gets A0, A1 and
    // so on, which keeps birds distinct for the letter names used here.
    static std::vector<Bird> birdsOf(const std::string& memNo, const std::vector<double>& velocities)
    {
        std::vector<Bird> birds;
        for (std::size_t i = 0; i < velocities.size(); ++i)
            birds.emplace_back(memNo, memNo + std::to_string(i), velocities[i]);
        return birds;
    }

    static std::vector<Bird> join(std::vector<std::vector<Bird>> parts)
    {
        std::vector<Bird> all;
        for (auto& part : parts)
            all.insert(all.end(), part.begin(), part.end());
        return all;
    }
};

// The expected ratings equal 0.06 times the mean gap between the winner and the five fastest
// birds. For "five of six" the gaps are 10, 20, 25, 35 and 60, mean 30, giving 1.8; the sixth bird
// at 1000 does not count.
TEST(SaploRating, Cases)
{
    struct Case {
        const char* what;
        double winner;
        std::vector<double> birds;
        std::optional<double> want;
    };
    const Case cases[] = {
        {"five of six", 1250, {1240, 1230, 1225, 1215, 1190, 1000}, 1.8},
        {"five birds 10 apart", 1200, {1200, 1190, 1180, 1170, 1160}, 1.2},
        {"as fast as the winner", 1200, {1200, 1200, 1200, 1200, 1200}, 0.0},
        {"three decimals", 1200, {1199, 1199, 1199, 1199, 1198}, 0.072},
        {"four birds", 1250, {1240, 1230, 1225, 1215}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = schemes::saploRating(c.winner, c.birds);
        // Comparing has_value() first lets the four-bird case pass with both sides empty, and
        // keeps the dereferences below from touching an empty optional.
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.want);
        }
    }
}

TEST_F(SaploTest, MembersWithFiveBirdsAreRatedAgainstTheWinner)
{
    addMembers({"W", "A", "B", "C"});
    // A flies the speeds of the "five of six" case, so 1.8 is expected again; W's single bird sets
    // the winner's 1250 but earns W no rating.
    addRace("Ridge", "N",
            join({birdsOf("W", {1250}), birdsOf("A", {1240, 1230, 1225, 1215, 1190, 1000}),
                  birdsOf("B", {1245, 1244, 1243, 1242}), birdsOf("U", {1249, 1248, 1247, 1246, 1245})}));
    // A failed row (velocity 1000000) heads the velocity order but never wins.
    addFailedRow("Ridge", "C");
    // Every bird without a velocity: no winner, no rows.
    addRace("Calm", "N", birdsOf("A", {0, 0, 0, 0, 0}));
    addCompetition("Saplo", "Saplo");
    runEngine();
    // B has four birds; U is no listed member.
    EXPECT_EQ(resultRows("Saplo", "Ridge", "MemNo", "UniRates"), (Rows{{"A", "1.8"}}));
    EXPECT_EQ(resultRows("Saplo", "Ridge", "MemNo", "MemberName"), (Rows{{"A", "Flyer A"}}));
    EXPECT_EQ(resultRows("Saplo", "Calm", "MemNo", "UniRates"), Rows{});
}

TEST_F(CompetitionsTest, Best1ParticipationMarksMembersPresentInEveryListedRace)
{
    for (const char* race : {"R1", "R2", "R3"})
        addRace(race, "Y", {});
    addRace("R4", "", {});
    addCompetition("Three", "Points", {{"Bird", "Best1"}, {"Race", "Selected"}});
    addCompetition("Unflown", "Points", {{"Bird", "Best1"}, {"Race", "Selected"}});
    for (const char* race : {"R1", "R2", "R3"})
        addRow("SchemeRaces", {{"SchemeName", "Three"}, {"RaceName", race}});
    addRow("SchemeRaces", {{"SchemeName", "Unflown"}, {"RaceName", "R4"}});
    // Part starts as "Y" everywhere, so each "N" or empty value found at the end was written by
    // the run.
    for (const char* scheme : {"Three", "Unflown"})
        for (const char* memNo : {"A", "B", "C"})
            addRow("SchemeMembers", {{"SchemeName", scheme}, {"MemNo", memNo}, {"Part", "Y"}});
    const std::pair<const char*, const char*> results[] = {{"A", "R1"}, {"A", "R2"}, {"A", "R3"},
                                                           {"B", "R1"}, {"B", "R3"}, {"C", "R4"}};
    // Both schemes get the same results, so their different outcomes come from their race lists
    // alone.
    for (const auto& [memNo, race] : results)
        for (const char* scheme : {"Three", "Unflown"})
            addRow("MainPointsRecord1", {{"MemNo", memNo}, {"RaceName", race}, {"SchemeName", scheme}});
    runEngine();
    // The three columns are read separately and matched by index, which relies on nothing writing
    // to SchemeMembers in between.
    const auto schemeNames = column("SchemeMembers", "SchemeName");
    const auto memNos = column("SchemeMembers", "MemNo");
    const auto parts = column("SchemeMembers", "Part");
    Rows got;
    for (std::size_t i = 0; i < memNos.size(); ++i)
        got[schemeNames[i] + " " + memNos[i]] = parts[i];
    // B lacks R2 and stays "N" through R3; C has results only in R4, which was never flown.
    EXPECT_EQ(got, (Rows{{"Three A", "Y"},
                         {"Three B", "N"},
                         {"Three C", "N"},
                         {"Unflown A", ""},
                         {"Unflown B", ""},
                         {"Unflown C", ""}}));
}

}
