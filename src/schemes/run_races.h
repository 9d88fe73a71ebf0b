// The races of a run with the `RaceType`s they are run under: one race file may
// stand under two types in the programme, and a pass that counts by type asks
// whether any of them counts.
#pragma once
#include "points_engine.h"

#include <string>
#include <vector>

namespace schemes {

struct RunRace {
    std::string name;
    std::vector<std::string> types;   // the programme's rows of the race waiting to be counted
};

// The run's races in its order, each with its types. Engine errors propagate.
std::vector<RunRace> runRaces(const EngineRun& run);

// True when one of the race's types is neither special nor additional.
bool isNormalRace(const RunRace& race);

}
