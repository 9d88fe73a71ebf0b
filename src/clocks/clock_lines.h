// Clock export files as bytes: lines, columns counted in bytes from 1, trimmed
// values, and the checks that make a line unreadable. Nothing here trusts the
// file: every read past a line's end gives the part that exists, or nothing.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace clocks {

// A longer line is never a record of any clock.
inline constexpr std::size_t maxLineBytes = 64 * 1024;

struct ClockLine {
    int number = 0;          // from 1
    std::string_view text;   // without its line end
};

// CR, LF and CRLF each end a line, and a last line without an end still counts.
// A Ctrl+Z ends the file (the DOS end-of-file mark); a UTF-8 byte-order mark in
// front is passed over. The lines point into `bytes`.
std::vector<ClockLine> splitLines(std::string_view bytes);

// The text of a file saved as UTF-16 (its byte-order mark first, either order), a
// byte a character: ASCII as it is, any other character "?", so that its lines and
// columns are those an editor shows. Nothing for a file without that mark.
std::optional<std::string> utf16Narrowed(std::string_view bytes);

// Columns first to last (from 1, both included): the part the line has, "" beyond its end.
std::string_view columns(std::string_view line, std::size_t first, std::size_t last);
inline std::string_view column(std::string_view line, std::size_t at) { return columns(line, at, at); }
// From column `first` to the end of the line.
std::string_view columnsFrom(std::string_view line, std::size_t first);

// Blanks and control bytes off both ends.
std::string_view trimmed(std::string_view text);
// Blanks and control bytes off the end only.
std::string_view trimmedRight(std::string_view text);
bool isBlank(std::string_view text);

// Why the line cannot be read at all (a NUL or another control byte in it, or more
// than maxLineBytes), or nullopt when it can.
std::optional<std::string> unreadableLine(std::string_view line);

// Hours, minutes and seconds joined with ":" as they stand: how the readers compare
// a clock's times with those it writes for a bird it did not clock, and how the
// race entry reads its typed time fields.
std::string joinedTime(std::string_view hours, std::string_view minutes, std::string_view seconds);
// True for the joined times that stand for no clocking: blank, dashes, a line too
// short ("::"), and with `zeroToo` also "00:00:00".
bool isNoClocking(const std::string& joined, bool zeroToo);
// Seconds after midnight of "hh", "mm", "ss" (each one or two digits, blanks
// around them allowed); nullopt for anything that is not a time of day.
std::optional<int> clockSeconds(std::string_view hours, std::string_view minutes, std::string_view seconds);

// A clock time as a line gives it: "hh", "mm" and "ss" in six columns from `first`.
struct TimeColumns {
    std::string_view hours, minutes, seconds;
};
TimeColumns timeColumns(std::string_view line, std::size_t first);
// A line with something in it that ends before its time's first column: cut short,
// not a bird left unclocked (that line has blanks or dashes there).
bool cutBeforeTime(std::string_view line, std::size_t timeFirst);
inline std::string joinedTime(const TimeColumns& t) { return joinedTime(t.hours, t.minutes, t.seconds); }
inline std::optional<int> clockSeconds(const TimeColumns& t) { return clockSeconds(t.hours, t.minutes, t.seconds); }

// One or two digits, blanks around them allowed; nullopt otherwise.
std::optional<int> smallNumber(std::string_view text);
// A whole number as the files write it ("05", " 7", "-3"), trimmed; nullopt for
// anything else or beyond nine digits.
std::optional<long> wholeNumber(std::string_view text);

}
