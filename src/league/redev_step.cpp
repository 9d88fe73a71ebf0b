#include "redev_step.h"

#include "race_pass.h"
#include "season_sums.h"

#include "race/settled_races.h"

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
    if (const auto flown = racesOfMode(mode)) {
        RacePass pass(m_database);
        for (const std::string& race : race::raceFilesFlown(m_database, *flown))
            pass.takeRace(race);
    }
    rebuildSeasonSums(m_database);
}

}
