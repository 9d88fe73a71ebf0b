// The rows the race entry writes into a race file, as data. Four operations
// write a row, each from a table of its own that differs by organisation level
// on purpose: the bird entry, "Selection Complete" (with the bird's nominations),
// the clock import, and "Failed to Ring Out" (failed_to_ring_out.h). The level
// tables say which name fields take the member's organisation and which the
// organisation's own name, and which count fields take the members and birds.
#pragma once
#include "clock_detail.h"
#include "level.h"
#include "nomination_string.h"
#include "store/append_rows.h"
#include "store/value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace store {
class Table;
}

namespace race {

enum class RowWriter { BirdEntry, SelectionComplete, ClockImport, FailedToRingOut };

struct LevelFieldTable {
    std::vector<const char*> memberOrganisation;   // take the member's club (federation at a combine)
    std::vector<const char*> ownName;              // take the organisation's own name (`FixList`.`OrgName`)
    const char* members;                            // takes the members competing
    const char* pigeons;                            // takes the birds competing
    // "Selection Complete": the nomination levels written, from this one up to 7
    // (the lower levels' strings stay as they are). 0: the writer writes none.
    int firstNominationLevel = 0;
};

const LevelFieldTable& levelFieldTable(RowWriter writer, Level level);

// The level's names and counts for one row.
struct LevelValues {
    std::string memberOrganisation;   // `MembersList1`.`OrgName` of the member
    std::string ownName;              // `FixList`.`OrgName`
    std::int64_t members = 0;         // the clock detail's counts (the clock import: `RaceMap1`'s)
    std::int64_t pigeons = 0;
};

// Field and value pairs in the order they are written.
using RowValues = store::FieldValues;

// The level's names and counts added to `row` in the table's order: the member's
// organisation, the own name, then the members and the birds.
void appendLevelValues(RowValues& row, const LevelFieldTable& table, const LevelValues& names);

// A clocked bird as the bird entry, "Selection Complete" and the clock import
// write it.
struct ClockedBird {
    std::string memNo, letters, year, ringNo;
    std::string memberName, group;
    double distance = 0;              // the organisation's unit
    std::string colour, sex;
    std::int64_t birdsShipped = 0;
    std::string province;             // `FixList`.`Province`
    double velocity = 0;              // as shown, Sec Frac taken off
    std::int64_t clockVar = 0;        // seconds, negative = slow
    std::string secFrac;              // "00".."06" as typed or imported
    ClockDetailValues clock;          // the clock detail in use, with the bird's clock time in it
    // The race's release date (day count) for a row whose clock detail gives none
    // (its year reads 1899); nothing: such a row keeps the empty date.
    std::optional<double> raceReleaseDate;
};

// What `writer` sets on the bird's row at `level`, field by field, in the race
// file's own field names: `SecFrac` for the Sec Frac, `NightTimeN` for the night
// text. `nominations` is read only by "Selection Complete".
RowValues clockedBirdValues(RowWriter writer, Level level, const ClockedBird& bird, const LevelValues& names,
                            const NominationStrings& nominations = {});

// Writes the bird into the race file: its row found by the primary key
// ("MemNo;Letters;Year;RingNo") or appended, the writer's fields set, the others
// kept, and posted once. In a file made before `SecFrac` the Sec Frac goes into
// `NationalNom` (where "Selection Complete" writes a national string, that string
// wins), and in one without `NightTimeN` the night text goes into `NightTime`
// as a time. Positions are not renumbered here (positions.h). Engine errors
// propagate; a value the file refuses leaves the row unwritten.
void writeClockedBird(const std::string& database, const std::string& raceName, RowWriter writer, Level level,
                      const ClockedBird& bird, const LevelValues& names, const NominationStrings& nominations = {});
// The same through a race file the caller holds open in primary order (a batch
// writing many birds of one race); the table is left on the bird's row.
void writeClockedBird(store::Table& raceFile, RowWriter writer, Level level, const ClockedBird& bird,
                      const LevelValues& names, const NominationStrings& nominations = {});

}
