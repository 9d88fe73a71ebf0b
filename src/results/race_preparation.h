// Making a picked race ready for its print, each time the print options are
// shown: the organisation units' totals as the race file carries them into
// `ClubTemp` for the user to check, their sums against the race programme's, and
// the level's positions, co-efficients and distance categories written by the
// level pass. The preparation is one job unit over every table it writes; the
// count comparison only informs.
#pragma once
#include "race/level.h"
#include "race/level_passes.h"

#include <string>

namespace results {

inline constexpr const char* membersDifferMessage =
    "Members/Flyers count in Race File differs from Central count. Please check and correct";
inline constexpr const char* pigeonsDifferMessage =
    "Pigeon count in Race File differs from Central count. Please check and correct";

// The preparation as the user is told of it should a kill leave it to be put back.
std::string preparationJob(const std::string& raceName);

struct Preparation {
    std::string raceDate;        // the programme's `RaceDate` as "mm/dd/yyyy"; "" when none
    race::Totals sums;           // over the `ClubTemp` rows
    bool membersDiffer = false;  // from the programme's `Members` (only when the race is there)
    bool pigeonsDiffer = false;
    race::PassCount pass;
};

// Empties `ClubTemp` and `SchemeTemp`; deletes the race file's first row (primary
// order) when its `MemberName` is empty; reads the race date; collects the units'
// totals into `ClubTemp` (at a club only the club itself, `ownName`); compares the
// sums with the programme; runs the level pass. Engine errors propagate with
// nothing written. A race file only read (store::Table::onlyRead) is printed as
// stored: its first row stays and no level pass runs.
Preparation prepareRace(const std::string& database, const std::string& raceName, race::Level level,
                        const std::string& ownName);

}
