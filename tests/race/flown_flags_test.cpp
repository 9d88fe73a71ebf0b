// `RaceMap1`.`Flown` as the race calculation drives it over the race files.
#include "race/flown_flags.h"

#include "killed_job.h"
#include "program_state.h"
#include "race_folder.h"
#include "store/table.h"
#include "store/value.h"

namespace {

class FlownFlags : public RaceFolder {
protected:
    void SetUp() override { createTables(); }

    void addRace(const std::string& name, const std::string& flown, const std::string& type = "Old Birds")
    {
        addRow("RaceMap1", {{"RaceName", name}, {"RaceType", type}, {"Flown", flown}});
    }
    void addBird(const std::string& race, const std::string& ring, const std::string& member, double releaseDate = 0)
    {
        RowOf row = {{"MemNo", "7"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", ring},
                               {"MemberName", member}};
        if (releaseDate != 0)
            row.emplace_back("ReleaseDate", releaseDate);
        addRow(race, row);
    }
    std::string flown(const std::string& race, const std::string& type = "Old Birds") const
    {
        return field("RaceMap1", {race, type}, "Flown");
    }
    std::string raceDate(const std::string& race) const { return field("RaceMap1", {race, "Old Birds"}, "RaceDate"); }
};

const double march7 = store::encodeDate(2026, 3, 7);

TEST_F(FlownFlags, RefreshSetsEveryRaceFromItsFile)
{
    addRace("No File", "Y");
    addRace("Empty", "N");
    makeRaceFile("Empty");
    addRace("Flown", "");
    makeRaceFile("Flown");
    addBird("Flown", "1", "Botha");
    addRace("Bad/Name", "Y");

    race::refreshFlownFlags(folder());
    EXPECT_EQ(flown("No File"), "");
    EXPECT_EQ(flown("Empty"), "");
    EXPECT_TRUE(store::Table(folder(), "Empty").exists());   // an empty race file stays
    EXPECT_EQ(flown("Flown"), "Y");
    EXPECT_EQ(flown("Bad/Name"), "");
}

TEST_F(FlownFlags, RefreshDropsABlankFirstRowOnly)
{
    addRace("Beaufort", "");
    makeRaceFile("Beaufort");
    addBird("Beaufort", "1", "");         // first in primary order, no member name: goes
    addBird("Beaufort", "2", "Botha");
    addBird("Beaufort", "3", "");         // a later blank row stays
    addRace("Only Blank", "Y");
    makeRaceFile("Only Blank");
    addBird("Only Blank", "1", "");

    race::refreshFlownFlags(folder());
    EXPECT_EQ(column("Beaufort", "RingNo"), (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(flown("Beaufort"), "Y");
    // Its one row was blank: nothing is left to settle.
    EXPECT_EQ(rowCount("Only Blank"), 0);
    EXPECT_EQ(flown("Only Blank"), "");
}

TEST_F(FlownFlags, RefreshGivesAnUndatedRaceItsFirstRowsReleaseDate)
{
    addRace("Undated", "");
    makeRaceFile("Undated");
    addBird("Undated", "1", "", march7);   // dropped: the date comes from the row after it
    addBird("Undated", "2", "Botha", march8);
    addRow("RaceMap1", {{"RaceName", "Dated"}, {"RaceType", "Old Birds"}, {"RaceDate", march7}});
    makeRaceFile("Dated");
    addBird("Dated", "1", "Botha", march8);

    race::refreshFlownFlags(folder());
    EXPECT_EQ(raceDate("Undated"), "03/08/2026");
    EXPECT_EQ(raceDate("Dated"), "03/07/2026");
}

// A race named like one of the folder's own tables has no race file: the
// refresh must not take that table for one and delete its first row.
TEST_F(FlownFlags, ARaceNamedLikeATableLeavesTheTableAlone)
{
    addRace("MembersList1", "Y");
    addRow("MembersList1", {{"MemNo", "1"}, {"MemberName", ""}});
    race::refreshFlownFlags(folder());
    EXPECT_EQ(flown("MembersList1"), "");
    EXPECT_EQ(rowCount("MembersList1"), 1);
}

// Killed at any moment, the refresh leaves the race files' blank rows and the
// programme's marks and dates all as before or all as after: no race stays marked
// flown over a file the refresh emptied.
TEST_F(FlownFlags, AKilledRefreshIsWholeOrAbsent)
{
    testsupport::ProgramState state;
    std::vector<std::string> tables{"RaceMap1"};
    for (int n = 0; n < 8; ++n) {
        const std::string race = "Race " + std::to_string(n);
        tables.push_back(race);
        addRace(race, n % 2 ? "Y" : "N");
        makeRaceFile(race);
        addBird(race, "0", "");   // first in primary order: goes
        if (n % 3)
            addBird(race, "1", "Botha", march8);
    }
    testsupport::KilledJob run;
    run.folder = folder();
    run.job = [this] { race::refreshFlownFlags(folder()); };
    run.tables = [&] { return testsupport::rowsOfTables(folder(), tables); };
    run.seed = 5101;
    testsupport::expectWholeOrAbsent(run, race::flownRefreshJob);
}

TEST_F(FlownFlags, SettleTouchesOnlyOpenRaces)
{
    struct Case { const char* race; const char* before; bool file; bool rows; const char* after; };
    const Case cases[] = {
        {"Open With Rows", "N", true, true, "Y"},
        {"Open Empty", "N", true, false, ""},
        {"Open No File", "N", false, false, ""},
        {"Settled No File", "Y", false, false, "Y"},
        {"Unflown With Rows", "", true, true, ""},
    };
    for (const auto& c : cases) {
        addRace(c.race, c.before);
        if (c.file)
            makeRaceFile(c.race);
        if (c.rows)
            addBird(c.race, "1", "Botha");
    }
    race::settleFlownFlags(folder());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.race);
        EXPECT_EQ(flown(c.race), c.after);
        EXPECT_EQ(store::Table(folder(), c.race).exists(), c.file);
    }
}

TEST_F(FlownFlags, MarkingOpensTheSelectedRaceOnly)
{
    addRace("Kimberley", "Y", "Old Birds");
    addRace("Kimberley", "Y", "Young Birds");
    EXPECT_TRUE(race::markRaceOpen(folder(), "Kimberley", "Young Birds"));
    EXPECT_EQ(flown("Kimberley", "Young Birds"), "N");
    EXPECT_EQ(flown("Kimberley", "Old Birds"), "Y");
    EXPECT_FALSE(race::markRaceOpen(folder(), "Kimberley", "Pigeon Derby"));
}

}
