/*
 * Cuts the bytes of a clock file into numbered lines, picks fields from them by column and reads
 * those as numbers or times. Columns count from 1 and include both ends. Lines and fields are
 * views into the caller's bytes, which must outlive them; joinedTime and utf16Narrowed build new
 * strings.
 */
#include "clock_lines.h"
#include "platform/ascii_case.h"

namespace clocks {

namespace {

bool isControlOrBlank(unsigned char c) { return c <= ' ' || c == 0x7F; }

}

std::vector<ClockLine> splitLines(std::string_view bytes)
{
    // 0x1A is the DOS end-of-file mark; it and whatever follows it are dropped.
    if (const auto eof = bytes.find('\x1A'); eof != std::string_view::npos)
        bytes = bytes.substr(0, eof);
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    std::vector<ClockLine> lines;
    std::size_t start = 0;
    int number = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back({++number, bytes.substr(start)});
            break;
        }
        lines.push_back({++number, bytes.substr(start, end - start)});
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
            ++start;
    }
    return lines;
}

std::optional<std::string> utf16Narrowed(std::string_view bytes)
{
    const bool little = bytes.substr(0, 2) == "\xFF\xFE";
    if (!little && bytes.substr(0, 2) != "\xFE\xFF")
        return std::nullopt;
    std::string text;
    text.reserve(bytes.size() / 2);
    // Each two-byte unit becomes exactly one character, "?" outside ASCII, so column positions
    // hold. An odd last byte is dropped.
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto low = static_cast<unsigned char>(bytes[little ? i : i + 1]);
        const auto high = static_cast<unsigned char>(bytes[little ? i + 1 : i]);
        text += high == 0 && low < 0x80 ? static_cast<char>(low) : '?';
    }
    return text;
}

std::string_view columns(std::string_view line, std::size_t first, std::size_t last)
{
    if (first == 0 || last < first || first > line.size())
        return {};
    // A last column past the end gives what there is: columns 2 to 9 of "ABCDE" are "BCDE".
    return line.substr(first - 1, last - first + 1);
}

std::string_view columnsFrom(std::string_view line, std::size_t first)
{
    if (first == 0 || first > line.size())
        return {};
    return line.substr(first - 1);
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isControlOrBlank(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    return trimmedRight(text);
}

std::string_view trimmedRight(std::string_view text)
{
    while (!text.empty() && isControlOrBlank(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::optional<std::string> unreadableLine(std::string_view line)
{
    if (line.size() > maxLineBytes)
        return std::string("the line is longer than 64 KiB");
    for (const char ch : line) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == 0)
            return std::string("the line holds a NUL byte");
        // A tab is refused here as well.
        if (c < ' ' || c == 0x7F)
            return std::string("the line holds a control character");
    }
    return std::nullopt;
}

std::string joinedTime(std::string_view hours, std::string_view minutes, std::string_view seconds)
{
    std::string joined(hours);
    joined += ':';
    joined += minutes;
    joined += ':';
    joined += seconds;
    return joined;
}

bool isNoClocking(const std::string& joined, bool zeroToo)
{
    // Blank columns, dashes and empty fields all mean no clocking. Midnight counts as a real time
    // unless the caller sets zeroToo.
    return joined == "  :  :  " || joined == "--:--:--" || joined == "::" || (zeroToo && joined == "00:00:00");
}

std::optional<int> smallNumber(std::string_view text)
{
    const std::string_view t = trimmed(text);
    // The length is tested after trimming, so " 7" gives 7 but "007" gives nothing.
    if (t.empty() || t.size() > 2)
        return std::nullopt;
    int value = 0;
    for (const char c : t) {
        if (!platform::isAsciiDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<int> clockSeconds(std::string_view hours, std::string_view minutes, std::string_view seconds)
{
    const auto h = smallNumber(hours), m = smallNumber(minutes), s = smallNumber(seconds);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    // 13, 05 and 09 give 46800 + 300 + 9 = 47109 seconds since midnight.
    return *h * 3600 + *m * 60 + *s;
}

TimeColumns timeColumns(std::string_view line, std::size_t first)
{
    // With first = 10 the hours are columns 10-11, the minutes 12-13 and the seconds 14-15.
    return {columns(line, first, first + 1), columns(line, first + 2, first + 3), columns(line, first + 4, first + 5)};
}

bool cutBeforeTime(std::string_view line, std::size_t timeFirst)
{
    // For a time starting at column 10, a line of 9 characters is cut before it; one of 10 is not,
    // even if the time is incomplete.
    return !isBlank(line) && line.size() < timeFirst;
}

std::optional<long> wholeNumber(std::string_view text)
{
    std::string_view t = trimmed(text);
    const bool negative = !t.empty() && t.front() == '-';
    if (negative || (!t.empty() && t.front() == '+'))
        t.remove_prefix(1);
    // Nine digits at most keep the value within a 32-bit long. A sign alone leaves nothing and is
    // refused.
    if (t.empty() || t.size() > 9)
        return std::nullopt;
    long value = 0;
    for (const char c : t) {
        if (!platform::isAsciiDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

}
