// The race file tidied as a race is picked in "Calculate Races": rows without a
// full ring go, the clock details of the birds clocked in it come back into
// `ClockDetailRace`, and the level's member and bird counts reach every row.
// Counts are written only where a row holds others, and every change to the race
// file is one unit: a race has all of them or none.
#pragma once
#include "race/level.h"

#include <cstdint>
#include <string>

namespace racecalc {

// The race's competing members and birds (`RaceMap1`.`Members`, `Pigeons`).
struct RaceCounts {
    std::int64_t members = 0;
    std::int64_t pigeons = 0;
};

struct RaceFileUpkeep {
    std::int64_t blankRowsDeleted = 0;
    std::int64_t clockDetailsAdded = 0;
    std::int64_t countsWritten = 0;   // rows whose level counts changed
};

// Picking a race whose race file exists, in one pass over it: every row with an
// empty `RingNo`, `Letters` or `Year` is deleted; every clock detail under which a
// bird was clocked (a row with a velocity, failed-to-ring-out rows passed over:
// they carry no clock values) gets its `ClockDetailRace` row when it has none,
// with `Used` "Y" and the race's counts; and the level's `<Level>Members` and
// `<Level>Pigeons` take the race's counts. Engine errors propagate; the race file
// is then as it was. A race file only read (store::Table::onlyRead) is left as
// stored: only its clock details come back.
RaceFileUpkeep tidyRaceFile(const std::string& database, const std::string& raceName, race::Level level,
                            const RaceCounts& counts);

// `<Level>Members` and `<Level>Pigeons` of every row := the counts, written where
// they differ, as one unit. Returns the rows written: none for a race file only read.
std::int64_t writeLevelCounts(const std::string& database, const std::string& raceName, race::Level level,
                              const RaceCounts& counts);

}
