// The race programme's row of a race as the results find it: by `RaceName` alone,
// the first row of that name.
#pragma once
#include "race/flown.h"

#include <string>

namespace results {

// Sets the race's `Flown`; false, nothing written, when the race is not there.
bool setProgrammeFlown(const std::string& database, const std::string& raceName, race::Flown flown);

// Sets the race's `RaceDate` (a day count); false when the race is not there.
bool setProgrammeDate(const std::string& database, const std::string& raceName, double date);

}
