// The calculation run in both modes and the two recalculations: which races are
// counted and settled, which schemes and limits the engine sees, what is cleared,
// what is said, and what a failing run leaves.
#include "schemes_fixture.h"

#include "catalogue/race_file.h"
#include "schemes/calculation_run.h"
#include "store/errors.h"
#include "store/table.h"

#include <gmock/gmock.h>

namespace {

using Bird = SchemesTest::Bird;
using Strings = std::vector<std::string>;

std::vector<Bird> threeBirdsOfOneMember()
{
    // All three belong to one member, so a member limit of 2 puts out exactly A3, and a listed
    // scheme of member 1 gains three rows a race.
    return {{"1", "A1", 1500}, {"1", "A2", 1400}, {"1", "A3", 1300}};
}

class CalculationRun : public SchemesTest {
protected:
    // A "SelectS" scheme of member 1: it leaves rows in the race lists when it is counted.
    void addListedScheme(const std::string& name, const std::string& calc = "") const
    {
        // The mark is stored as given: "Y" asks for the scheme to be counted by the next
        // recalculation, a blank does not.
        addScheme(name, {{"Member", "SelectS"}, {"Calc", calc}});
        addRow("SchemeMembers", {{"SchemeName", name}, {"MemNo", "1"}});
    }
    Strings listedSchemes() const { return column("MembersRaceList1", "SchemeName"); }
};

TEST_F(CalculationRun, ANewSchemeCountsEveryRaceWithResultsAndSettlesThem)
{
    addRace("Beaufort", "Y", threeBirdsOfOneMember());
    addRace("Open", "N", threeBirdsOfOneMember());
    // This race has a race file without birds, while the two rows added to the programme further
    // down have no race file at all.
    addRace("Empty", "Y", {});
    addRace("Not Flown", "", threeBirdsOfOneMember());
    addRow("RaceMap1", {{"RaceName", "Gone"}, {"RaceType", "Normal Program Races"}, {"Flown", "Y"}});
    addRow("RaceMap1", {{"RaceName", "Bad/Name"}, {"RaceType", "Normal Program Races"}, {"Flown", "Y"}});
    addListedScheme("Club Champion");
    // Marked for recalculation, yet a new-scheme run must pass it over: the race lists get 2 races
    // × 3 birds = 6 rows, all of Club Champion.
    addListedScheme("Juniors", "Y");
    addMemberLimitRow(2, 1000);   // not marked: the new-scheme run hands its limits over all the same

    const auto outcome = calculationRun().newScheme("Club Champion");
    EXPECT_EQ(outcome.message, "New Scheme Calculated for Races Flown");
    EXPECT_EQ(flown("Beaufort"), "Y");
    // An open race with results is counted and settled like a flown one.
    EXPECT_EQ(flown("Open"), "Y");
    // A race marked as flown but without results loses its mark, as do the two without a race
    // file.
    EXPECT_EQ(flown("Empty"), "");
    EXPECT_EQ(flown("Gone"), "");
    EXPECT_EQ(flown("Bad/Name"), "");
    EXPECT_EQ(flown("Not Flown"), "");
    // The birds are there, but a race with a blank mark is not counted, so they get no positions.
    EXPECT_EQ(byVelocity("Not Flown", "ClubPosition"), (Strings{"", "", ""}));
    // Only the new scheme was counted, over both races; the limit held.
    EXPECT_EQ(listedSchemes(), (Strings(6, "Club Champion")));
    EXPECT_EQ(byVelocity("Beaufort", "MarLimit"), (Strings{"Y", "Y", "N"}));
    // The run clears the marks when it ends. The third value belongs to the member limit row,
    // which sits in the same register.
    EXPECT_EQ(column("SchemeRegister", "Calc"), (Strings{"", "", ""}));
    EXPECT_EQ(m_redevCalls, (Strings{"No"}));
}

TEST_F(CalculationRun, RecalculationTakesTheLimitsOnlyFromAMarkedRow)
{
    addRace("Beaufort", "Y", threeBirdsOfOneMember());
    addListedScheme("Club Champion", "Y");
    addMemberLimitRow(2, 1000, "");
    // The scheme is marked and so counted, but the limit row is not, so all three birds keep
    // counting.
    calculationRun().recalculation();
    EXPECT_EQ(byVelocity("Beaufort", "MarLimit"), (Strings{"Y", "Y", "Y"}));

    const auto outcome = calculationRun().recalculateSelected("Club Champion");
    EXPECT_EQ(outcome.message, "Single Scheme Re-Calculated");
    // Recalculating one scheme applies the limits although their row was left unmarked, so A3 is
    // now out.
    EXPECT_EQ(byVelocity("Beaufort", "MarLimit"), (Strings{"Y", "Y", "N"}));
    EXPECT_EQ(column("SchemeRegister", "Calc"), (Strings{"", ""}));
    EXPECT_EQ(flown("Beaufort"), "Y");
}

TEST_F(CalculationRun, AnEmptyRegisterRunsNothing)
{
    addRace("Beaufort", "Y", threeBirdsOfOneMember());
    // Leftover results that the two ordinary runs leave alone and only the full recalculation
    // clears.
    addRow("MainPointsRecord1", {{"MemNo", "1"}, {"RaceName", "Beaufort"}, {"SchemeName", "Gone"}});
    addRow("OldBirdShort", {{"Clubname", "Kestrels"}, {"RaceName", "Beaufort"}, {"BandNo", "1"}});

    // No message means that nothing was calculated: the race stays settled, its birds get no
    // positions and the redev step is not called.
    EXPECT_EQ(calculationRun().newScheme("Club Champion").message, std::nullopt);
    EXPECT_EQ(calculationRun().recalculation().message, std::nullopt);
    EXPECT_TRUE(m_redevCalls.empty());
    EXPECT_EQ(flown("Beaufort"), "Y");
    EXPECT_EQ(byVelocity("Beaufort", "ClubPosition"), (Strings{"", "", ""}));

    // Recalculating all still clears the results and says so.
    EXPECT_EQ(calculationRun().recalculateAll().message, "All Schemes Re-Calculated");
    EXPECT_EQ(rowCount("MainPointsRecord1"), 0);
    EXPECT_EQ(rowCount("OldBirdShort"), 0);
    EXPECT_TRUE(m_redevCalls.empty());
}

TEST_F(CalculationRun, RecalculatingAllMarksEverySchemeAndDropsAnUnnamedOne)
{
    addRace("Beaufort", "Y", threeBirdsOfOneMember());
    // A register row without a name cannot be selected by anyone; the full recalculation removes
    // it before counting.
    addScheme("", {{"Race", "All"}});
    addListedScheme("Club Champion");
    addListedScheme("Juniors", "N");
    // The scheme is no longer in the register, so no count would replace this row; it goes only
    // because the whole list is emptied.
    addRow("MembersRaceList1", {{"SchemeName", "Gone"}, {"RaceName", "Beaufort"}, {"MemNo", "1"}});
    addRow("BestBird4", {{"SchemeName", "Gone"}, {"MemberName", "M 1"}});
    addRow("BestBird3", {{"SchemeName", "Kept"}, {"MemberName", "M 1"}});
    addRow("UOldBirdShort", {{"Clubname", "Kestrels"}, {"RaceName", "Beaufort"}, {"BandNo", "1"}});

    calculationRun().recalculateAll();
    EXPECT_EQ(column("SchemeRegister", "SchemeName"), (Strings{"Club Champion", "Juniors"}));
    // One race with three birds gives three rows for each scheme, whether it started with a blank
    // or an "N".
    EXPECT_EQ(listedSchemes(), (Strings{"Club Champion", "Club Champion", "Club Champion", "Juniors", "Juniors",
                                         "Juniors"}));
    EXPECT_EQ(rowCount("BestBird4"), 0);
    // Clearing does not reach every result table: the rows in BestBird3 and UOldBirdShort outlive
    // a full recalculation.
    EXPECT_EQ(rowCount("BestBird3"), 1);
    EXPECT_EQ(rowCount("UOldBirdShort"), 1);
    EXPECT_EQ(column("SchemeRegister", "Calc"), (Strings{"", ""}));
}

TEST_F(CalculationRun, ALongNameLeavesNoStaleRowsBehind)
{
    const std::string name = "Federation Ace Pigeon Old Birds 2026 A";   // 38 characters
    // The first 30 characters, the form under which the points table keeps the scheme. The race
    // list and BestBird4 hold the full name, so the clearing has to look for each form in its own
    // table.
    const std::string cut = "Federation Ace Pigeon Old Bird";
    addRace("Beaufort", "Y", threeBirdsOfOneMember());
    addListedScheme(name);
    addListedScheme("Other");
    addRow("MainPointsRecord1", {{"MemNo", "1"}, {"RaceName", "Beaufort"}, {"SchemeName", cut}});
    addRow("MainPointsRecord1", {{"MemNo", "1"}, {"RaceName", "Beaufort"}, {"SchemeName", "Other"}});
    // The race is not in the programme, so counting again would never overwrite this row. It
    // disappears only if the scheme's rows are cleared first, while the same row of the other
    // scheme must stay.
    addRow("MembersRaceList1", {{"SchemeName", name}, {"RaceName", "Dropped"}, {"MemNo", "1"}});
    addRow("MembersRaceList1", {{"SchemeName", "Other"}, {"RaceName", "Dropped"}, {"MemNo", "1"}});
    addRow("BestBird4", {{"SchemeName", name}, {"MemberName", "M 1"}});

    calculationRun().recalculateSelected(name);
    // The scheme sets no points of its own here, so nothing replaces the cleared row.
    EXPECT_EQ(column("MainPointsRecord1", "SchemeName"), (Strings{"Other"}));
    EXPECT_EQ(column("MembersRaceList1", "RaceName"), (Strings{"Beaufort", "Beaufort", "Beaufort", "Dropped"}));
    EXPECT_EQ(column("MembersRaceList1", "SchemeName"), (Strings{name, name, name, "Other"}));
    EXPECT_EQ(rowCount("BestBird4"), 0);
}

TEST_F(CalculationRun, CrpuAwardsRecalculatedAloneEmptiesItsTables)
{
    addScheme("CRPU Awards");
    addRow("YoungLoftAll", {{"Clubname", "Kestrels"}, {"RaceName", "Beaufort"}, {"Flyer", "M 1"}});
    // Selecting any other scheme leaves the award tables alone, even with CRPU Awards in the
    // register.
    calculationRun().recalculateSelected("Juniors");
    EXPECT_EQ(rowCount("YoungLoftAll"), 1);
    calculationRun().recalculateSelected("CRPU Awards");
    // There is no race to count, so the table is empty through the clearing alone.
    EXPECT_EQ(rowCount("YoungLoftAll"), 0);
}

TEST_F(CalculationRun, RedevRunsAtClubLevelOnlyWhileTheRacesAreOpen)
{
    for (race::Level level : {race::Level::Club, race::Level::Division, race::Level::Combine}) {
        SCOPED_TRACE(race::levelCode(level));
        open(level);
        addRace("Beaufort", "Y", threeBirdsOfOneMember());
        addScheme("Club Champion");
        Strings seen;
        auto settings = params();
        // Reads the race's mark at the moment of the call, so "No N" records both the mode handed
        // over and that the race was still open.
        settings.redev = [&](const std::string& mode) { seen.push_back(mode + " " + flown("Beaufort")); };
        schemes::SchemeCalculationRun(settings).newScheme("Club Champion");
        // At Division and Combine level the step is not called at all, but the race is settled all
        // the same.
        EXPECT_EQ(seen, level == race::Level::Club ? Strings{"No N"} : Strings{});
        EXPECT_EQ(flown("Beaufort"), "Y");
    }
}

TEST_F(CalculationRun, AFailingRaceEndsTheRunWithEveryTableAsBefore)
{
    // A complete race beside the broken one, to show that the failure also takes back work on a
    // race that could be counted.
    addRace("Alpha", "Y", threeBirdsOfOneMember());
    // A race file that lacks `MarLimit`, which the co-efficient pass writes.
    store::TableDef def = catalogue::raceFileDef("Bravo", race::Level::Club);
    // Only this one field goes; the positions and co-efficients can still be written, so the
    // failure would leave traces if the run were not undone as a whole.
    def.fields.erase(def.fields.begin() + def.fieldIndex("MarLimit"));
    addRow("RaceMap1", {{"RaceName", "Bravo"}, {"RaceType", "Normal Program Races"}, {"Flown", "Y"}});
    store::Table(folder(), "Bravo").createTable(def);
    for (const Bird& b : threeBirdsOfOneMember())
        addRow("Bravo", {{"MemNo", b.memNo}, {"Letters", "ZA"}, {"Year", "2025"}, {"RingNo", b.ringNo},
                         {"Velocity", b.velocity}, {"ClubMembers", 12}, {"ClubPigeons", 250}});
    addScheme("Club Champion");

    try {
        calculationRun().newScheme("Club Champion");
        // Reached only when nothing was thrown; it ends the test at once.
        FAIL() << "the run went through";
    } catch (const store::EngineError& e) {
        // The error has to name both the field and the race file, so that a user can find the
        // damaged table.
        EXPECT_THAT(e.what(), ::testing::HasSubstr("MarLimit"));
        EXPECT_THAT(e.what(), ::testing::HasSubstr("Bravo"));
    }
    // Alpha's pass went back with the rest; Bravo has none of it, not half.
    EXPECT_EQ(byVelocity("Alpha", "ClubPosition"), (Strings{"", "", ""}));
    EXPECT_EQ(byVelocity("Bravo", "ClubPosition"), (Strings{"", "", ""}));
    EXPECT_EQ(byVelocity("Bravo", "ClubEfficient"), (Strings{"", "", ""}));
    // The races stay settled and the scheme unmarked, as before the run.
    EXPECT_EQ(flown("Alpha"), "Y");
    // A run opens its races with "N" before it counts them, so "Y" here means that the opening was
    // undone too.
    EXPECT_EQ(flown("Bravo"), "Y");
    EXPECT_EQ(column("SchemeRegister", "Calc"), (Strings{""}));
    // The failure comes before the redev step, which therefore never runs.
    EXPECT_TRUE(m_redevCalls.empty());
}

}
