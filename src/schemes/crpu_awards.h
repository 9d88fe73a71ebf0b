// The CRPU award pass: every counted race's club results become bird rows (one
// per awarded bird, club, race and class) and loft rows (a member's first three
// awarded birds per loft table and class), then the five "All" tables are rebuilt.
// Club fields at every level: each club's race inside a level's race file is
// awarded on its own, by its own `ClubMembers`.
#pragma once
#include "points_engine.h"

#include <string>
#include <vector>

namespace schemes {

inline constexpr const char* crpuAwardsScheme = "CRPU Awards";

// Empties the per-race tables first (every run counts every race with results,
// so nothing of an earlier run may stay), writes each race's rows table by table
// (one unit per table and race), and rebuilds the "All" tables. Positions and
// counts are those the race files hold now. Engine errors propagate; what was
// written before stays.
void crpuAwards(const std::string& database, const std::vector<std::string>& races, int currentYear);

// The engine's step: runs crpuAwards when "CRPU Awards" is flagged.
void crpuAwardPass(EngineRun& run);

}
