// The options of "Calculate Races" that write: "Failed to Ring Out" (a row for
// each member picked who has none in the race) and the club bird limits of
// "Add Club Bird Restriction" (`SchemeClubLimitList`, one row per race and club,
// read by the season points engine).
#pragma once
#include "clock_in_use.h"
#include "race_file_upkeep.h"

#include "race/level.h"

#include <cstdint>
#include <optional>
#include <string>

namespace store {
class Table;
}

namespace racecalc {

// The members and birds of the race's current clock detail: the detail in use
// when it is one of the race's, else the race's first; 0 and 0 without any.
RaceCounts clockDetailCounts(const std::string& database, const std::string& raceName,
                             const std::optional<ClockDetailInUse>& inUse);

struct FailedMembersAdded {
    std::int64_t listed = 0;   // members on `MemberShortList`
    std::int64_t added = 0;    // rows appended; the others had a row in the race already
};

// Every member of `MemberShortList`, in `MemberName` order, gets a
// failed-to-ring-out row unless the member has a row in the race: the member's
// own club (federation at a combine) from `MembersList1`, the organisation's own
// name and the counts. Nothing is renumbered. Engine errors propagate.
FailedMembersAdded addFailedMembers(const std::string& database, const std::string& raceName, race::Level level,
                                    const std::string& orgName, const RaceCounts& counts);

inline constexpr const char* noLimitClubText = "Select the Club to impose the Limit on from the list first!";
inline constexpr const char* noLimitRaceText = "First select the Race in Calculate Races!";

enum class LimitResult { Added, NoClub, NoRace, NotWholeNumber, Duplicate };

struct LimitAdding {
    LimitResult result = LimitResult::Added;
    std::string message;   // the refusal: for a duplicate, the store's key-violation message
};

// "Add Limit": appends the race's limit for the club to the open
// `SchemeClubLimitList`. A club, a race and a whole number are needed; a second
// limit of the race for the club is refused by the table's key and the pending
// row dropped, the first one kept.
LimitAdding addClubLimit(store::Table& limits, const std::string& raceName, const std::string& club,
                         const std::string& limit);

}
