// A bird's velocity worked out again from its stored row, as every recalculation
// does: the row's own clock, release, dark-hours, distance, clock variation and
// Sec Frac, never what an entry field shows. Only the allowance and the unit
// come from the organisation's settings.
#pragma once
#include "velocity.h"

#include <optional>
#include <string>

namespace store {
class Table;
}

namespace race {

// The inputs of the velocity rule from the current row of an open race file; a
// distance or clock variation given here stands in for the row's own. A file
// without `NightTimeN` gives its `NightTime`.
struct RowOverrides {
    std::optional<double> distance;
    std::optional<long long> variation;
};
VelocityInputs rowVelocityInputs(const store::Table& raceFile, double allowance, const std::string& unit,
                                 const RowOverrides& overrides = {});

// A row never clocked, a member that failed to ring out or a bird written before
// the race, has no flying time: recalculations leave it as it is.
bool neverClocked(const store::Table& raceFile);

// A velocity worked out again into the row being edited, with "00" for a Sec Frac
// never stored.
void putVelocity(store::Table& raceFile, double velocity);

}
