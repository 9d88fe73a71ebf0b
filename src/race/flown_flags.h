// `RaceMap1`.`Flown` as the race calculation drives it: refreshed for every race
// when its window is shown, "N" on the race it selects, and settled again when it
// closes. A race whose name the race-file name rule refuses has no race file, so
// it counts as not flown and no table of that name is opened.
#pragma once
#include "flown.h"

#include <string>

namespace race {

// Every `RaceMap1` row in key order: "" when its race file is missing or has no
// rows, otherwise "Y". Of a race file with rows only the first row in primary
// order is looked at: when its `MemberName` is empty that row is deleted (a row
// left by an interrupted entry); should the race then have no rows, it is "".
// A race with rows and an empty `RaceDate` takes the `ReleaseDate` of its first
// remaining row. Only changed rows are written, the programme's and the race
// files' in one job unit (flownRefreshJob). `database` is an alias or a folder.
void refreshFlownFlags(const std::string& database);
inline constexpr const char* flownRefreshJob = "Update of the races' Flown marks from their race files";

// What refreshFlownFlags would mark the race, read without writing anything:
// Settled when its race file holds a row past a blank first one, else NotFlown
// (no race file, none under the name rule, or no such row).
Flown flownOnFile(const std::string& database, const std::string& raceName);

// The `RaceMap1` rows whose `Flown` is "N": "Y" when the race file has rows,
// otherwise "" (its file stays).
void settleFlownFlags(const std::string& database);

// Before a scheme calculation: every `RaceMap1` row whose `Flown` is "N" or "Y"
// becomes "N" when its race file has rows (the races the points engine counts),
// "" when the file is empty, missing or under a refused name. Races not flown
// stay as they are; no row of a race file is touched.
void openRacesWithResults(const std::string& database);

// The race selected for calculation or capture: `Flown` "N" on its `RaceMap1`
// row (`RaceName`, `RaceType`), before its race file is touched. False when
// there is no such row.
bool markRaceOpen(const std::string& database, const std::string& raceName, const std::string& raceType);

}
