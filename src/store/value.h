// A field value as callers hand it to the store and read it back: empty, text,
// whole number or real. Date-times are real day counts from 12/30/1899 (time =
// fraction of a day), so an empty date reads as that zero date.
#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace store {

using Value = std::variant<std::monostate, std::string, std::int64_t, double>;

inline bool isEmpty(const Value& v) { return std::holds_alternative<std::monostate>(v); }

// Day count of a calendar date and time; no checking beyond the calendar's own.
double encodeDate(int year, int month, int day);
double encodeTime(int hour, int minute, int second, int millisecond = 0);
struct DateParts { int year, month, day, hour, minute, second, millisecond; };
DateParts decodeDateTime(double days);

}
