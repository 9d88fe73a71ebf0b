// What a race offers its birds in "Calculate Races": its nominations, copied into
// `NominationTemp` for the grid of existing nominations, and the season's pools of
// the organisation's level and above. The offer list holds the nomination names in
// key order, then the pool offers (race/pool_offers.h).
#pragma once
#include "race/level.h"
#include "race/pool_offers.h"

#include <string>
#include <vector>

namespace racecalc {

// Empties `NominationTemp`: no race's nominations are shown.
void clearNominationCopy(const std::string& database);

// `NominationTemp` given the race's `Nominations` rows (race::copyRaceNominations)
// and the offer list returned: those names, then the pool offers that pass `rule`
// at `level`. Engine errors propagate.
std::vector<std::string> offerNominations(const std::string& database, const std::string& raceName,
                                          race::Level level, race::OfferRule rule);

}
