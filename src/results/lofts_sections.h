// The sections after the board: "LOFTS THAT DID NOT MAKE THE BOARD", each member's
// fastest bird that lies beyond the places (by its position in the whole race),
// fastest first; and at a club "LOFTS THAT FAILED TO RING OUT". Both take no
// notice of a scheme.
#pragma once
#include "race/level.h"
#include "store/append_rows.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace store {
class Table;
}

namespace results {

class SortBuffer;

// The heading and one lofts row per listed member, walking `MembersList1` by
// member number. A member is listed when his fastest race-file row ("Mem" +
// race) has a race position above `places`, is not excluded, not failed and has
// a velocity, and none of his birds printed on the board (`onBoard`). The sort
// buffer is emptied first.
std::vector<store::FieldValues> loftsNotOnBoard(const std::string& database, const std::string& raceName,
                                                race::Level level, std::int64_t places,
                                                const std::set<std::string>& onBoard, SortBuffer& buffer);

// The heading and a row per failed-to-ring-out row of the race file, fastest
// first; nothing at all when there is none.
std::vector<store::FieldValues> loftsFailedToRingOut(const std::string& database, const std::string& raceName);

}
