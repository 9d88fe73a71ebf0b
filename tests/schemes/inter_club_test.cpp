// Inter-club competitions on the path of an engine run at a division: the three
// kinds on one field of clubs, the places rules, the races that count, a recount
// and the notes.
#include "competitions_fixture.h"

#include "schemes/inter_club.h"
#include "store/table.h"

namespace {

// Opens a division and builds what an inter-club run reads: the member clubs, a race whose birds
// carry their club and its bird count, and the scheme's row in the register.
class InterClubTest : public CompetitionsTest {
protected:
    void SetUp() override { open(race::Level::Division); }

    // The engine needs these rows at a division: without them it leaves a note and scores no club.
    void addClubs(const std::vector<std::string>& clubs) const
    {
        for (const std::string& club : clubs)
            addRow("Clubs", {{"OrgName", club}});
    }

    // A placed bird of the club, which sent `clubBirds`.
    static Bird placed(const std::string& memNo, int position, const std::string& club, long long clubBirds)
    {
        // The velocity falls as the position rises, so speed and place agree, and member plus
        // position gives each bird its own ring.
        Bird b(memNo, memNo + "-" + std::to_string(position), 2000 - position, club);
        // The club's count is repeated on each of its birds, as on Alpha's two. It counts once in
        // the race's total.
        b.unitPigeons = clubBirds;
        b.more = {{"Position", position}};
        return b;
    }

    // Positions 1 Alpha, 2 Bravo, 3 Alpha, 4 Charlie; the clubs sent 60, 20 and 40
    // (`bravoBirds`), and a failed row of a fourth club takes no place.
    void addRidge(long long bravoBirds = 20) const
    {
        // Alpha has two placed birds, which tells a kind that adds up birds from one that takes a
        // club's best. With 60, 20 and 40 the race has 120 birds.
        addRace("Ridge", "N",
                {placed("1", 1, "Alpha", 60), placed("2", 2, "Bravo", bravoBirds), placed("3", 3, "Alpha", 60),
                 placed("4", 4, "Charlie", 40)});
        addFailedRow("Ridge", "9", "Delta");
    }

    void setPlaces(const std::string& scheme, int places) const
    {
        store::Table reg(folder(), "SchemeRegister");
        reg.open();
        // The scheme must already be in the register. A failed assertion leaves this helper alone,
        // and the calling test runs on with the old places.
        ASSERT_TRUE(reg.findKey({scheme}));
        reg.edit();
        reg.setInteger("Places", places);
        reg.post();
    }
};

TEST_F(InterClubTest, EachKindScoresTheClubsItsOwnWay)
{
    struct Case {
        const char* award;
        Rows points;
        Rows memNos;
    };
    // Inter1 ranks the three clubs by their best bird, 3 down to 1. Inter2 gives that bird's
    // points out of 10 places, so Charlie at position 4 has 10 − 4 + 1 = 7. Inter3 adds all birds
    // of a club, Alpha 10 + 8 = 18, scales the sum by the birds sent and ranks the results, the
    // highest getting the most points.
    const Case cases[] = {
        {"Inter1", {{"Alpha", "3"}, {"Bravo", "2"}, {"Charlie", "1"}}, {{"Alpha", ""}, {"Bravo", ""}, {"Charlie", ""}}},
        {"Inter2", {{"Alpha", "10"}, {"Bravo", "9"}, {"Charlie", "7"}}, {{"Alpha", ""}, {"Bravo", ""}, {"Charlie", ""}}},
        // Scaled by 120 birds: Alpha 18 x 120 / 60 = 36, Bravo 9 x 120 / 20 = 54, Charlie 7 x 120 / 40 = 21.
        {"Inter3", {{"Alpha", "2"}, {"Bravo", "3"}, {"Charlie", "1"}},
         {{"Alpha", "Al2"}, {"Bravo", "Al3"}, {"Charlie", "Al1"}}},
    };
    addClubs({"Alpha", "Bravo", "Charlie"});
    addRidge();
    for (const Case& c : cases)
        addCompetition(c.award, c.award, {{"Places", 10}});
    const auto outcome = runEngine();
    EXPECT_TRUE(outcome.notes.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.award);
        EXPECT_EQ(resultRows(c.award, "Ridge", "SchemeSubName", "Points"), c.points);
        // In the Inter3 rows `MemNo` ends in the club's points, after a prefix the clubs of the
        // race share; the other two kinds leave it empty.
        EXPECT_EQ(resultRows(c.award, "Ridge", "OrgName", "MemNo"), c.memNos);
    }
}

TEST_F(InterClubTest, TwelveClubsAndTwoHundredBirds)
{
    // Avon flies 1 and 2 and sent 50, Brent 3 and sent 10; C03 sent the other 140
    // and flies outside the places.
    std::vector<std::string> clubs = {"Avon", "Brent"};
    // Fills the list up to twelve clubs. Inter1 starts from the number of member clubs, so Avon
    // gets 12 though three clubs fly.
    for (int i = 3; i <= 12; ++i)
        clubs.push_back("C" + std::string(i < 10 ? "0" : "") + std::to_string(i));
    addClubs(clubs);
    // C03's bird at 20 is outside the 10 places and earns no row, yet its 140 birds belong to the
    // 200 used for scaling.
    addRace("Vale", "N",
            {placed("1", 1, "Avon", 50), placed("2", 2, "Avon", 50), placed("3", 3, "Brent", 10),
             placed("4", 20, "C03", 140)});
    const std::pair<const char*, Rows> cases[] = {
        {"Inter1", {{"Avon", "12"}, {"Brent", "11"}}},
        {"Inter2", {{"Avon", "10"}, {"Brent", "8"}}},
        // Avon 19 x 200 / 50 = 76, Brent 8 x 200 / 10 = 160: Brent first, with two scoring clubs.
        {"Inter3", {{"Avon", "1"}, {"Brent", "2"}}},
    };
    for (const auto& [award, want] : cases)
        addCompetition(award, award, {{"Places", 10}});
    runEngine();
    for (const auto& [award, want] : cases)
        EXPECT_EQ(resultRows(award, "Vale", "SchemeSubName", "Points"), want) << award;
    EXPECT_EQ(resultRows("Inter3", "Vale", "SchemeSubName", "MemNo"), (Rows{{"Avon", "Av1"}, {"Brent", "Av2"}}));
}

TEST_F(InterClubTest, PlacesRulesAndTheRacesThatCount)
{
    struct Case {
        const char* scheme;
        testsupport::FieldValues words;
        Rows ridge;
    };
    // "Places" 0 leaves the count to "PlaceVar". 20% of 120 birds gives 24, so Charlie at position
    // 4 has 24 − 4 + 1 = 21. "25%" is a rule of the points schemes but not of this one, and gives
    // no rows.
    const Case cases[] = {
        {"Ten", {{"Places", 10}}, {{"Alpha", "10"}, {"Bravo", "9"}, {"Charlie", "7"}}},
        // 120 birds: 24 places.
        {"Twenty", {{"Places", 0}, {"PlaceVar", "20%"}}, {{"Alpha", "24"}, {"Bravo", "23"}, {"Charlie", "21"}}},
        {"Odd without a row", {{"Places", 0}, {"PlaceVar", "Odd"}}, {}},
        {"Unknown percentage", {{"Places", 0}, {"PlaceVar", "25%"}}, {}},
    };
    addClubs({"Alpha", "Bravo", "Charlie"});
    addRidge();
    // Both further races hold a bird that would win under "Ten" and "Twenty", so their empty
    // results come from the race type. The type is changed after `addRace` because `setRaceType`
    // edits an existing programme row.
    addRace("Extra", "N", {placed("1", 1, "Alpha", 60)});
    setRaceType("Extra", "Additional Program Races");
    addRace("Gala", "N", {placed("1", 1, "Alpha", 60)});
    setRaceType("Gala", "Special Races");
    for (const Case& c : cases)
        addCompetition(c.scheme, "Inter2", c.words);
    runEngine();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scheme);
        EXPECT_EQ(resultRows(c.scheme, "Ridge", "SchemeSubName", "Points"), c.ridge);
        EXPECT_EQ(resultRows(c.scheme, "Extra", "SchemeSubName", "Points"), Rows{});
        EXPECT_EQ(resultRows(c.scheme, "Gala", "SchemeSubName", "Points"), Rows{});
    }
}

TEST_F(InterClubTest, ARecountReplacesTheRacesRows)
{
    addClubs({"Alpha", "Bravo", "Charlie"});
    addRidge();
    addCompetition("Pair", "Inter2", {{"Places", 2}});
    runEngine();
    EXPECT_EQ(resultRows("Pair", "Ridge", "SchemeSubName", "Points"), (Rows{{"Alpha", "2"}, {"Bravo", "1"}}));
    // With one place left Bravo scores nothing. Its row from the first run must be gone, not
    // merely Alpha's updated.
    setPlaces("Pair", 1);
    runEngine();
    EXPECT_EQ(resultRows("Pair", "Ridge", "SchemeSubName", "Points"), (Rows{{"Alpha", "1"}}));
}

TEST_F(InterClubTest, AClubWithoutBirdsCountsAsOneAndIsNamed)
{
    addClubs({"Alpha", "Bravo", "Charlie"});
    // Bravo's zero adds nothing to the total, 60 + 40 = 100, but is taken as 1 when dividing,
    // which lifts Bravo to the top.
    addRidge(0);
    addCompetition("Scaled", "Inter3", {{"Places", 10}});
    const auto outcome = runEngine();
    // 100 birds: Alpha 18 x 100 / 60 = 30, Bravo 9 x 100 / 1 = 900, Charlie 7 x 100 / 40 = 17.
    EXPECT_EQ(resultRows("Scaled", "Ridge", "SchemeSubName", "Points"),
              (Rows{{"Alpha", "2"}, {"Bravo", "3"}, {"Charlie", "1"}}));
    EXPECT_EQ(outcome.notes, std::vector<std::string>{"Club Bravo in Race Ridge has NIL number of Pigeons. Please "
                                                      "correct and then Recalculate Schemes again"});
}

TEST_F(InterClubTest, NoRowsAtAClubOrWithoutMemberClubs)
{
    // A division without club rows: the race and the scheme are in order, so the note is about the
    // clubs alone.
    addRidge();
    addCompetition("Ten", "Inter2", {{"Places", 10}});
    const auto withoutClubs = runEngine();
    EXPECT_EQ(withoutClubs.notes, std::vector<std::string>{schemes::noClubsNote});
    EXPECT_EQ(rowCount("MainPointsRecord1"), 0);

    // At club level the same clubs, race and scheme give neither rows nor a note. They are added
    // again after this `open`.
    open(race::Level::Club);
    addClubs({"Alpha", "Bravo", "Charlie"});
    addRidge();
    addCompetition("Ten", "Inter2", {{"Places", 10}});
    EXPECT_TRUE(runEngine().notes.empty());
    EXPECT_EQ(rowCount("MainPointsRecord1"), 0);
}

}
