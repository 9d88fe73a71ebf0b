// The jobs of the race entry that write more than one table file, killed at any
// moment: each leaves every table it writes as before it or as after it. A bird
// entered or deleted takes its race's positions, pools and the member's lists
// along; a race picked is marked open and tidied together; a nomination deleted
// leaves the birds and the race together; a clock detail put right moves the
// race's birds and its date together; a member's variation put right reaches
// every open race or none.
#include "race_entry_fixture.h"

#include "killed_job.h"
#include "race/flown_flags.h"
#include "racecalc/bird_deletion.h"
#include "racecalc/calc_tables.h"
#include "racecalc/race_nomination_entry.h"
#include "racecalc/race_opening.h"
#include "racecalc/recalculation.h"
#include "store/bound_table.h"
#include "store/table.h"
#include "table_rows.h"

#include <functional>
#include <stdexcept>

namespace racetest {

namespace {

class EntryKill : public ClockedRaceTest {
protected:
    // Members 1 and 2 with three birds each in the race, entered as the window
    // enters them, with a clock 20 seconds slow.
    void enterBirds()
    {
        m_race.settings.varLimit = 2;   // 44 seconds over the 22 hours the clocks ran
        const char* const minutes[] = {"30", "31", "32"};
        for (const char* memNo : {"1", "2"})
            for (int n = 0; n < 3; ++n) {
                racecalc::BirdLine bird = line("10", minutes[n]);
                bird.memNo = memNo;
                bird.ringNo = memNo + std::string("0") + std::to_string(n);
                bird.distance = memNo[0] == '1' ? "300" : "240";
                bird.variation = "-20";
                enter(bird);
            }
    }

    // Every row of the table with every field, as rows to add elsewhere.
    std::vector<testsupport::FieldValues> fieldRows(const std::string& table) const
    {
        std::vector<testsupport::FieldValues> all;
        store::Table t(db(), table);
        t.open();
        for (t.first(); !t.eof(); t.next()) {
            testsupport::FieldValues row;
            for (const auto& field : t.definition().fields)
                row.emplace_back(field.name, t.value(field.name));
            all.push_back(std::move(row));
        }
        return all;
    }
    // The race's clock details are scratch rows every opening clears: a killed
    // run's job lays them again, as the window has them when it recalculates.
    void layClockDetails(const std::vector<testsupport::FieldValues>& details) const
    {
        if (rowCount(racecalc::clockDetailsTable) == 0)
            for (const auto& row : details)
                addRow(racecalc::clockDetailsTable, row);
    }

    testsupport::KilledJob killed(std::function<void()> job, unsigned seed) const
    {
        testsupport::KilledJob run;
        run.level = m_level;
        run.folder = folder();
        run.job = std::move(job);
        run.writeKills = 12;
        run.seed = seed;
        return run;
    }
};

}

TEST_F(EntryKill, ANewClockDetailMovesTheBirdsAndTheRaceDateTogether)
{
    enterBirds();
    const auto details = fieldRows(racecalc::clockDetailsTable);
    store::Table held(db(), racecalc::clockDetailsTable);
    held.open();
    held.findKey(m_clock.key(kimberley).values());
    racecalc::ClockDetailEdits edits =
        racecalc::clockDetailEdits(race::ClockDetailValues::ofClockDetail(held), kimberley, 2, 20);
    store::closeAndUnbind(held);
    edits.releaseDate = "03/06/2026";   // a day earlier: a new race date too
    edits.releaseTime = "21:30:00";

    auto run = killed(
        [&] {
            layClockDetails(details);
            const auto out = racecalc::recalculateWithNewDetail(db(), {kimberley, "Normal Program Races"}, m_level,
                                                                station, m_clock.key(kimberley), edits,
                                                                m_race.settings);
            if (!out.ok() || !out.rewritten)
                throw std::runtime_error("the detail was not rewritten");
        },
        3110);
    run.tables = [&] { return testsupport::rowsOfTables(db(), {kimberley, "RaceMap1"}); };
    testsupport::expectWholeOrAbsent(run, racecalc::newDetailJob(kimberley));
}

TEST_F(EntryKill, AVariationPutRightReachesEveryOpenRaceOrNone)
{
    enterBirds();
    race::markRaceOpen(db(), kimberley, "Normal Program Races");
    // Member 1's birds were clocked in two more races opened today.
    std::vector<testsupport::FieldValues> member1;
    for (auto& row : fieldRows(kimberley))
        if (row.front().second == store::Value(std::string("1")))
            member1.push_back(std::move(row));
    for (const char* race : {"Beaufort", "Vryburg"})
        addRace(race, "N", member1);
    const auto details = fieldRows(racecalc::clockDetailsTable);

    auto run = killed(
        [&] {
            layClockDetails(details);
            const auto out = racecalc::changeVariationInOpenRaces(db(), {"1", "-20", "-44"}, m_race.settings);
            if (!out.ok() || out.rowsWritten != 9)
                throw std::runtime_error("the variation was not put right");
        },
        3111);
    run.tables = [&] { return testsupport::rowsOfTables(db(), {kimberley, "Beaufort", "Vryburg"}); };
    testsupport::expectWholeOrAbsent(run, racecalc::openRacesVariationJob("1"));
}

TEST_F(EntryKill, ABirdEnteredTakesThePositionsAndTheMembersListsAlong)
{
    enterBirds();
    racecalc::BirdLine fast = line("09", "45");
    fast.ringNo = "105";
    const racecalc::BirdCheck checked =
        racecalc::checkBird(db(), fast, m_race, {"Jan Smit", "Falcons", "A"}, m_clock);
    ASSERT_TRUE(checked.bird) << checked.message;

    auto run = killed([&] { racecalc::recordBird(db(), *checked.bird, fast, m_race, true); }, 3105);
    run.tables = [&] { return testsupport::rowsOfTables(db(), {kimberley, "BirdList", "BirdRegister"}); };
    testsupport::expectWholeOrAbsent(run, racecalc::birdEntryJob(kimberley, fast));
}

TEST_F(EntryKill, ASelectionCompleteTakesThePoolsAndTheMembersListsAlong)
{
    addPools();
    enterBirds();
    const racecalc::SelectionCheck checked = check({"1NP5R", "2PP10"}, line());
    ASSERT_TRUE(checked.prepared) << checked.message;
    const racecalc::Selection selection{line(), "2000", {"1NP5R", "2PP10"}};

    auto run = killed([&] { racecalc::completeSelection(db(), *checked.prepared, selection, m_race, true); }, 3108);
    run.tables = [&] {
        return testsupport::rowsOfTables(db(), {kimberley, "ClubNormalPools1", "DivProgPools1", "BirdList"});
    };
    testsupport::expectWholeOrAbsent(run, racecalc::selectionJob(kimberley, selection.line));
}

TEST_F(EntryKill, ADeletedBirdTakesItsPoolEntriesAndThePositionsAlong)
{
    addPools();
    enterBirds();
    racecalc::BirdLine second = line("10", "31");
    second.ringNo = "101";
    nominate({"1NP5R", "2PP10"}, second);
    const racecalc::RaceRowKey key{"1", "ZA", "2026", "101"};

    auto run = killed(
        [&] {
            if (!racecalc::deleteBird(db(), kimberley, m_level, key, false))
                throw std::runtime_error("no such bird");
        },
        3106);
    run.tables = [&] { return testsupport::rowsOfTables(db(), {kimberley, "ClubNormalPools1", "DivProgPools1"}); };
    testsupport::expectWholeOrAbsent(run, racecalc::birdDeletionJob(kimberley, key));
}

TEST_F(EntryKill, ADeletedNominationGoesFromTheBirdsAndTheRaceTogether)
{
    addNomination("BIG", "Club");
    for (const char* ringNo : {"1", "2", "3"})
        addRow(kimberley, {{"MemNo", "1"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", ringNo},
                           {"ClubNom", "ACE#1BIG#1"}});

    auto run = killed(
        [&] {
            if (racecalc::deleteEntryNomination(db(), kimberley, "BIG").birdsCleaned != 3)
                throw std::runtime_error("the birds kept the nomination");
        },
        3107);
    run.tables = [&] { return testsupport::rowsOfTables(db(), {kimberley, "Nominations"}); };
    testsupport::expectWholeOrAbsent(run, racecalc::nominationDeletionJob(kimberley, "BIG"));
}

TEST_F(EntryKill, APickedRaceIsMarkedOpenAndTidiedTogether)
{
    for (const char* ringNo : {"1", "2", ""})   // the last has no ring: tidying deletes it
        addRow(kimberley, {{"MemNo", "1"}, {"Letters", "ZA"}, {"Year", "2026"}, {"RingNo", ringNo}});

    auto run = killed([&] { racecalc::selectRace(db(), m_level, {kimberley, "Normal Program Races"}); }, 3102);
    run.tables = [&] { return testsupport::rowsOfTables(db(), {kimberley, "RaceMap1"}); };
    testsupport::expectWholeOrAbsent(run, racecalc::raceSelectionJob(kimberley));
}

}
