// The UPR award pass: each member's entry in a counted race is rated by where
// its birds finished as a percentage of the race's birds (only a top-fifth place
// has a value), at the organisation's own level. Bird rows carry the member's
// running sum W, loft rows W / Q. A member's whole entry is classed by the age of
// its first valid bird; then the four "All" tables are rebuilt.
#pragma once
#include "points_engine.h"

#include <string>
#include <vector>

namespace schemes {

inline constexpr const char* uprAwardsScheme = "UPR Awards";

// Empties the per-race UPR tables first (so rows of races whose results changed
// do not stay), writes each race's rows table by table (one unit per table and
// race), and rebuilds the "All" tables. A member whose first valid bird has no
// age (a year later than `currentYear`, or no year) is not rated. Engine errors
// propagate; what was written before stays.
void uprAwards(const std::string& database, const std::vector<std::string>& races, race::Level level,
               int currentYear);

// The engine's step: runs uprAwards when "UPR Awards" is flagged.
void uprAwardPass(EngineRun& run);

}
