// One member's distances written over another's, station by station: what a
// member who moved into a fellow member's loft, or shares one, is given.
#pragma once
#include <string>

namespace registers {

inline constexpr const char* distancesCopiedText = "Distances Copied";
inline constexpr const char* nothingCopiedText =
    "No Distances Copied: the two Members/Flyers have no Race Station distance in common";
inline constexpr const char* copyFromMissingText = "First select the Member to copy FROM!";

// For every station of `DistPoint` for which both members have a `DistanceRecord`
// row, the to-member's `Distance` := the from-member's (an empty one included).
// A station the from-member has no row for leaves the to-member's row as it was;
// no row is added. One unit; returns the rows written.
int copyDistances(const std::string& database, const std::string& fromMemNo, const std::string& toMemNo);

}
