// The layout of a race file: one table per race, named after the race, shared by
// every window that creates one. The four secondary index names join a prefix
// and the race name with nothing between them.
#pragma once
#include "table_def.h"

#include <string>

namespace store {

struct RaceIndexNames {
    std::string velocity;   // "Vel" + race: Velocity, fastest first
    std::string member;     // "Mem" + race: MemNo;Velocity, both descending
    std::string special;    // "Spes" + race: SpesPosition
    std::string club;       // "Club" + race: the club (federation at "Comb") order
};

RaceIndexNames raceIndexNames(const std::string& raceName);

// The 66 fields and five indexes of a race file created at `level` ("Club",
// "Divv", "Fedd" or "Comb"); at "Comb" the club order runs by federation.
// The definition's name is the race name.
TableDef raceFileDef(const std::string& raceName, const std::string& level);

}
