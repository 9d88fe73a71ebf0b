// `MembersRaceList1`: for each "SelectS" scheme and counted race, the birds of
// the scheme's listed members (`SchemeMembers`) numbered 1, 2, 3 .. in velocity
// order among themselves. A failed-to-ring-out row and a bird without a velocity
// are never listed. Each bird's row is found by its key and updated, or added.
#pragma once
#include "points_engine.h"

#include <string>

namespace schemes {

inline constexpr const char* memberRaceListTable = "MembersRaceList1";

// The pass over every flagged "SelectS" scheme, one unit on `MembersRaceList1`
// per scheme. An engine error names the scheme and the race.
void memberRaceListPass(EngineRun& run);

// One scheme and race; returns the birds listed.
int listSchemeMembersBirds(const std::string& database, const std::string& schemeName, const std::string& raceName);

}
