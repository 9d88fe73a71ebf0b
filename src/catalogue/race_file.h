// The layout of a race file: one table per race, named after the race, shared by
// every window that creates one. The four secondary index names join a prefix
// and the race name with nothing between them.
#pragma once
#include "race/level.h"
#include "store/table_def.h"

#include <string>

namespace catalogue {

struct RaceIndexNames {
    std::string velocity;   // "Vel" + race: Velocity, fastest first
    std::string member;     // "Mem" + race: MemNo;Velocity, both descending
    std::string special;    // "Spes" + race: SpesPosition
    std::string club;       // "Club" + race: the club (federation at a combine) order
};

RaceIndexNames raceIndexNames(const std::string& raceName);

// The four orders of a race file as its file names them, found by the fields
// they order on: a file saved under another name keeps the index names of the
// race it was made for. An index named after `raceName` is taken first when it
// orders on the right fields. A name is empty when the file has no such order.
RaceIndexNames raceIndexesOf(const store::TableDef& def, const std::string& raceName);

// The 67 fields and five indexes of a race file created at the level; a
// combine's club order runs by federation. The definition's name is the race name.
// The 67th, `SecFrac` (text 2), holds the bird's "Sec Frac"; files made before it
// have the first 66 only (see race/sec_frac.h for reading either).
store::TableDef raceFileDef(const std::string& raceName, race::Level level);

}
