// A clocked bird loaded back from its race-file row into the entry fields of
// "Calculate Races" to be changed (a click in the result grid or in the member's
// birds), and the clock detail it was clocked under. Loading writes nothing but
// the clock detail's note of the bird's clock time; the bird is written again
// only when its seconds are left (bird_entry.h).
#pragma once
#include "clock_in_use.h"

#include "race/level.h"
#include "race/nomination_string.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace store {
class Table;
}

namespace racecalc {

// A bird's row by its key: member, letters, year, ring.
struct RaceRowKey {
    std::string memNo, letters, year, ringNo;
    std::vector<store::Value> values() const { return {memNo, letters, year, ringNo}; }
    bool operator==(const RaceRowKey&) const = default;
};

// A row as the entry fields show it.
struct LoadedBird {
    RaceRowKey key;
    std::string colour, sex, memberName;
    double velocity = 0;              // 0: a bird written before the race, with no clock time
    std::string velocityText;         // general form: "2000", "1999.9997"
    std::string clockVar, birdsShipped;   // whole numbers; "0" when empty
    std::string distanceText;
    std::string hours, minutes, seconds;  // of the clock time; empty without one
    std::string secFrac;
    std::string club;                 // `Label39`: `ClubName`, at a combine `FedName`
    std::string clubKey;              // `Label51`: `ClubName`
    std::int64_t position = 0;
    std::int64_t clubMembers = 0;     // `ClubMembers`
    std::int64_t levelMembers = 0;    // the members count of the open level
    // The clock detail the row was clocked under, with the bird's clock time.
    ClockDetailInUse clock;
    store::Value birdClockTime, birdClockDateTime;
    // Its nominations as the chosen list shows them, from the open level up.
    std::vector<std::string> nominations;
};

// The seven nomination strings of the current row of an open race file, club level first.
race::NominationStrings rowNominationStrings(const store::Table& raceFile);

// The nominations of the current row of an open race file as the chosen list
// shows them, from the open level's string up.
std::vector<std::string> rowNominationItems(const store::Table& raceFile, race::Level level);

// The row of that key; nothing when there is none.
std::optional<LoadedBird> loadBird(const std::string& database, const std::string& raceName, race::Level level,
                                   const RaceRowKey& key);

// The member's first row in key order (letters, year, ring); nothing when none is left.
std::optional<RaceRowKey> firstRowOfMember(const std::string& database, const std::string& raceName,
                                           const std::string& memNo);

enum class ClockTimeNote { Write, Leave };

// The clock detail of a loaded bird: for a clocked bird the race's detail with the
// row's whole key, which takes the bird's clock time when `note` says so; for a
// bird with velocity 0 the race's first detail. Nothing when there is none.
std::optional<race::ClockDetailValues> birdClockDetail(const std::string& database, const std::string& raceName,
                                                       const LoadedBird& bird, ClockTimeNote note);

// "Existing Variation": the clock variation of the member's first row in the
// race; nothing when the member has no row.
std::optional<std::int64_t> memberVariation(const std::string& database, const std::string& raceName,
                                            const std::string& memNo);

}
