// Bird limits during a points run. A bird beyond its member's limit, or beyond its
// club's limit in a race, carries `ExcludedPosition` (9999999) in `SpesPosition`
// and `MarLimit` "N" until the run's closing reset; the points passes in between
// pass it over. A failed-to-ring-out row is never counted nor excluded.
#pragma once
#include "points_engine.h"
#include "race/level.h"

#include <cstdint>
#include <string>
#include <vector>

namespace schemes {

inline constexpr const char* clubLimitsTable = "SchemeClubLimitList";   // key RaceName;Clubname

// Member limits (when in force), then club limits, race by race.
void birdLimitPass(EngineRun& run);

// Within each member's rows, fastest first, the birds after the first `limit` are
// excluded; the others are then numbered 1, 2, 3 .. without gaps. A limit of 0
// excludes every bird.
void applyMemberLimit(const std::string& database, const std::string& raceName, std::int64_t limit);

// The race's `SchemeClubLimitList` rows: each club keeps its `Limit` fastest birds
// that count (`MarLimit` "Y"); its later birds are excluded. A bird the member limit
// already excluded stays excluded and takes no place in the club's count. At a
// combine the rows name federations and are matched against `FedName`. The other
// rows' positions are left as they are. A negative limit is not applied: the
// returned notes name it. One unit per race.
std::vector<std::string> applyClubLimits(const std::string& database, const std::string& raceName,
                                         race::Level level);

}
