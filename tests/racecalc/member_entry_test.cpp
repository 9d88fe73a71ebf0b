// What entering a member loads: the distance with its index repair and messages,
// the member's birds in the race, the club's counts, the birds offered, and the
// ring of a time-only bird.
#include "race_entry_fixture.h"

#include "catalogue/race_file.h"
#include "racecalc/bird_entry.h"
#include "racecalc/calc_tables.h"
#include "racecalc/member_distance.h"
#include "racecalc/member_entry.h"
#include "racecalc/ring_lookup.h"
#include "store/table.h"

#include <gmock/gmock.h>

#include <tuple>

namespace racetest {

namespace {

using racecalc::DistanceLookup;
using testing::ElementsAre;

class MemberEntryTest : public RaceEntryTest {
protected:
    // Gives the race both a programme row and a table named after it. The table's fields follow
    // m_level as it stands at the call, so a test that wants another level has to open at that
    // level first.
    void makeRace() const
    {
        addProgrammeRace(kimberley, 2, 20);
        store::Table(folder(), kimberley).createTable(catalogue::raceFileDef(kimberley, m_level));
    }
    // The five fields every row needs are set here and the extra ones go after them, so a test
    // passes in more only what it goes on to check. Fields left out stay blank, which some tests
    // rely on.
    void addBird(const std::string& memNo, const std::string& letters, const std::string& year,
                 const std::string& ringNo, testsupport::FieldValues more = {}) const
    {
        testsupport::FieldValues row = {
            {"MemNo", memNo}, {"Letters", letters}, {"Year", year}, {"RingNo", ringNo}, {"MemberName", "x"}};
        row.insert(row.end(), more.begin(), more.end());
        addRow(kimberley, row);
    }
};

}

TEST_F(MemberEntryTest, DistanceLookUpsAndTheirMessages)
{
    // Member 3 gets a distance row that holds zero and member 9 gets no row, so the two failures
    // can be told apart. Member 1's 300 km is not set up in this test.
    addMember("3", "Koos Kok", "Falcons");
    addDistance("3", "Koos Kok", 0.0);
    struct Case {
        const char* memNo;
        DistanceLookup how;
        std::optional<double> distance;
        std::optional<std::string> message;
        bool focus;
        bool repaired;
    };
    // The two ways differ only when the look-up fails. Entering a member repairs the indexes and
    // moves the focus for a zero and for a missing row alike. Reloading repairs only for the
    // missing row and moves the focus only for the zero, and its text for the missing row is
    // another one.
    const Case cases[] = {
        {"1", DistanceLookup::MemberEntry, 300.0, std::nullopt, false, false},
        {"3", DistanceLookup::MemberEntry, 0.0, racecalc::distanceZeroText, true, true},
        {"9", DistanceLookup::MemberEntry, std::nullopt, racecalc::stationNotFoundText, true, true},
        {"1", DistanceLookup::MemberReload, 300.0, std::nullopt, false, false},
        {"3", DistanceLookup::MemberReload, 0.0, racecalc::distanceZeroText, true, false},
        {"9", DistanceLookup::MemberReload, std::nullopt, racecalc::distanceNotFoundText, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.memNo);
        const racecalc::DistanceFound found = racecalc::lookUpDistance(db(), c.memNo, station, c.how, {});
        EXPECT_EQ(found.distance, c.distance);
        EXPECT_EQ(found.message, c.message);
        EXPECT_EQ(found.focusDistance, c.focus);
        EXPECT_EQ(found.indexesRepaired, c.repaired);
    }
}

TEST_F(MemberEntryTest, TheRepairLetsGoOfTheWindowsOwnTablesAndPassesOverOneAnotherHolds)
{
    store::Table ownDistances(db(), "DistanceRecord");
    store::Table ownMembers(db(), "MembersList1");
    ownMembers.setIndexName("MMem");
    ownDistances.open();
    ownMembers.open();
    // The window's own open tables are handed over so that the repair can let go of them.
    // Afterwards they have to be open again and on the same index, because the window goes on
    // using them.
    racecalc::IndexRepair repair = racecalc::repairMemberIndexes(db(), {&ownDistances, &ownMembers});
    EXPECT_TRUE(repair.distances);
    EXPECT_TRUE(repair.members);
    EXPECT_TRUE(ownDistances.isOpen());
    EXPECT_EQ(ownMembers.indexName(), "MMem");

    // This handle is not in the list passed to the repair, so it keeps DistanceRecord in use. The
    // distances are then reported as not repaired, while the members' table is still done: one
    // held table does not stop the other.
    store::Table elsewhere(db(), "DistanceRecord");   // another window's
    elsewhere.open();
    repair = racecalc::repairMemberIndexes(db(), {&ownDistances, &ownMembers});
    EXPECT_FALSE(repair.distances);
    EXPECT_TRUE(repair.members);
    // With the repair of DistanceRecord still blocked, the look-up has to end in the ordinary
    // message for a missing station and not in an engine error.
    const racecalc::DistanceFound found =
        racecalc::lookUpDistance(db(), "9", station, DistanceLookup::MemberEntry, {&ownDistances});
    EXPECT_EQ(found.message, racecalc::stationNotFoundText);
}

TEST_F(MemberEntryTest, TheMembersBirdsComeIntoTheListWithTheirNominationNames)
{
    makeRace();
    // The bird in position 3 is added before the one in position 1, and it also comes first in key
    // order, so a list that kept either order would fail the check on Pos below.
    addBird("1", "ZA", "2026", "100",
            {{"Position", std::int64_t{3}}, {"Velocity", 1500.5}, {"BirdClockTime", store::encodeTime(10, 5, 9)},
             {"ClubNom", "Derby#1Ace#2"}, {"NationalNom", "03"}, {"BirdsShipped", std::int64_t{6}},
             {"ClockVar", std::int64_t{-4}}});
    addBird("1", "ZB", "2026", "100",
            {{"Position", std::int64_t{1}}, {"Velocity", 1700.0}, {"DivNom", "2PP5#1"},
             {"BirdsShipped", std::int64_t{8}}, {"ClockVar", std::int64_t{2}}, {"Distance", 301.5},
             {"NightTimeN", "09:00:00"}});
    // Another member's bird, placed between the two, would show up as a third row if the fill did
    // not keep to the member.
    addBird("2", "ZA", "2026", "200", {{"Position", std::int64_t{2}}});

    const racecalc::MemberBirds birds = racecalc::fillMemberBirds(db(), kimberley, m_level, "1");
    EXPECT_EQ(birds.rows, 2);
    ASSERT_TRUE(birds.last.has_value());   // the member's last row in key order
    EXPECT_EQ(birds.last->birdsShipped, 8);
    EXPECT_EQ(birds.last->clockVar, 2);
    EXPECT_EQ(birds.last->distance, 301.5);
    EXPECT_EQ(birds.last->clock.night, "09:00:00");
    EXPECT_THAT(column(racecalc::memberBirdsTable, "Pos"), ElementsAre("1", "3"));
    // Each name is cut at its # and followed by a space, and the digit after the # is dropped:
    // "Derby#1Ace#2" becomes "Derby Ace ". The "03" in NationalNom adds nothing to this column.
    EXPECT_THAT(column(racecalc::memberBirdsTable, "Nominations"), ElementsAre("2PP5 ", "Derby Ace "));
    EXPECT_THAT(column(racecalc::memberBirdsTable, "Velocity"), ElementsAre("1700", "1500.5"));
    // The bird in position 1 has no clock time, so its seconds stay blank. The other's 10:05:09
    // keeps its leading zero.
    EXPECT_THAT(column(racecalc::memberBirdsTable, "Seconds"), ElementsAre("", "09"));

    // A member without birds still has the list emptied, so the two rows of member 1 do not stay
    // on show for member 7.
    EXPECT_FALSE(racecalc::fillMemberBirds(db(), kimberley, m_level, "7").last.has_value());
    EXPECT_EQ(rowCount(racecalc::memberBirdsTable), 0);
}

TEST_F(MemberEntryTest, AboveClubLevelTheCountsComeFromTheMemberOrTheClub)
{
    // The level is set before makeRace, since the race table is laid out for the level.
    openAt(race::Level::Federation);
    makeRace();
    addBird("1", "ZA", "2026", "100", {{"ClubName", "Falcons"}, {"ClubMembers", std::int64_t{5}},
                                       {"ClubPigeons", std::int64_t{55}}, {"Velocity", 1.0}});
    // Both counts are returned as one pair, so a single comparison checks them together.
    const auto counts = [&](const char* memNo, const char* club) {
        const racecalc::RaceCounts c = racecalc::clubCounts(db(), kimberley, m_level, memNo, club);
        return std::pair{c.members, c.pigeons};
    };
    // Member 1 has a row of its own. Member 9 has none, so the counts come from a row of the club
    // named, and with no row for that club either they are 0 and 0.
    EXPECT_EQ(counts("1", "Falcons"), (std::pair<std::int64_t, std::int64_t>{5, 55}));
    EXPECT_EQ(counts("9", "Falcons"), (std::pair<std::int64_t, std::int64_t>{5, 55}));   // the club's row
    EXPECT_EQ(counts("9", "Eagles"), (std::pair<std::int64_t, std::int64_t>{0, 0}));
}

TEST_F(MemberEntryTest, TheBirdsOfferedAreTheBasketedOnesOfTheRaceOrTheRegisteredOnes)
{
    addRegistered("1", "100");
    addRegistered("1", "101");
    addRegistered("2", "200");
    addRow("BirdBasket", {{"RaceName", kimberley}, {"MemNo", "1"}, {"RingNo", "7"}, {"Letters", "GP"},
                          {"Year", "2025"}, {"MemberName", "Jan Smit"}});
    // The same member's bird in another race's basket must not be offered, so the basketed count
    // below is 1 and not 2.
    addRow("BirdBasket", {{"RaceName", "Beaufort"}, {"MemNo", "1"}, {"RingNo", "8"}});
    EXPECT_EQ(racecalc::offerBirds(db(), kimberley, "1", false), 2);
    EXPECT_THAT(column(racecalc::offeredBirdsTable, "RingNo"), ElementsAre("100", "101"));
    EXPECT_EQ(racecalc::offerBirds(db(), kimberley, "1", true), 1);
    EXPECT_THAT(column(racecalc::offeredBirdsTable, "Letters"), ElementsAre("GP"));
    // Member 2 has a registered bird but nothing in the basket. The offer does not fall back on
    // the register, and the row left from member 1 is cleared.
    EXPECT_EQ(racecalc::offerBirds(db(), kimberley, "2", true), 0);
    EXPECT_EQ(rowCount(racecalc::offeredBirdsTable), 0);
}

// A number the member has one bird of fills the line; one of several makes the
// line a guess, which a picked bird or another member or ring ends, and letters
// or a year typed over end only when they name another of the member's birds,
// whose colour and sex the line then takes.
TEST_F(MemberEntryTest, ANumberOfSeveralBirdsMakesTheLineAGuess)
{
    // Two birds share ring 100 and letters ZA, so only the year tells them apart. Colour and sex
    // differ as well, to show which of the two a look-up took.
    for (const auto& [year, colour, sex] : {std::tuple{"2023", "BB", "C"}, {"2024", "RC", "H"}})
        addRow("BirdRegister", {{"MemNo", "1"}, {"RingNo", "100"}, {"Letters", "ZA"}, {"Year", year},
                                {"Colour", colour}, {"Sex", sex}, {"MemberName", "Registered"}});
    addRegistered("1", "101");
    ASSERT_EQ(racecalc::offerBirds(db(), kimberley, "1", false), 3);
    store::Table offered(db(), racecalc::offeredBirdsTable);
    offered.open();
    struct Case {
        const char* ringNo;
        racecalc::RingMatch match;
        const char* year;      // of the bird found, and of the row the list stands on
    };
    const Case cases[] = {
        {"100", racecalc::RingMatch::Several, "2023"},
        {"101", racecalc::RingMatch::One, "2026"},
        {"099", racecalc::RingMatch::None, "2023"},   // the list on the nearest ring, 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ringNo);
        const racecalc::RingFound found = racecalc::findRing(offered, "1", c.ringNo);
        EXPECT_EQ(found.match, c.match);
        // The list's own row is checked even when nothing matched, because the look-up moves it in
        // each case; the bird returned is checked only for a match.
        EXPECT_EQ(offered.asString("Year"), c.year);
        if (c.match != racecalc::RingMatch::None) {
            EXPECT_EQ(found.bird.year, c.year);
        }
    }

    racecalc::RingGuess guess;
    guess.found(racecalc::findRing(offered, "1", "100"));
    racecalc::BirdLine line;
    line.memNo = "1";
    line.ringNo = "100";
    line.letters = "ZA";
    line.year = "2023";
    EXPECT_TRUE(guess.holds(line));
    struct Retyped {
        const char* what;
        const char* letters;
        const char* year;
        const char* colourSex;   // of the bird the line then names; nullptr: none
        bool guess;
    };
    // Only the first case ends the guess, as 2024 names the member's other bird. A year or letters
    // that fit no bird give nothing to take over, and the guessed bird's own year returns that
    // same bird, so the guess stands.
    const Retyped retyped[] = {
        {"the year of the other bird", "ZA", "2024", "RC H", false},
        {"a year of no bird", "ZA", "2025", nullptr, true},
        {"letters of no bird", "ZB", "2024", nullptr, true},
        {"the guessed bird's own year", "ZA", "2023", "BB C", true},
    };
    for (const Retyped& r : retyped) {
        SCOPED_TRACE(r.what);
        racecalc::BirdLine typedOver = line;
        typedOver.letters = r.letters;
        typedOver.year = r.year;
        const auto bird = guess.retyped(offered, typedOver);
        EXPECT_EQ(bird ? bird->colour + " " + bird->sex : std::string(), r.colourSex ? r.colourSex : "");
        // One guess object serves all the cases without being set again. The first case ends it
        // for its own line, yet the later ones must still find it standing, so the answer depends
        // on the line passed in.
        EXPECT_EQ(guess.holds(typedOver), r.guess);
    }
    racecalc::BirdLine otherMember = line;
    otherMember.memNo = "2";
    EXPECT_FALSE(guess.holds(otherMember));
    EXPECT_FALSE(guess.retyped(offered, otherMember));
    // Ring 101 belongs to one bird only, so this result replaces the guess for ring 100 and leaves
    // none.
    guess.found(racecalc::findRing(offered, "1", "101"));
    EXPECT_FALSE(guess.holds(line));
    guess.found(racecalc::findRing(offered, "1", "100"));
    guess.clear();
    EXPECT_FALSE(guess.holds(line));
}

// A bird picked in the list sets its ring as its own: that ring is not looked
// up (which would fill in the first bird of the number), while any ring typed
// afterwards, the same one included, is.
TEST_F(MemberEntryTest, ARingAPickSetsIsNotLookedUpAgain)
{
    racecalc::RingGuess guess;
    EXPECT_TRUE(guess.looksUp("1", "100"));
    // The result is built by hand as the look-up would give it, with the 2023 bird first, so that
    // the pick of the 2024 bird below differs from what a new look-up would fill in.
    guess.found({racecalc::RingMatch::Several, {"1", "Registered", "100", "ZA", "2023", "BB", "C"}});
    guess.picked({"1", "ZA", "2024", "100"});
    racecalc::BirdLine line;
    line.memNo = "1";
    line.ringNo = "100";
    line.letters = "ZA";
    line.year = "2024";
    EXPECT_FALSE(guess.holds(line));
    EXPECT_FALSE(guess.looksUp("1", "100"));
    EXPECT_FALSE(guess.looksUp("1", "100"));   // set again by the same pick
    // Asking about another ring ends the pick's hold, which is why ring 100 is looked up again on
    // the next line although it was skipped just before.
    EXPECT_TRUE(guess.looksUp("1", "10"));
    EXPECT_TRUE(guess.looksUp("1", "100"));
    guess.picked({"1", "ZA", "2024", "100"});
    EXPECT_TRUE(guess.looksUp("2", "100"));   // another member's ring
}

TEST_F(MemberEntryTest, ATimeOnlyBirdNeverTakesTheRingOfAnEarlierOne)
{
    makeRace();
    addBird("1", "ZA", "2026", "100");
    // The number starts at the race's row count plus one, whoever the rows belong to: member 1's
    // single row makes it 2.
    EXPECT_EQ(racecalc::timeOnlyRingNo(db(), kimberley, "2"), "2");
    addBird("2", "XX", "3000", "2");
    addBird("2", "XX", "3000", "4");
    // Three rows: 4 is member 2's already, so 5.
    EXPECT_EQ(racecalc::timeOnlyRingNo(db(), kimberley, "2"), "5");
    addBird("2", "XX", "3000", "5");
    addBird("3", "XX", "3000", "6");
    // Five rows: 6 is free for member 2, whatever member 3 holds.
    EXPECT_EQ(racecalc::timeOnlyRingNo(db(), kimberley, "2"), "6");
    // The same five rows also start member 3 at 6, but that member already holds 6, so the next
    // number is taken.
    EXPECT_EQ(racecalc::timeOnlyRingNo(db(), kimberley, "3"), "7");
}

}
