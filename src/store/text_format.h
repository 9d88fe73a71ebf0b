// The program's fixed formats, whatever the desktop's locale: short date
// "mm/dd/yyyy", long time "hh:mm:ss" and numbers with "." as decimal point.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace store {

std::string formatDate(double days);           // "03/07/2026"
std::string formatTime(double days);           // "14:05:09" (the fraction of the day)
std::string formatDateTime(double days);       // "03/07/2026 14:05:09"
std::string formatFloat(double value);          // shortest exact form, up to 15 digits: "12.5", "1000"
std::string formatFixed(double value, int decimals);   // "1234.5000"
// As labels show a date-time: the date alone when the time is midnight exactly.
std::string formatDateTimeOrDate(double days);           // "03/07/2026", "03/07/2026 14:05:09"

// A time's "hh", "mm" and "ss": characters 1-2, 4-5 and 7-8 of formatTime.
struct TimeTexts {
    std::string hours, minutes, seconds;
    bool operator==(const TimeTexts&) const = default;
};
TimeTexts timeTexts(double days);

// `value` to `decimals` places, a half rounded away from zero. Whether the rest
// is a half or more is read from the value's decimal form of `significantDigits`
// significant digits, not from its binary value: with 15, 1.00005 (held in binary
// as 1.0000499999...) gives "1.0001". A large count (40) decides on the exact
// value. Not finite: as formatFloat.
std::string formatFixedHalfAway(double value, int decimals, int significantDigits);

// Strict parses of the same formats; nullopt for anything else.
std::optional<double> parseDate(const std::string& text);       // "mm/dd/yyyy" (also m/d/yyyy)
std::optional<double> parseTime(const std::string& text);       // "hh:mm:ss" or "hh:mm"
std::optional<double> parseDateTime(const std::string& text);   // date, a blank, time
std::optional<double> parseFloat(const std::string& text);      // "12.5", "-3", " 7 "
std::optional<long long> parseInteger(const std::string& text);
// The value of a number text the formats above wrote ("1270.3625", "-3", "INF"),
// as strtod would read it in the C locale, whatever the desktop's: where a value is
// kept as its text reads, it is read back through this. 0 where no number leads.
double readNumberText(std::string_view text);

// A date as a user types it, where a year's figures are a matter of habit:
// "mm/dd/yy" takes the year from 50 before `thisYear` to 49 after it (with 2026,
// "26" is 2026 and "98" 1998); "mm/dd/yyyy" a year from earliestTypedYear on
// ("0026" is a slip, not the year 26; an empty date shows as 12/30/1899 and reads
// back). nullopt for anything else, a year of one or three figures too. Stored
// texts go through parseDate, which reads what was written whatever its year.
inline constexpr int earliestTypedYear = 1800;
std::optional<double> parseTypedDate(const std::string& text, int thisYear);
// As parseDateTime, the date read as parseTypedDate: the date alone is its midnight.
std::optional<double> parseTypedDateTime(const std::string& text, int thisYear);
// This year by the computer's clock and time zone: the `thisYear` of what is typed now.
int clockYear();

}
