// The races whose results are settled, and their race files: what a rename of an
// organisation or a club reaches, and what the league and the schemes count.
#pragma once
#include "flown.h"

#include <string>
#include <vector>

namespace race {

inline constexpr const char* raceProgrammeTable = "RaceMap1";

// The race files of the races whose `Flown` reads as `flown`, in the programme's
// key order, each file once (one race run under two race types has one file). A
// race without its file, gone or under a name the race-file name rule refuses (one
// of the folder's own tables, say), is left out.
// `database` is an alias or a folder; engine errors of `RaceMap1` propagate.
std::vector<std::string> raceFilesFlown(const std::string& database, Flown flown);

// The race files of the races whose `Flown` is "Y", as above.
std::vector<std::string> settledRaceFiles(const std::string& database);

// True when `RaceMap1` has a race whose `Flown` is "Y".
bool hasSettledRace(const std::string& database);

}
