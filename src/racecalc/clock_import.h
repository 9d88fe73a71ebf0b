// "Import Electronic Clocks": every row of the clock table `ElectronicClocks3`, in
// member, race and clock-time order, entered into its race as if it had been
// typed. The rows of one member in one race make a group. A group's member, race
// and race-file name are checked first and a group that lacks one is passed over
// whole, so nothing is ever written under another group's member, race or
// distance. Each bird of a group gets its clock detail, its velocity by the race's
// velocity rule, its row in the race file and its place in the bird lists; each
// race touched is renumbered once, at the end. The whole walk is one job unit
// (store/job_unit.h): after an error or a kill every table it writes holds all of
// its birds or none. The scratch tables every opening clears (the clock details'
// clock times, the last group's birds in `RaceTemp2`) are written once, after it.
// The entry is always told that the import is over.
#pragma once
#include "clock_import_entry.h"
#include "clock_import_mode.h"
#include "clock_import_report.h"

#include "race/level.h"

#include <optional>
#include <string>

namespace racecalc {

// The import's name, should a kill leave it to be put back.
inline constexpr const char* clockImportJob = "Import Electronic Clocks";

struct ClockImportRequest {
    ClockImportMode mode = ClockImportMode::None;   // only OtherFolder and OwnFolder import
    std::string database;      // the organisation's tables and race files: an alias or a folder
    std::string otherFolder;   // `Label144`: the folder holding another computer's clock table
    std::string variation;     // the dialog's clock variation in whole seconds, as typed
    race::Level level = race::Level::Club;
};

struct ClockImportOutcome {
    bool ran = false;                     // the mode imports, so the walk was begun
    // Nothing was imported: "Error creating Alias", the store's message for a
    // clock table missing or not a table of ours, or a clock variation that is
    // not a whole number.
    std::optional<std::string> refusal;
    ClockImportReport report;
    // The race of the last group taken in (its member and race were there), whose
    // file the result views show at the end; "" when there was none.
    std::string lastRace;
};

// With a mode that does not import nothing happens and the entry is not told.
// Otherwise the entry's `importEnded` is called on every way out. The race files
// the walk needs are made before it writes anything, and stay, empty, when it
// ends early. Engine errors of the walk propagate with every table as before the
// import.
ClockImportOutcome importClocks(const ClockImportRequest& request, ClockImportEntry& entry);

}
