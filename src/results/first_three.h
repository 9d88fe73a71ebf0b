// "First 3 Places in All Races": the three fastest birds of every race with
// settled results, gathered into `RaceTemp3` for the report, race by race.
#pragma once
#include "race/level.h"

#include <cstdint>
#include <string>

namespace results {

// Empties `RaceTemp3` of `database` and adds the first three birds of each
// settled race in its velocity order, with the race's name and date and the
// level's position, members and birds. A failed-to-ring-out row and a row with
// velocity 0 (a bird that did not arrive) take no place on the list, so a race of
// fewer birds than three gives what it has. Returns the rows added.
std::int64_t collectFirstThree(const std::string& database, race::Level level);

}
