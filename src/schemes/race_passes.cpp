/*
 * Runs the race library's passes over the races of an engine run, one race after the other, before
 * the schemes use them. The level and the database come from the run's parameters, and the two
 * passes that call `held` do so for each race they handle. Only repairLabelOrgNames touches rows
 * directly; the rest hand the work on.
 */
#include "race_passes.h"

#include "race/level_passes.h"
#include "race/positions.h"
#include "store/column_walk.h"
#include "store/table.h"

namespace schemes {

void levelTotalsPass(EngineRun& run)
{
    const auto& p = run.params;
    for (const std::string& race : run.races) {
        // The sums are complete before the race is held, and the same totals then go to both the
        // race file and the programme.
        const race::Totals totals = race::sumUnitTotals(p.database, race, p.level);
        run.held.hold(p.database, race);
        race::writeLevelTotals(p.database, race, p.level, totals);
        race::writeProgrammeTotals(p.database, race, totals);
    }
}

void coefficientPass(EngineRun& run)
{
    const auto& p = run.params;
    for (const std::string& race : run.races) {
        race::levelCoefficientPass(p.database, race, p.level, race::RowsWithoutMember::Keep);
        run.held.hold(p.database, race);
    }
}

int repairLabelOrgNames(const std::string& database, const std::string& raceName, race::Level level)
{
    const char* source = level == race::Level::Combine ? "FedName" : "ClubName";
    store::Table raceFile(database, raceName);
    raceFile.open();
    // The values are positions in the walk's field list, so Source reads whichever column `source`
    // named.
    enum Field : std::size_t { OrgName, Source };
    store::ColumnWalk walk(database, raceName, "", {"OrgName", source});
    int repaired = 0;
    store::Transaction unit(raceFile);
    for (walk.first(); !walk.eof(); walk.next()) {
        // rfind with start 0 tests the beginning only: "Label7" matches, "My Label" does not.
        if (walk.asString(OrgName).rfind("Label", 0) != 0)
            continue;
        walk.write({{OrgName, walk.asString(Source)}});
        ++repaired;
    }
    unit.commit();
    return repaired;
}

void renumberingPass(EngineRun& run)
{
    const auto& p = run.params;
    for (const std::string& race : run.races) {
        // The repair comes first, so the renumbering already meets the corrected names.
        repairLabelOrgNames(p.database, race, p.level);
        race::renumberPositions(p.database, race, race::Numbering::SpesPosition);
    }
}

void positionResetPass(EngineRun& run)
{
    for (const std::string& race : run.races)
        race::renumberPositions(run.params.database, race, race::Numbering::SpesPosition);
}

}
