// A race's nominations as the `Nominations` table holds them (key
// "RaceName;NomName"), read for the nomination strings and the length check, and
// copied into the work table `NominationTemp` when a race is picked for entry or
// capture. Shared by the pre-race capture and the race entry.
#pragma once
#include "nomination_string.h"

#include <string>
#include <vector>

namespace store {
class Table;
}

namespace race {

inline constexpr const char* kNominationsTable = "Nominations";
inline constexpr const char* kNominationTempTable = "NominationTemp";

// The race's rows in key order (`NomName` order within the race). `database` is an
// alias or a folder; or read through an open `Nominations`, left in primary order.
std::vector<RaceNomination> raceNominations(const std::string& database, const std::string& raceName);
std::vector<RaceNomination> raceNominations(store::Table& nominations, const std::string& raceName);

// `NominationTemp` emptied and given one row per nomination of the race (its
// `NomName`, `RaceName`, `NomsType`, `NomsLevel`; the money fields stay empty), in
// one unit. Returns the race's `NomName`s in key order, as the offer list shows them.
std::vector<std::string> copyRaceNominations(const std::string& database, const std::string& raceName);

}
