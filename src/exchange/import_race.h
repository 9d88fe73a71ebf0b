// The race a race file is imported into: picked by name in the import window (the
// programme is searched by `RaceName` alone, first match), its race file made
// when missing at each import click, and marked open when a race file is merged.
#pragma once
#include "race/level.h"

#include <optional>
#include <string>

namespace exchange {

inline constexpr const char* noRaceChosenText = "First enter to Race you want to Import TO";

struct ProgrammeRace {
    std::string name, type, point;   // `RaceName`, `RaceType`, `RacePoint`
};

// The first `RaceMap1` row of the name; nothing when none has it.
std::optional<ProgrammeRace> programmeRace(const std::string& database, const std::string& raceName);

// Makes the race's race file when it is missing. False when it cannot be made
// (a name the race-file rule refuses, or an engine error); nothing is said here.
bool ensureRaceFile(const std::string& database, const std::string& raceName, race::Level level);

// `Flown` "N" on the race's first `RaceMap1` row; false when there is none.
bool markImportRaceOpen(const std::string& database, const std::string& raceName);

}
