#include "redev_step.h"

#include "race_pass.h"
#include "season_sums.h"

namespace league {

namespace {

constexpr const char* flownOpen = "N";
constexpr const char* flownSettled = "Y";

}

RedevStep::RedevStep(std::string database, RaceFileList raceFiles)
    : m_database(std::move(database)), m_raceFiles(std::move(raceFiles))
{
}

void RedevStep::run(const std::string& mode) const
{
    const char* flown = mode == openRacesMode ? flownOpen : mode == settledRacesMode ? flownSettled : nullptr;
    if (flown) {
        RacePass pass(m_database);
        for (const std::string& race : m_raceFiles(m_database, flown))
            pass.takeRace(race);
    }
    rebuildSeasonSums(m_database);
}

}
