// "Print Member Clock Result": one member's clock rows copied into `ClockTemp`,
// by race name and then clock time, for the member print.
#pragma once
#include <string>

namespace store {
class Table;
}

namespace clocks {

inline constexpr const char* printTable = "ClockTemp";

// Empties `ClockTemp` and copies into it every clock row of the member (as the
// clock table's `Vell3` index finds it, without regard to case). Returns the rows copied.
int fillMemberClockRows(const std::string& database, const std::string& memNo);

// "Result Detail for " + name + two blanks + number, of the first row of the open
// `ClockTemp`; without a row the name and the number are empty.
std::string memberClockTitle(store::Table& clockTemp);

}
