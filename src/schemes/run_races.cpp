/*
 * Pairs each race of a run with the types found for it in the programme, so that passes can tell
 * normal races from the rest. The programme is read once into a map, then the run's own list sets
 * the order of the result.
 */
#include "run_races.h"

#include "race/race_types.h"
#include "race/settled_races.h"
#include "store/table.h"

#include <algorithm>
#include <map>

namespace schemes {

std::vector<RunRace> runRaces(const EngineRun& run)
{
    std::map<std::string, std::vector<std::string>> types;
    store::Table programme(run.params.database, race::raceProgrammeTable);
    programme.setFilter("Flown", std::string(race::flownText(race::Flown::Open)));
    programme.open();
    for (programme.first(); !programme.eof(); programme.next())
        types[programme.asString("RaceName")].push_back(programme.asString("RaceType"));
    std::vector<RunRace> races;
    for (const std::string& name : run.races)
        races.push_back({name, types[name]});
    return races;
}

bool isNormalRace(const RunRace& race)
{
    return std::any_of(race.types.begin(), race.types.end(), [](const std::string& t) {
        return t != race::specialRaceType && t != race::additionalRaceType;
    });
}

}
