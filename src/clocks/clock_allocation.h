// The race-number allocation (`ElecTemp`): which race of the programme and which
// member each race number of the clock being read stands for, with the birds the
// member shipped. The window ties the rows; the readers look race numbers up.
#pragma once
#include "clock_record.h"

#include <string>

namespace store {
class Table;
}

namespace clocks {

inline constexpr const char* allocationTable = "ElecTemp";

// Every allocation row by race number, a row without one passed over; the table
// open, its position kept.
Allocations loadAllocations(store::Table& allocation);

// Appends and posts a row for the race number; it becomes the current row. False
// when the number is allocated already: nothing is added and the table stands on
// the row that has it.
bool allocateRaceNumber(store::Table& allocation, const std::string& raceNo);

// Gives the current allocation row its race. False when there is no current row.
bool giveRace(store::Table& allocation, const std::string& raceName);

// Gives the current allocation row the member on which `members` (`MembersList1`)
// stands, with no birds shipped yet. False when either table has no current row.
bool giveMember(store::Table& allocation, const store::Table& members);

}
