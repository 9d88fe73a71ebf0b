// "Import Electronic Clocks": every row of the clock table `ElectronicClocks3`, in
// member, race and clock-time order, entered into its race as if it had been
// typed. The rows of one member in one race make a group. A group's member, race
// and race-file name are checked first and a group that lacks one is passed over
// whole, so nothing is ever written under another group's member, race or
// distance. Each bird of a group gets its clock detail, its velocity by the race's
// velocity rule, its row in the race file and its place in the member's lists;
// a group's writes are one unit per table. The race's positions are renumbered
// once per race touched when the walk ends, however it ends, and the entry is
// always told that the import is over.
#pragma once
#include "clock_import_entry.h"
#include "clock_import_mode.h"
#include "clock_import_report.h"

#include "race/level.h"

#include <optional>
#include <string>

namespace racecalc {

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
// Otherwise the entry's `importEnded` is called on every way out. Engine errors
// of the walk propagate, after the races touched so far are renumbered; the
// group being written when one arises is left out whole.
ClockImportOutcome importClocks(const ClockImportRequest& request, ClockImportEntry& entry);

}
