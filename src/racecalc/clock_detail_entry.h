// Clock and release details of the race picked in "Calculate Races". A clock
// detail is one set of timing facts birds were clocked under (clocks started and
// stopped, release, date clocked, night time) with the race's counts; two details
// of a race differ in a timing value, never in the counts alone. The release
// details are the race's weather, wind and, at club level, its counts. Everything
// typed is read before the first write.
#pragma once
#include "clock_in_use.h"
#include "race_file_upkeep.h"

#include "race/level.h"
#include "registers/race_programme.h"

#include <string>
#include <vector>

namespace store {
class Table;
}

namespace racecalc {

inline constexpr const char* clockDetailUsedText = "Clock Detail already used previously!";
inline constexpr const char* releaseAfterStopText =
    "Birds Released Date/Time cannot be after Clocks Stopped Date/Time!";
inline constexpr const char* countsNeededText = "Bird and Member numbers Must be entered!";
inline constexpr const char* membersNeededText = "Number of Members MUST be Entered!";
inline constexpr const char* birdsNeededText = "Number of Birds MUST be Entered!";

// An hours, minutes and seconds group as typed.
struct TimeFields {
    std::string hours, minutes, seconds;
};

// "Add Clock Detail" as the panel holds it: four time groups and four picked
// dates (day counts, the time of day ignored).
struct NewClockDetail {
    TimeFields start, release, stop, night;
    double startDate = 0, releaseDate = 0, stopDate = 0, clockedDate = 0;
};

enum class ClockDetailResult {
    Added,
    Unreadable,         // a time that does not read: the conversion message
    Duplicate,          // the race has a detail of these timing values
    ReleaseAfterStop,   // released after the clocks stopped (equal is taken)
};

struct ClockDetailAdding {
    ClockDetailResult result = ClockDetailResult::Added;
    std::string message;                 // the refusal
    race::ClockDetailValues added;       // as stored
    RaceCounts counts;                   // the race's, which the detail took
};

// Adds a clock detail to the race: first a row of counts only (left by "Add
// Release Details" on an empty table) goes; then the times are read, the key
// tested and the release compared with the stop; then the row is appended with
// the programme row's counts, `clockDetails` stays on it, and the race's
// `RaceDate` takes the release date. `clockDetails` is the window's open
// `ClockDetailRace`. Engine errors propagate.
ClockDetailAdding addClockDetail(store::Table& clockDetails, const std::string& database,
                                 const registers::RaceKey& race, const NewClockDetail& entry);

// "Add Release Details" as the panel holds it.
struct ReleaseDetails {
    std::string weather, wind, members, birds;
};

enum class ReleaseField { None, Members, Birds, BirdsShipped };

struct ReleaseStoring {
    bool stored = false;
    std::vector<std::string> messages;        // in the order shown
    ReleaseField focus = ReleaseField::None;  // where the focus goes after them
};

// Stores weather and wind into the race's programme row; at club level also the
// counts, which go into the current row of `clockDetails` too (a row holding
// only them when the table is empty). At club level both counts must be there:
// without them nothing is stored, and an organisation with a name is told which
// is missing. A count that is not a whole number stores nothing.
ReleaseStoring storeReleaseDetails(store::Table& clockDetails, const std::string& database,
                                   const registers::RaceKey& race, race::Level level, const ReleaseDetails& entry,
                                   bool organisationNamed);

}
