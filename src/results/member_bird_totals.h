// "Effect Changes Made": the units' totals as `ClubTemp` holds them (checked and
// corrected by the user) written into the race file, summed into the level's
// totals, stored in the race file and the race programme, then the level and club
// co-efficients, and the race settled again, at a club through the league step.
// Pressing it again with the same `ClubTemp` writes nothing new.
#pragma once
#include "race/level.h"
#include "race/level_passes.h"

#include <string>

namespace results {

// The job as the user is told of it should a kill leave it to be put back.
std::string memberBirdTotalsJob(const std::string& raceName);

// The level's totals written. The whole press is one job unit over every table it
// writes, the league's included: an engine error propagates with nothing written.
race::Totals applyMemberBirdTotals(const std::string& database, const std::string& raceName, race::Level level);

}
