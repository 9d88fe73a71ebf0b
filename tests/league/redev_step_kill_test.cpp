// The league step killed at any moment: the performances, the ringless rows it
// deletes from the race files, the flags and the four sum tables are all as
// before the step or all as after it, so the sums never stand beside
// performances they were not built from.
#include "league_fixture.h"

#include "killed_job.h"
#include "league/redev_step.h"
#include "table_rows.h"

namespace {

class RedevStepKillTest : public LeagueTest {};

TEST_F(RedevStepKillTest, AKilledStepIsWholeOrAbsent)
{
    // Distances over every band and the overlaps, so all six tables take rows.
    const double distances[] = {150, 350, 450, 550, 700, 250, 380, 590};
    for (int race = 0; race < 3; ++race) {
        std::vector<Bird> birds;
        for (int n = 0; n < 12; ++n)
            birds.push_back({std::to_string(n), 1500.0 - 10 * n, distances[(n + race) % 8], 40});
        birds.push_back({"", 900, 300, 40});   // no ring: deleted from the race file
        addRace("Race " + std::to_string(race), "Y", birds);
    }
    addPerformance("RedevShort", "40", "Last Season", 12);
    addPerformance("RedevMiddle", "40", "Last Season", 12, "S", 350);
    runStep("");   // the sums of what was there

    testsupport::KilledJob run;
    run.level = m_level;
    run.folder = folder();
    run.job = [&] { league::RedevStep(folder()).run(league::settledRacesMode); };
    run.tables = [&] { return testsupport::folderRows(folder()); };
    run.seed = 4101;
    testsupport::expectWholeOrAbsent(run, league::redevStepJob);
}

}
