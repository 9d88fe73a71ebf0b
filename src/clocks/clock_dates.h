// The arrival dates of the clock files. Files give a day alone (Tipes DOS), a
// month and day (the year is the interpretation day's), or a two-digit year too
// (the interpretation day's century). Every rule answers nothing for a date the
// calendar lacks, never a nearby one.
#pragma once
#include "clock_record.h"

#include <optional>
#include <string_view>

namespace clocks {

int daysInMonth(int year, int month);

// The latest date not after `today` that falls on this day of a month: this month
// when the day has come, else the month before (across the turn of the year); a day
// that month lacks gives its last day. Nothing for a day outside 1..31.
std::optional<CalendarDay> dateFromDay(std::string_view dayText, CalendarDay today);

// Month and day in the year of `today`.
std::optional<CalendarDay> dateInYear(std::string_view monthText, std::string_view dayText, CalendarDay today);

// Two-digit year in the century of `today`, month and day.
std::optional<CalendarDay> dateInCentury(std::string_view yearText, std::string_view monthText,
                                         std::string_view dayText, CalendarDay today);

}
