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

// The level's totals written. Each step is one unit on its table; an engine
// error propagates, what was written before stays, and the race may be left
// open ("N") until the next press.
race::Totals applyMemberBirdTotals(const std::string& database, const std::string& raceName, race::Level level);

}
