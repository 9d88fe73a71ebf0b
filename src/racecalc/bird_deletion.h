// "Delete Selected Bird": the bird's race-file row goes at once, without a
// question; its pool entries are taken off the race's pools (pool_totals.h; not
// in a basketed race, whose pools basketing counted), and the race's positions
// are renumbered (`Position` only, the other position fields as they were). All
// of it is one job unit: after an error or a kill the bird is gone with its pool
// entries and the race renumbered, or nothing changed.
#pragma once
#include "bird_loading.h"

#include "race/level.h"

#include <string>

namespace racecalc {

// The deletion's name, should a kill leave it to be put back.
std::string birdDeletionJob(const std::string& raceName, const RaceRowKey& key);

// False when the race has no row of that key: nothing is done. Engine errors propagate.
bool deleteBird(const std::string& database, const std::string& raceName, race::Level level, const RaceRowKey& key,
                bool basketed);

}
