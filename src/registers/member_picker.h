// The table work of the member and club pickers: finding a member as a find field
// is typed, the short list of members that failed to ring out, and the club
// picker's heading.
#pragma once
#include "race/level.h"
#include "store/table.h"

#include <string>

namespace registers {

// `TMemberListWindow.Label7` holds this while the picker collects members for the
// race entry's "Failed to Ring Out".
inline constexpr const char* failedPickMode = "Failed";

enum class MemberOrder {
    Code,       // the primary key, `MemNo`
    LastName,   // the index `MMem`: `MemberLastName`;`MemNo`, without regard to case
};

// Puts the open register in that order and on the first member at or after the
// text (on the last name alone in last-name order); the first member for an
// empty text. False when every member comes before the text: the table is then
// on its last row.
bool findMember(store::Table& members, MemberOrder order, const std::string& text);

enum class ShortListResult {
    Added,      // the member is on the list now
    Listed,     // the member was on the list already
    Namesake,   // another member of the same name holds the name's place
};

struct ShortListOutcome {
    ShortListResult result = ShortListResult::Added;
    std::string message;   // for Listed and Namesake
};

// Appends the member to the open `MemberShortList`, one row per `MemberName`
// (its key, which the race entry reads).
ShortListOutcome addToShortList(store::Table& shortList, const std::string& memNo, const std::string& memberName);

// "Select Club from List" for the member clubs of a division or federation,
// "Select Fed/Union from List" for the member federations of a combine.
std::string clubPickerHeading(race::Level level);

}
