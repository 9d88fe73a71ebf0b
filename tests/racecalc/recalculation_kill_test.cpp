// The recalculations that write more than one table file, killed at any moment:
// a clock detail put right moves every bird of the race and the race's date
// together, and a member's variation put right reaches every open race or none.
#include "race_entry_fixture.h"

#include "killed_job.h"
#include "racecalc/calc_tables.h"
#include "racecalc/recalculation.h"
#include "store/bound_table.h"
#include "store/table.h"

#include <stdexcept>

namespace racetest {

namespace {

class RecalculationKill : public ClockedRaceTest {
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

    testsupport::TableRows everyRow(const std::vector<std::string>& tables) const
    {
        testsupport::TableRows all;
        for (const auto& table : tables)
            for (auto& row : rows(table))
                all.push_back(std::move(row));
        return all;
    }
};

}

TEST_F(RecalculationKill, ANewClockDetailMovesTheBirdsAndTheRaceDateTogether)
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

    testsupport::KilledJob run;
    run.level = m_level;
    run.folder = folder();
    run.job = [&] {
        layClockDetails(details);
        const auto out = racecalc::recalculateWithNewDetail(db(), {kimberley, "Normal Program Races"}, m_level,
                                                            station, m_clock.key(kimberley), edits, m_race.settings);
        if (!out.ok() || !out.rewritten)
            throw std::runtime_error("the detail was not rewritten");
    };
    run.tables = [&] { return everyRow({kimberley, "RaceMap1"}); };
    run.writeKills = 12;
    run.seed = 3110;
    testsupport::expectWholeOrAbsent(run, racecalc::newDetailJob(kimberley));
}

TEST_F(RecalculationKill, AVariationPutRightReachesEveryOpenRaceOrNone)
{
    enterBirds();
    {
        store::Table programme(db(), "RaceMap1");
        programme.open();
        programme.findKey({kimberley});
        programme.edit();
        programme.setString("Flown", "N");
        programme.post();
    }
    // Member 1's birds were clocked in two more races opened today.
    std::vector<testsupport::FieldValues> member1;
    for (auto& row : fieldRows(kimberley))
        if (row.front().second == store::Value(std::string("1")))
            member1.push_back(std::move(row));
    for (const char* race : {"Beaufort", "Vryburg"})
        addRace(race, "N", member1);
    const auto details = fieldRows(racecalc::clockDetailsTable);

    testsupport::KilledJob run;
    run.level = m_level;
    run.folder = folder();
    run.job = [&] {
        layClockDetails(details);
        const auto out = racecalc::changeVariationInOpenRaces(db(), {"1", "-20", "-44"}, m_race.settings);
        if (!out.ok() || out.rowsWritten != 9)
            throw std::runtime_error("the variation was not put right");
    };
    run.tables = [&] { return everyRow({kimberley, "Beaufort", "Vryburg"}); };
    run.writeKills = 12;
    run.seed = 3111;
    testsupport::expectWholeOrAbsent(run, racecalc::openRacesVariationJob("1"));
}

}
