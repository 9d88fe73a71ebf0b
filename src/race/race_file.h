// Creating a race file and asking whether one is there. Every subsystem that
// makes a race file (race selection, clock import, pre-race capture, results
// import) makes it here, and every race-file name passes the name rule first: a
// refused name is never created or opened, so a race named like one of the
// folder's own tables cannot reach that table.
#pragma once
#include "level.h"

#include <optional>
#include <string>

namespace race {

// The race file of `raceName` in the folder or alias `database`, with the
// layout of catalogue::raceFileDef at `level` (a combine's club order runs by
// federation). Refused names come back as the name rule's message and nothing is
// made. A race file already there is left exactly as it is: only a missing one is
// created. Engine errors of the creation propagate.
std::optional<std::string> createRaceFile(const std::string& database, const std::string& raceName, Level level);

// True when the race has a race file; false for a name no race file may carry.
bool raceFileExists(const std::string& database, const std::string& raceName);

// The opening's look at the race files of the programme (`RaceMap1`), as the
// catalogue looks at its own tables (store::tableFileAt): EngineError naming the
// first race file whose name is there but leads to no table file to use (a link
// to a stick not plugged in, to a file that is no table). A race with no file,
// under a name the rule refuses, or a folder with no programme passes. Nothing
// is written.
void lookAtRaceFiles(const std::string& database);

}
