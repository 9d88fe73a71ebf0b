// "Selection Complete": the bird of the entry fields written again into its
// race-file row with the nominations and pool entries chosen for it, one
// `NominationString` per level from the organisation's own level up. Everything
// is read and checked first (checkSelection), so a refusal writes nothing: a
// number that does not read, no clock detail, or a string longer than its field,
// which would cut an entry in half. Then the bird is written (completeSelection):
// its row by the "Selection Complete" writer with the positions renumbered, the
// race's pools counted for the entries it gained or lost (pool_totals.h), and the
// member's lists and the bird register kept as the bird entry keeps them; the
// writing is one job unit, so after an error or a kill all of it is done or none.
#pragma once
#include "bird_entry.h"

#include "race/nomination_string.h"
#include "race/race_rows.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace racecalc {

struct Selection {
    BirdLine line;                     // the bird and member lines as they stand
    std::string velocity;              // `SpeedEdit`
    std::vector<std::string> chosen;   // `NominationListBox`, in order
};

struct PreparedSelection {
    race::ClockedBird bird;            // the row to write, with the clock detail's values
    race::LevelValues names;
    race::NominationStrings strings;   // the seven strings built from the chosen list
};

struct SelectionCheck {
    std::optional<PreparedSelection> prepared;
    std::string message;               // the refusal
};

// Reads the member code, ring, clock variation, birds shipped, velocity and
// distance; finds the clock detail in use among the race's (its clock time is the
// bird's); builds the strings from the race's nominations and refuses one of the
// levels written that would not fit its field with the level's length message.
SelectionCheck checkSelection(const std::string& database, const Selection& selection, const EntryRace& race,
                              const EntryMember& member, const std::optional<ClockDetailInUse>& clock);

// The writing's name, should a kill leave it to be put back.
std::string selectionJob(const std::string& raceName, const BirdLine& line);

// Writes a checked selection; `registered` is the registration check's answer: a
// bird it refuses gets no race-file row, no pool counts and no register row.
// Returns the bird's position in the race, 0 when it has none.
std::int64_t completeSelection(const std::string& database, const PreparedSelection& prepared,
                               const Selection& selection, const EntryRace& race, bool registered);

}
