// The level and club co-efficient passes over a race file written straight
// against SQLite, for the baselines of every job that runs them (the results'
// preparation and "Effect Changes Made", the points engine): one walk in velocity
// order reading only the columns the pass needs, the changed rows written after
// it, one transaction per pass unless the file is in a job's unit (raw_unit.h).
#pragma once
#include "race/level.h"

#include <cstdint>

namespace bench {

class RawFile;

struct RawPassCount {
    std::int64_t numbered = 0;
    std::int64_t written = 0;
    std::int64_t deleted = 0;
};

// Positions, `SpesPosition`, the level co-efficient, the distance categories and
// `MarLimit` "Y"; a row with no member that does not meet the rule goes when
// `deleteRowsWithoutMember`.
RawPassCount rawLevelPass(RawFile& raceFile, race::Level level, bool deleteRowsWithoutMember);
// `ClubEfficient` by each row's place within its club, with the categories.
RawPassCount rawClubPass(RawFile& raceFile, race::Level level);

}
