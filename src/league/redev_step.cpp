#include "redev_step.h"

#include "league_tables.h"
#include "race_pass.h"
#include "season_sums.h"

#include "race/settled_races.h"
#include "store/job_unit.h"
#include "store/table.h"

#include <optional>

namespace league {

namespace {

std::optional<race::Flown> racesOfMode(const std::string& mode)
{
    if (mode == openRacesMode)
        return race::Flown::Open;
    if (mode == settledRacesMode)
        return race::Flown::Settled;
    return std::nullopt;
}

}

RedevStep::RedevStep(std::string database) : m_database(std::move(database)) {}

void RedevStep::run(const std::string& mode) const
{
    // The All Distances sums hold a row for every bird of the league and are
    // written afresh at every call: the file written most, whose rows then need
    // no recording. Within a caller's unit (the points engine's run) that unit has
    // its own commit point, and the step's files simply join it.
    store::Table allSums(m_database, allSumTable);
    allSums.open();
    const bool outermost = store::JobUnit::open() == nullptr;
    store::JobUnit job(m_database, redevStepJob);
    if (outermost)
        job.joinLast(allSums);
    if (const auto flown = racesOfMode(mode)) {
        RacePass pass(m_database);
        for (const std::string& race : race::raceFilesFlown(m_database, *flown))
            pass.takeRace(race);
    }
    rebuildSeasonSums(m_database);
    job.commit();
}

}
