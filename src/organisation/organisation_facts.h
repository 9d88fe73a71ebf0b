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

// Whether the organisation can only be shown: its register of tables (FilesData)
// may only be read where it lies (store::Table::onlyRead), the look its opening
// took. Asked of the register each time, not kept beside it: while the register
// stays open (the main window holds it from the opening until the next one) the
// answer is the one the opening judged, since an open table keeps the mode it was
// opened in. So a folder made writable while the organisation is open is still
// only shown until it is opened again: its tables were not brought up to date and
// its scratch tables lie in the run's own folder. False where no register is there
// (nothing opened it); engine errors of the open propagate.
bool onlyShown(const std::string& database);

}
