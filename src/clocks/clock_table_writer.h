// Birds into the clock table `ElectronicClocks3`. A bird the table already holds for
// the member (whatever its race) is passed over: the first record of a bird wins.
// One call is one unit of work: every row of it is written, or none.
#pragma once
#include "clock_record.h"

#include <vector>

namespace store {
class Table;
}

namespace clocks {

inline constexpr const char* clockTable = "ElectronicClocks3";
// The clock rows by member, race and clock time: the import's walk, a member's rows.
inline constexpr const char* clockWalkIndex = "Vell3";

struct WriteTally {
    int written = 0;
    int alreadyHeld = 0;
};

// `clocks` is open on the clock table in its primary order. Appends, in order, each
// record whose member and ring it does not hold yet. Throws store::EngineError
// when the table refuses a row; the table is then as it was before the call.
WriteTally writeClockRecords(store::Table& clocks, const std::vector<ClockRecord>& records);

}
