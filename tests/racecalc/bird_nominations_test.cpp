// A bird's nominations and pools as "Selection Complete" writes them, the race's
// pools counting each entry once, a nomination deleted from the birds' strings of
// its own level, failed-to-ring-out rows per level and the club bird limits.
#include "race_entry_fixture.h"

#include "racecalc/bird_deletion.h"
#include "racecalc/calc_tables.h"
#include "racecalc/race_nomination_entry.h"
#include "racecalc/race_options.h"
#include "racecalc/selection_complete.h"
#include "store/table.h"

#include <gmock/gmock.h>

namespace racetest {

namespace {

using testing::ElementsAre;

class BirdNominationsTest : public ClockedRaceTest {
protected:
    // Four pool figures in a fixed order: the club pool's Total, Cost and Payout of the first
    // division row, then Cost of the second. The indexes are not guarded, so the pool rows must
    // exist before this is called.
    std::vector<std::string> pools()
    {
        return {column("ClubNormalPools1", "Total")[0], column("DivProgPools1", "Cost")[0],
                column("DivProgPools1", "Payout")[0], column("DivProgPools1", "Cost")[1]};
    }
};

}

TEST_F(BirdNominationsTest, SelectionCompleteWritesTheStringsOfTheChosenItems)
{
    addNomination("ACE", "Club", "Average 1st 2 birds Clocked");
    addNomination("Derby", "World");
    addPools();
    enter(line());
    // The leading digit of a pool entry picks the level and is not stored: "1NP5R" goes to the
    // club string as NP5R#1 and "2PP10" to the division string as PP10#1. ACE gets #2 because it
    // averages two birds; the others get #1. A name the race does not know is dropped without an
    // error.
    nominate({"ACE", "1NP5R", "2PP10", "Derby", "Gone"}, line());   // "Gone" is no nomination of the race
    EXPECT_THAT(column(kimberley, "ClubNom"), ElementsAre("ACE#2NP5R#1"));
    EXPECT_THAT(column(kimberley, "DivNom"), ElementsAre("PP10#1"));
    EXPECT_THAT(column(kimberley, "WorldNom"), ElementsAre("Derby#1"));
    EXPECT_THAT(column(kimberley, "SecFrac"), ElementsAre("00"));
    EXPECT_THAT(column(kimberley, "BirdClockDateTime"), ElementsAre("03/07/2026 10:30:00"));
    // The member's list holds the bare names of all levels in the order chosen, each followed by a
    // blank, without the # counts.
    EXPECT_THAT(column(racecalc::memberBirdsTable, "Nominations"), ElementsAre("ACE NP5R PP10 Derby "));

    // Nothing chosen: the strings of the open level and above are emptied.
    nominate({}, line());
    EXPECT_THAT(column(kimberley, "ClubNom"), ElementsAre(""));
    EXPECT_THAT(column(kimberley, "WorldNom"), ElementsAre(""));
}

TEST_F(BirdNominationsTest, AtDivisionLevelTheClubsStringIsNotWritten)
{
    openAt(race::Level::Division);
    // openAt moves to another organisation, whose tables are its own, so the race has to be set up
    // again before nominations can be added to it.
    setUpRace();
    addNomination("ACE", "Club");
    addNomination("Div", "Division/Group");
    enter(line());
    nominate({"ACE", "Div"}, line());
    // ACE was chosen and is a nomination of the race, yet it belongs to a level below the open
    // one, so its string stays empty.
    EXPECT_THAT(column(kimberley, "ClubNom"), ElementsAre(""));
    EXPECT_THAT(column(kimberley, "DivNom"), ElementsAre("Div#1"));
    EXPECT_THAT(column(kimberley, "DivName"), ElementsAre("Kestrels"));
    EXPECT_THAT(column(kimberley, "ClubName"), ElementsAre("Falcons"));
}

TEST_F(BirdNominationsTest, AStringThatWouldNotFitItsFieldWritesNothing)
{
    // World: 30 characters. The race's names fit; a name taken twice, or a pool
    // entry, can still make the bird's string longer.
    for (const char* name : {"AAAAAAAAAA", "BBBBBBBBBB"})
        addNomination(name, "World");
    enter(line());
    const auto before = rows(kimberley);
    // Every entry takes its name plus "#1". Two names of 10 make 24 characters; a third makes 36,
    // and NPXYZ#1 makes 31, both over the limit of 30. NPXY#1 below makes exactly 30 and is
    // accepted.
    for (const auto& chosen : {std::vector<std::string>{"AAAAAAAAAA", "BBBBBBBBBB", "AAAAAAAAAA"},
                               std::vector<std::string>{"AAAAAAAAAA", "BBBBBBBBBB", "7NPXYZ"}}) {
        const racecalc::SelectionCheck over = check(chosen, line());
        EXPECT_FALSE(over.prepared);
        EXPECT_EQ(over.message, "World Nomination Character Length exceeds Limit!");
    }
    // Whole rows are compared, so a refusal may not change other fields of the bird either.
    EXPECT_EQ(rows(kimberley), before);
    nominate({"AAAAAAAAAA", "BBBBBBBBBB", "7NPXY"}, line());   // 30: fits
    EXPECT_THAT(column(kimberley, "WorldNom"), ElementsAre("AAAAAAAAAA#1BBBBBBBBBB#1NPXY#1"));

    // One thing is wrong in each call: first the velocity text cannot be read, then the velocity
    // is good but no clock detail is in use. Both come back as a message.
    racecalc::BirdLine noVelocity = line();
    EXPECT_EQ(racecalc::checkSelection(db(), {noVelocity, "fast", {}}, m_race, {}, m_clock).message,
              "'fast' is not a valid floating point value");
    EXPECT_EQ(racecalc::checkSelection(db(), {noVelocity, "2000", {}}, m_race, {}, std::nullopt).message,
              racecalc::noClockDetailText);
}

TEST_F(BirdNominationsTest, ThePoolsCountEachBirdsEntriesOnce)
{
    addPools();
    enter(line());
    // Entering a bird counts nothing. The figures are empty texts until a selection is written,
    // not "0".
    EXPECT_THAT(pools(), ElementsAre("", "", "", ""));
    // An entry chosen twice counts twice: 5 + 5 = 10 in the club pool. PP10 puts 10 into the first
    // division row's Cost.
    nominate({"1NP5R", "1NP5R", "2PP10"}, line());
    EXPECT_THAT(pools(), ElementsAre("10", "10", "15", ""));
    // Writing a selection again must replace the bird's earlier entries; adding them on top would
    // give 20.
    nominate({"1NP5R", "1NP5R", "2PP10"}, line());   // the same bird again
    EXPECT_THAT(pools(), ElementsAre("10", "10", "15", ""));
    // One of the two club entries goes, 10 - 5 = 5, and dropping PP10 brings Cost back to "0", no
    // longer empty. Payout keeps its 15 from here on, whatever Cost does.
    nominate({"1NP5R"}, line());
    EXPECT_THAT(pools(), ElementsAre("5", "0", "15", ""));

    racecalc::BirdLine other = line();
    other.ringNo = "101";
    enter(other);
    // A single 2PP20 feeds both division rows, 10 into the first and 20 into the second.
    nominate({"2PP20"}, other);
    EXPECT_THAT(pools(), ElementsAre("5", "10", "15", "20"));
    nominate({"2PP20"}, other, false);   // refused by the registration check: no row, nothing counted
    EXPECT_THAT(pools(), ElementsAre("5", "10", "15", "20"));

    // A deleted bird's entries go off again, and the race is numbered 1..n.
    ASSERT_TRUE(racecalc::deleteBird(db(), kimberley, m_level, {"1", "ZA", "2026", "101"}, false));
    // Both amounts of the deleted bird's 2PP20 come off, 10 and 20, while the first bird's 5 in
    // the club pool stays.
    EXPECT_THAT(pools(), ElementsAre("5", "0", "15", "0"));
    EXPECT_THAT(column(kimberley, "Position"), ElementsAre("1"));

    // A basketed race's pools were counted by the basketing.
    m_race.basketed = true;
    // In a race that is not basketed this empty selection would take the bird's 5 off the club
    // pool. Here the figures may not move.
    nominate({}, line());
    EXPECT_THAT(pools(), ElementsAre("5", "0", "15", "0"));
}

TEST_F(BirdNominationsTest, ADeletedNominationLeavesTheOtherEntriesOfItsOwnLevel)
{
    // BIG is the beginning of BIG2, so an entry must be matched by its whole name up to the #, not
    // by how it starts.
    addNomination("BIG", "Club");
    addNomination("BIG2", "Division/Group");
    addRow(kimberley, {{"MemNo", "1"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "1"},
                       {"ClubNom", "ACE#1BIG#2TOP#1"}, {"DivNom", "BIG#1BIG2#1"}});
    addRow(kimberley, {{"MemNo", "1"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "2"}, {"ClubNom", "ACE#1"}});
    // BIG is a club nomination, so only ClubNom is searched: ACE#1BIG#2TOP#1 becomes ACE#1TOP#1.
    // The entry is removed together with its count, whatever that is. The second bird has no BIG
    // and is not counted as cleaned.
    const racecalc::NominationDeletion big = racecalc::deleteEntryNomination(db(), kimberley, "BIG");
    EXPECT_TRUE(big.found);
    EXPECT_EQ(big.birdsCleaned, 1);
    EXPECT_THAT(column(kimberley, "ClubNom"), ElementsAre("ACE#1TOP#1", "ACE#1"));
    EXPECT_THAT(column(kimberley, "DivNom"), ElementsAre("BIG#1BIG2#1", ""));   // another level's BIG stays
    racecalc::deleteEntryNomination(db(), kimberley, "BIG2");
    EXPECT_THAT(column(kimberley, "DivNom"), ElementsAre("BIG#1", ""));
    // By now both nominations have been deleted, and each must have left both tables.
    EXPECT_EQ(rowCount("Nominations"), 0);
    EXPECT_EQ(rowCount("NominationTemp"), 0);
    EXPECT_FALSE(racecalc::deleteEntryNomination(db(), kimberley, "Never").found);
}

TEST_F(BirdNominationsTest, FailedToRingOutRowsPerLevel)
{
    // What one level expects in the row of a member without a bird. The member count goes to
    // ClubMembers, except at Combine level, where it goes to FedMembers.
    struct Case {
        race::Level level;
        std::vector<const char*> club;   // fields that take the member's own club
        const char* own;                 // the field that takes the organisation's name
        const char* members;
    };
    const Case cases[] = {
        {race::Level::Club, {"ClubName"}, "OrgName", "ClubMembers"},
        {race::Level::Division, {"ClubName", "OrgName"}, "DivName", "ClubMembers"},
        {race::Level::Federation, {"ClubName", "OrgName"}, "FedName", "ClubMembers"},
        {race::Level::Combine, {"FedName", "OrgName", "ClubName"}, "CombName", "FedMembers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(race::levelCode(c.level));
        // The fixture already stands at the level of the first case, so only the later ones open
        // another organisation.
        if (c.level != m_level) {   // each level's organisation has a folder of its own
            openAt(c.level);
            setUpRace();
        }
        enter(line());   // member 1 has a bird
        for (auto [memNo, name] : {std::pair{"1", "Jan Smit"}, {"2", "Piet Botha"}})
            addRow("MemberShortList", {{"MemNo", memNo}, {"MemberName", name}});
        // The counts come from the clock detail and are written into the added rows, so they are
        // read before the members are added.
        const racecalc::RaceCounts counts = racecalc::clockDetailCounts(db(), kimberley, m_clock);
        EXPECT_EQ(counts.pigeons, 20);
        // Two members are listed, but member 1 has a bird in the race, so only member 2 gets a
        // row.
        racecalc::FailedMembersAdded added =
            racecalc::addFailedMembers(db(), kimberley, c.level, "Kestrels", counts);
        EXPECT_EQ(added.listed, 2);
        EXPECT_EQ(added.added, 1);
        // Member 2's NoRing row now counts as being in the race, which makes a second run
        // harmless.
        added = racecalc::addFailedMembers(db(), kimberley, c.level, "Kestrels", counts);   // a second time
        EXPECT_EQ(added.added, 0);
        EXPECT_THAT(column(kimberley, "RingNo"), ElementsAre("100", "NoRing"));
        // Index 1 is the NoRing row, as the ring numbers above show. The club fields must hold the
        // member's own club and not the organisation's name passed in.
        for (const char* field : c.club)
            EXPECT_EQ(column(kimberley, field)[1], "Eagles") << field;
        EXPECT_EQ(column(kimberley, c.own)[1], "Kestrels");
        EXPECT_EQ(column(kimberley, c.members)[1], "2");
        EXPECT_EQ(column(kimberley, "Velocity")[1], "1000000");
    }
}

TEST_F(BirdNominationsTest, ClubLimitsOnePerRaceAndClub)
{
    store::Table limits(db(), racecalc::clubLimitsTable);
    limits.open();
    struct Case {
        const char* what;
        const char* race;
        const char* club;
        const char* limit;
        racecalc::LimitResult result;
    };
    // The cases share one open table and build on each other: "the same club again" is a duplicate
    // only because the first case was added. The second case shows that race and club together
    // make the key.
    const Case cases[] = {
        {"first race", kimberley, "Falcons", "3", racecalc::LimitResult::Added},
        {"second race", "Beaufort", "Falcons", "2", racecalc::LimitResult::Added},
        {"the same club again", kimberley, "Falcons", "5", racecalc::LimitResult::Duplicate},
        {"no club picked", kimberley, "", "5", racecalc::LimitResult::NoClub},
        {"no race picked", "", "Eagles", "5", racecalc::LimitResult::NoRace},
        {"no whole number", kimberley, "Eagles", "2.5", racecalc::LimitResult::NotWholeNumber},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const racecalc::LimitAdding out = racecalc::addClubLimit(limits, c.race, c.club, c.limit);
        EXPECT_EQ(out.result, c.result);
        EXPECT_EQ(out.message.empty(), c.result == racecalc::LimitResult::Added);
        // Refusals too must leave the table browsing; a pending append would carry over into the
        // next case.
        EXPECT_EQ(limits.state(), store::Table::State::Browse);
    }
    // Only the two accepted limits are stored, and they come back in index order, Beaufort's 2
    // before the 3 that was added first.
    EXPECT_THAT(column(racecalc::clubLimitsTable, "Limit"), ElementsAre("2", "3"));
    EXPECT_THAT(column(racecalc::clubLimitsTable, "Clubname"), ElementsAre("Falcons", "Falcons"));
}

}
