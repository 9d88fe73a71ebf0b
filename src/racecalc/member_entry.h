// What the race entry loads when a member code is entered: the member, the
// member's birds already in the race (`RaceTemp2`, shown under the bird line), the
// counts of the member's club at levels above club, and the birds offered for
// picking (`BirdList`: the member's basketed birds of the race, or else the
// registered ones). Each load replaces what the last member left.
#pragma once
#include "clock_in_use.h"
#include "race_file_upkeep.h"

#include "race/level.h"

#include <optional>
#include <string>

namespace store {
class Table;
}

namespace racecalc {

struct MemberDetails {
    std::string memNo, name, group, club;   // `MembersList1`: MemNo, MemberName, Group, OrgName
};

// The member of that exact code; `members` (the window's open `MembersList1`)
// stays on the member's row.
std::optional<MemberDetails> findMember(store::Table& members, const std::string& memNo);

// What the member line takes from the member's last row in the race (key order).
struct LastRaceRow {
    ClockDetailInUse clock;          // the clock detail it was clocked under
    std::int64_t birdsShipped = 0;
    std::int64_t clockVar = 0;
    double distance = 0;
};

struct MemberBirds {
    std::int64_t rows = 0;
    std::optional<LastRaceRow> last;
};

// Empties `RaceTemp2` and copies into it every row of the member in the race, in
// key order: `Pos` the row's position, the ring, colour, sex, clock variation,
// velocity as text, the clock time with its hours, minutes and seconds, and the
// names of its nominations from the organisation's own level up. One unit.
MemberBirds fillMemberBirds(const std::string& database, const std::string& raceName, race::Level level,
                            const std::string& memNo);

// The members and birds competing in the member's own club (federation at a
// combine), as the race file holds them at a level above club: from the member's
// first row, else from the first row of the club, else none (0 and 0).
RaceCounts clubCounts(const std::string& database, const std::string& raceName, race::Level level,
                      const std::string& memNo, const std::string& club);

// Empties `BirdList` and fills it with the member's birds: the race's `BirdBasket`
// rows when the race is basketed, else the member's `BirdRegister` rows, in key
// order. One unit. Returns the birds offered.
std::int64_t offerBirds(const std::string& database, const std::string& raceName, const std::string& memNo,
                        bool basketed);

// A "TIME" bird's ring: letters "XX", year "3000", and as number the first from
// the race's row count + 1 upwards that none of the member's "XX"/"3000" rows
// carries, so an earlier time-only bird is never overwritten.
inline constexpr const char* timeOnlyLetters = "XX";
inline constexpr const char* timeOnlyYear = "3000";
std::string timeOnlyRingNo(const std::string& database, const std::string& raceName, const std::string& memNo);

}
