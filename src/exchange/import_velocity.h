// A merged row's velocity worked out again from the row's own release, clock,
// dark-hours and distance fields, when an import changed one of them. Rows from
// another organisation never carried the Sec Frac, so it takes no part.
#pragma once
#include "import_settings.h"

namespace store {
class Table;
}

namespace exchange {

// The current row of the open race file gets its velocity (four decimals) and is
// posted; false, the row untouched, when it has no flying time to divide by.
bool recomputeVelocity(store::Table& raceFile, const ImportSettings& settings);

}
