// The row of a member who sent birds to a race but clocked none. It carries the
// ring "NoRing"/"No"/"NoRing" by which every report knows it and the velocity
// 1000000 that other organisations' files carry, but takes no place: positions
// skip it (positions.h), and with no clock values it has no flying time, so
// recalculations pass over it.
#pragma once
#include "level.h"
#include "race_rows.h"

#include <string>

namespace store {
class Table;
}

namespace race {

inline constexpr const char* kNoRing = "NoRing";
inline constexpr const char* kNoRingYear = "No";
inline constexpr double kFailedToRingOutVelocity = 1000000;

struct FailedMember {
    std::string memNo;
    std::string memberName;
};

// The row's fields at `level`: the member, the ring, the velocity, and the level's
// names and counts (`names.memberOrganisation` is the member's own club, or
// federation at a combine). Every other field stays empty.
RowValues failedToRingOutRow(Level level, const FailedMember& member, const LevelValues& names);

// A `Letters` value of a failed-to-ring-out row.
bool isFailedToRingOut(const std::string& letters);

// Appends the member's row to the race file unless the member already has a row
// there (a clocked bird or an earlier failed row). True when appended. Nothing is
// renumbered. Engine errors propagate.
bool addFailedToRingOut(const std::string& database, const std::string& raceName, Level level,
                        const FailedMember& member, const LevelValues& names);
// The same through a race file the caller holds open (a batch adding the members
// of one race), which is left in member order ("Mem" + race).
bool addFailedToRingOut(store::Table& raceFile, Level level, const FailedMember& member, const LevelValues& names);

}
