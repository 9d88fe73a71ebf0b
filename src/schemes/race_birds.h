// A race file's birds as the points schemes walk them: read once per scheme and
// race in the walk's order, each with its bookmark so that the few writes back
// (an empty `NightTimeN` set, say) find their row. A row without a `MemNo` is
// deleted from the race file as the walk meets it; failed-to-ring-out rows and
// birds without a velocity are read but take no part.
#pragma once
#include "race/level.h"
#include "store/table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace schemes {

struct RaceBird {
    store::Bookmark mark;
    std::string memNo, memberName, letters, year, ringNo, orgName, birdSex, birdColour;
    std::string levelNom;     // the open level's `NominationString`
    std::string groupValue;   // the value of the scheme's group field, when it has one
    double velocity = 0;
    double distance = 0;
    std::int64_t position = 0;   // `SpesPosition`; `ExcludedPosition` beyond a limit or when empty

    // Neither a failed-to-ring-out row nor a bird without a velocity.
    bool takesPart() const;
};

enum class WalkOrder {
    Member,     // "Mem": by `MemNo`, each member's fastest bird first
    Velocity,   // "Vel": fastest first
};

struct RaceBirdRead {
    race::Level level = race::Level::Club;
    std::string groupField;   // empty: no group value read
};

// The race file's rows in `order`, rows without a `MemNo` deleted on the way
// (inside the caller's unit, when it holds one). Engine errors propagate.
std::vector<RaceBird> readRaceBirds(store::Table& raceFile, const std::string& raceName, WalkOrder order,
                                    const RaceBirdRead& read);

// `LevelPigeons` of the race file's first row in key order: the race's birds at
// the open level; 0 for an empty race file.
std::int64_t racePigeons(const std::string& database, const std::string& raceName, race::Level level);

// A member's birds that take part, one after the other in the walk: indexes into
// the race's birds. A row passed over does not part a member's birds.
using MemberRun = std::vector<std::size_t>;
std::vector<MemberRun> memberRuns(const std::vector<RaceBird>& birds);

}
