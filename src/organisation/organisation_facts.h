// What a window asks about the organisation that is open and is read off its
// folder and its `FixList` row. Each call opens what it needs and closes it again.
#pragma once
#include "race/release_move.h"

#include <string>

namespace organisation {

inline constexpr const char* noFolderCaption = "Path not found - Exit and re-enter";

// `HoofOpsie.Label4`: the organisation folder, or the caption asking for a re-entry.
std::string folderCaption(const std::string& organisationFolder);

// `FixList`.`OrgName`; "" when the table has no row.
std::string fixedOrganisationName(const std::string& database);
// `FixList`.`RaceSec`, the race secretary who signs the prints; "" when the table has no row.
std::string raceSecretaryName(const std::string& database);
// `FixList`.`VarLimit` and `Measure`, by which velocities are worked out; 0 and ""
// when the table has no row.
race::VelocityRule velocityRule(const std::string& database);

}
