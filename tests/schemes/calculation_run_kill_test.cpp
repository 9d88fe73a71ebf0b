// A calculation run killed at any moment: the races' opening, every table the
// engine writes (race files, points, lists, award tables, the league) and the
// settling with the marks' clearing are all as before the run or all as after
// it. A run left half done would keep its races open ("N"), where the member
// cascade, which reaches settled races only, passes them over.
#include "schemes_fixture.h"

#include "killed_job.h"
#include "table_rows.h"

#include <functional>

namespace {

class CalculationRunKillTest : public SchemesTest {
protected:
    void addSeason() const
    {
        for (int race = 0; race < 3; ++race) {
            std::vector<Bird> birds;
            for (int n = 0; n < 8; ++n)
                birds.emplace_back(std::to_string(n % 4), "R" + std::to_string(n), 1500.0 - 10 * n, "Kestrels",
                                   race == 1 ? 450.0 : 250.0);
            addRace("Race " + std::to_string(race), race == 2 ? "N" : "Y", birds);
        }
        addScheme("Club Champion", {{"Calc", ""},
                                    {"Award", "Points"},
                                    {"Race", "All"},
                                    {"Member", "All"},
                                    {"Bird", "All"},
                                    {"PointBasis", "FirstN"},
                                    {"Places", 5}});
        addScheme("Juniors", {{"Member", "SelectS"}, {"Calc", ""}});
        addRow("SchemeMembers", {{"SchemeName", "Juniors"}, {"MemNo", "1"}});
        addScheme("CRPU Awards", {{"Calc", ""}});
        addMemberLimitRow(2, 1000);
        // Results of an earlier run, which a recalculation clears.
        addRow(schemes::pointsTable, {{"MemNo", "3"}, {"RaceName", "Race 0"}, {"SchemeName", "Club Champion"}});
        addRow("MembersRaceList1", {{"SchemeName", "Juniors"}, {"RaceName", "Gone"}, {"MemNo", "1"}});
    }
    // The run killed at every moment the helper picks, the league's own step in it.
    void expectRunWholeOrAbsent(const std::string& job,
                                const std::function<void(const schemes::SchemeCalculationRun&)>& calculate,
                                unsigned seed) const
    {
        addSeason();
        schemes::EngineParams settings = params();
        settings.redev = nullptr;   // the league's own step, whose tables join the run
        const schemes::SchemeCalculationRun calculation(settings);
        testsupport::KilledJob run;
        run.level = m_level;
        run.folder = folder();
        run.job = [&] { calculate(calculation); };
        run.tables = [&] { return testsupport::folderRows(folder()); };
        run.seed = seed;
        testsupport::expectWholeOrAbsent(run, job);
    }
};

TEST_F(CalculationRunKillTest, ANewSchemeRunIsWholeOrAbsent)
{
    expectRunWholeOrAbsent(schemes::calculationJob, [](const auto& run) { run.newScheme("Club Champion"); }, 6111);
}

// The clearing and the run are one job: killed, the old results stand or the new.
TEST_F(CalculationRunKillTest, RecalculatingAllIsWholeOrAbsent)
{
    expectRunWholeOrAbsent(schemes::allSchemesJob, [](const auto& run) { run.recalculateAll(); }, 6112);
}

TEST_F(CalculationRunKillTest, RecalculatingOneSchemeIsWholeOrAbsent)
{
    expectRunWholeOrAbsent(schemes::selectedSchemeJob, [](const auto& run) { run.recalculateSelected("Juniors"); },
                           6113);
}

}
