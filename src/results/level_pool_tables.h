// The per-race pool tables of the organisation's own level, whose payouts the
// print options take: "ClubNormalPools1" and "ClubProgPools1" at a club, and so on.
#pragma once
#include "race/level.h"

#include <string>

namespace results {

struct LevelPoolTables {
    std::string normal;
    std::string progressive;
};

LevelPoolTables levelPoolTables(race::Level level);

}
