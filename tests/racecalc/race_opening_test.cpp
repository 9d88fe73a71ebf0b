// Picking a race and switching back to it: the race file tidied once, its clock
// details rebuilt from its birds, the level's counts, the basketing and the offers.
#include "race_entry_fixture.h"

#include "catalogue/race_file.h"
#include "racecalc/calc_tables.h"
#include "racecalc/entry_settings.h"
#include "racecalc/race_opening.h"
#include "store/table.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace racetest {

namespace {

using testing::ElementsAre;

// A bird's row clocked under the detail that started at `startHour` the day before.
testsupport::FieldValues clockedRow(const std::string& memNo, const std::string& ringNo, double velocity,
                                    int startHour)
{
    // The order of the fields matters: a test blanks the year by its index, 2. The level's member
    // and pigeon counts are left out, so an opening finds them unwritten.
    return {{"MemNo", memNo},
            {"Letters", "ZA"},
            {"Year", "2026"},
            {"RingNo", ringNo},
            {"MemberName", "Bird of " + memNo},
            {"Velocity", velocity},
            {"StartClockDateTime", startDay() + store::encodeTime(startHour, 0, 0)},
            {"EndClockDateTime", releaseDay() + store::encodeTime(19, 0, 0)},
            {"BirdClockDate", releaseDay()},
            {"ReleaseDateTime", releaseDay() + store::encodeTime(8, 0, 0)},
            {"ReleaseDate", releaseDay()},
            {"ReleaseTime", store::encodeTime(8, 0, 0)},
            {"NightTimeN", "00:00:00"}};
}

class RaceOpeningTest : public RaceEntryTest {
protected:
    // Called before an opening, this makes the result Existing instead of Created. The definition
    // depends on m_level, so a test that changes level must do so first.
    void makeRaceFile(const std::string& race) const
    {
        store::Table(folder(), race).createTable(catalogue::raceFileDef(race, m_level));
    }
};

}

// Six rows go in and one has no year, so five remain. One of these already holds the counts 10 and
// 50, which leaves four to write. The remaining clocked rows start at 21:00 or 20:00, which gives
// two clock details.
TEST_F(RaceOpeningTest, SelectingTidiesTheRaceFileOnceAndRebuildsEachClockDetailOnce)
{
    addProgrammeRace(kimberley, 10, 50);
    makeRaceFile(kimberley);
    auto counted = clockedRow("1", "100", 2000, 21);
    // These equal the programme row's counts, so this row needs no writing.
    counted.insert(counted.end(), {{"ClubMembers", std::int64_t{10}}, {"ClubPigeons", std::int64_t{50}}});
    addRow(kimberley, counted);
    addRow(kimberley, clockedRow("1", "101", 1990, 21));
    addRow(kimberley, clockedRow("2", "200", 1980, 20));   // a second set of clocks
    // No other row starts at 22:00, so a third clock detail would show that this row had been used
    // before it was deleted.
    auto noYear = clockedRow("2", "201", 1970, 22);
    noYear[2].second = std::string();
    addRow(kimberley, noYear);
    // The year here is "No" and not blank, so the row stays. It has no clock times and adds no
    // clock detail, as with ring 102 below.
    addRow(kimberley, {{"MemNo", "3"}, {"Letters", "NoRing"}, {"Year", "No"}, {"RingNo", "NoRing"},
                       {"MemberName", "Koos"}, {"Velocity", 1000000.0}});
    addRow(kimberley, {{"MemNo", "1"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", "102"},
                       {"MemberName", "Jan"}, {"Velocity", 0.0}});   // captured before the race

    const racecalc::RaceOpening first = racecalc::selectRace(db(), m_level, {kimberley, "Normal Program Races"});
    EXPECT_EQ(first.result, racecalc::Opening::Existing);
    EXPECT_EQ(first.upkeep.blankRowsDeleted, 1);
    EXPECT_EQ(first.upkeep.clockDetailsAdded, 2);
    EXPECT_EQ(first.upkeep.countsWritten, 4);   // every row but the one that had them
    // Rows come back by member and then ring, not in the order they were added: 102 went in last
    // but stands before member 2's 200. Ring 201 is gone.
    EXPECT_THAT(column(kimberley, "RingNo"), ElementsAre("100", "101", "102", "200", "NoRing"));
    EXPECT_THAT(column(kimberley, "ClubMembers"), ElementsAre("10", "10", "10", "10", "10"));
    EXPECT_THAT(column(kimberley, "ClubPigeons"), ElementsAre("50", "50", "50", "50", "50"));
    // The earlier start comes first although the 21:00 birds were added before it. The two birds
    // that started at 21:00 share one detail.
    EXPECT_THAT(column(racecalc::clockDetailsTable, "StartDateTime"),
                ElementsAre("03/06/2026 20:00:00", "03/06/2026 21:00:00"));
    EXPECT_THAT(column(racecalc::clockDetailsTable, "Used"), ElementsAre("Y", "Y"));
    // This is the programme's pigeon count of 50, not the number of bird rows under each detail.
    EXPECT_THAT(column(racecalc::clockDetailsTable, "BirdNumber"), ElementsAre("50", "50"));
    EXPECT_THAT(column(racecalc::clockDetailsTable, "ReleaseTime"), ElementsAre("08:00:00", "08:00:00"));
    ASSERT_TRUE(first.firstClockDetail.has_value());
    EXPECT_EQ(race::dateTimeText(first.firstClockDetail->start), "03/06/2026 20:00:00");
    // The programme row was added with Flown blank, so the opening itself wrote the "N".
    EXPECT_EQ(column("RaceMap1", "Flown"), std::vector<std::string>{"N"});

    // The same call again finds nothing left to tidy, and the details stay at two instead of
    // doubling.
    const racecalc::RaceOpening again = racecalc::selectRace(db(), m_level, {kimberley, "Normal Program Races"});
    EXPECT_EQ(again.upkeep.blankRowsDeleted, 0);
    EXPECT_EQ(again.upkeep.clockDetailsAdded, 0);
    EXPECT_EQ(again.upkeep.countsWritten, 0);
    EXPECT_EQ(rowCount(racecalc::clockDetailsTable), 2);
}

TEST_F(RaceOpeningTest, ANewRaceGetsItsFileAndARefusedNameNone)
{
    addProgrammeRace(kimberley, 2, 20);
    const racecalc::RaceOpening made = racecalc::selectRace(db(), m_level, {kimberley, "Normal Program Races"});
    EXPECT_EQ(made.result, racecalc::Opening::Created);
    // The station is read from the programme row's RacePoint; the call passes just the name and
    // type.
    EXPECT_EQ(made.race.station, station);
    store::Table raceFile(folder(), kimberley);
    raceFile.open();
    EXPECT_TRUE(raceFile.hasField("SecFrac"));
    // The index carries the race's own name, here "VelKimberley".
    EXPECT_TRUE(raceFile.definition().findIndex("Vel" + std::string(kimberley)));

    // A name with a slash, the name of a table the organisation already has, and an empty name.
    // Each goes through both ways of opening.
    for (const std::string name : {"Kim/berley", "MembersList1", ""}) {
        SCOPED_TRACE(name);
        const std::vector<std::string> before = tableFiles();
        for (const racecalc::RaceOpening& opening :
             {racecalc::selectRace(db(), m_level, {name, "Normal Program Races"}),
              racecalc::switchToRace(db(), m_level, name)}) {
            EXPECT_EQ(opening.result, racecalc::Opening::NameRefused);
            EXPECT_FALSE(opening.refusal.empty());
            EXPECT_TRUE(opening.offers.empty());
        }
        // Both openings have run by now, so equal lists show that neither left a file behind.
        EXPECT_EQ(tableFiles(), before);
    }
}

TEST_F(RaceOpeningTest, SelectionAndSwitchDifferInCountsAndInThePoolsOffered)
{
    // SetUp has already opened at club level. This comes before the race file is made, so that the
    // file gets the division's fields.
    openAt(race::Level::Division);
    addProgrammeRace(kimberley, 7, 70);
    makeRaceFile(kimberley);
    addRow(kimberley, clockedRow("1", "100", 2000, 21));
    addRow("Nominations", {{"RaceName", kimberley}, {"NomName", "Derby"}, {"NomsType", "Normal Nomination"},
                           {"NomsLevel", "Division/Group"}});
    addRow("DivProgSet", {{"PoolAmount", 0.0}, {"BRatio", std::int64_t{1}}});   // a first amount of 0
    addRow("FedNormalSet", {{"Name", "T10"}, {"Value", 5.0}});

    const racecalc::RaceOpening selected =
        racecalc::selectRace(db(), m_level, {kimberley, "Normal Program Races"});
    // The nomination comes first, then the pools that have a settings row. The division pool
    // counts here even though its amount is 0, while a switch leaves it out below.
    EXPECT_THAT(selected.offers, ElementsAre("Derby", "Div Progressive Pools", "Fed Normal Pools"));
    EXPECT_THAT(column(racecalc::nominationCopyTable, "NomsLevel"), ElementsAre("Division/Group"));
    EXPECT_THAT(column(kimberley, "DivMembers"), ElementsAre("7"));
    EXPECT_THAT(column(kimberley, "DivPigeons"), ElementsAre("70"));

    // A second row with the same race name but another type, to show which of the two a switch by
    // name alone picks.
    addRow("RaceMap1", {{"RaceName", kimberley}, {"RaceType", "Special Races"}, {"Members", std::int64_t{9}}});
    store::Table races(folder(), "RaceMap1");
    races.open();
    // Both key parts are needed to land on the normal race's row. Its members go from 7 to 8, so
    // the programme now differs from the 7 stored with the bird.
    races.findKey({kimberley, "Normal Program Races"});
    races.edit();
    races.setInteger("Members", 8);
    races.post();
    const racecalc::RaceOpening switched = racecalc::switchToRace(db(), m_level, kimberley);
    EXPECT_EQ(switched.result, racecalc::Opening::Existing);
    EXPECT_THAT(switched.offers, ElementsAre("Derby", "Fed Normal Pools"));
    EXPECT_EQ(switched.race.counts.members, 8);   // the race's first row by name
    EXPECT_THAT(column(kimberley, "DivMembers"), ElementsAre("7"));   // a switch leaves the counts
    // Just the row that was opened is marked; the special race of the same name keeps its blank.
    EXPECT_EQ(column("RaceMap1", "Flown"), (std::vector<std::string>{"N", ""}));
}

TEST_F(RaceOpeningTest, ASwitchAtClubLevelWritesTheClubCountsWhereTheyDiffer)
{
    addProgrammeRace(kimberley, 4, 40);
    makeRaceFile(kimberley);
    addRow(kimberley, clockedRow("1", "100", 2000, 21));
    // Ring 7 is not the clocked bird's ring 100: one basket row for the race is enough for
    // basketed to be true.
    addRow("BirdBasket", {{"RaceName", kimberley}, {"MemNo", "1"}, {"RingNo", "7"}, {"Letters", "ZA"},
                          {"Year", "2026"}});
    const racecalc::RaceOpening switched = racecalc::switchToRace(db(), m_level, kimberley);
    EXPECT_TRUE(switched.basketed);
    // The bird row had no counts, so it differs from 4 and 40 and is written once. The second
    // switch finds them equal and writes none.
    EXPECT_EQ(switched.upkeep.countsWritten, 1);
    EXPECT_EQ(racecalc::switchToRace(db(), m_level, kimberley).upkeep.countsWritten, 0);
    EXPECT_THAT(column(kimberley, "ClubPigeons"), ElementsAre("40"));
    EXPECT_EQ(rowCount(racecalc::clockDetailsTable), 0);   // only a selection rebuilds them
}

// Where the organisation can only be shown (its register alone is marked here,
// in a folder that takes writes): a race never opened gets no file and no mark and
// comes back NeverOpened; a race with its file gets no mark, its "N" kept when
// the showing closes. Where it may be changed the same steps write. (Its race
// file is tidied by what the table takes: race_file_upkeep.h.)
TEST_F(RaceOpeningTest, WhereOnlyShownNothingIsMadeOrMarkedAndTheProgrammeStaysAsStored)
{
    addProgrammeRace(kimberley, 2, 20, "N");
    makeRaceFile(kimberley);
    addRow(kimberley, clockedRow("1", "100", 2000, 21));
    addProgrammeRace("Beaufort", 3, 30);
    // Taken once both programme rows and the one race file exist, so any file made by the openings
    // below would show as a difference.
    const std::vector<std::string> files = tableFiles();
    markRegister(true);

    for (const racecalc::RaceOpening& opening :
         {racecalc::selectRace(db(), m_level, {"Beaufort", "Normal Program Races"}),
          racecalc::switchToRace(db(), m_level, "Beaufort")}) {
        EXPECT_EQ(opening.result, racecalc::Opening::NeverOpened);
        EXPECT_FALSE(racecalc::hasRaceFile(opening));
        EXPECT_EQ(opening.refusal, "");
        // The programme row is still read for a race that was never opened, so its counts come
        // back without a file.
        EXPECT_EQ(opening.race.counts.members, 3);
        EXPECT_TRUE(opening.offers.empty());
    }
    EXPECT_EQ(tableFiles(), files);
    // Beaufort sorts before Kimberley, so the blank is Beaufort's and the "N" is Kimberley's.
    EXPECT_EQ(column("RaceMap1", "Flown"), (std::vector<std::string>{"", "N"}));

    const racecalc::RaceOpening shown = racecalc::selectRace(db(), m_level, {kimberley, "Normal Program Races"});
    EXPECT_EQ(shown.result, racecalc::Opening::Existing);
    racecalc::closeShowing(db());
    EXPECT_EQ(column("RaceMap1", "Flown"), (std::vector<std::string>{"", "N"}));

    markRegister(false);
    // The same call that changed nothing while the register was marked now turns Kimberley's "N"
    // into "Y". Beaufort, never opened, stays blank.
    racecalc::closeShowing(db());
    EXPECT_EQ(column("RaceMap1", "Flown"), (std::vector<std::string>{"", "Y"}));
    EXPECT_EQ(racecalc::selectRace(db(), m_level, {"Beaufort", "Normal Program Races"}).result,
              racecalc::Opening::Created);
    EXPECT_TRUE(store::Table(folder(), "Beaufort").exists());
}

// Only a name the race-file rule refuses is told as such; a file the store
// cannot make is the store's refusal alone.
TEST_F(RaceOpeningTest, ANameRefusedIsToldApartFromAFileThatCannotBeMade)
{
    addProgrammeRace("Kim/berley", 2, 20);
    EXPECT_EQ(racecalc::selectRace(db(), m_level, {"Kim/berley", "Normal Program Races"}).result,
              racecalc::Opening::NameRefused);
    const std::string aside = folder() + "/Beaufort.db";
    // The name itself passes the rule, so the opening gets as far as making the file and fails
    // there, because a folder already holds that file name.
    std::filesystem::create_directory(aside);   // a folder where the race file would go
    addProgrammeRace("Beaufort", 3, 30);
    const racecalc::RaceOpening refused =
        racecalc::selectRace(db(), m_level, {"Beaufort", "Normal Program Races"});
    EXPECT_EQ(refused.result, racecalc::Opening::Refused);
    // The message has to name the file, so that the user can tell what stood in the way.
    EXPECT_NE(refused.refusal.find("Beaufort.db"), std::string::npos) << refused.refusal;
    // Reached even when the checks above fail, since they are not fatal. It removes the folder
    // only while that is empty.
    std::filesystem::remove(aside);
}

}
