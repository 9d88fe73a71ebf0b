/*
 * Writes day counts and numbers in fixed formats and reads them back. Dates and times are split by
 * decodeDateTime and printed; in reverse, a trimmed text is walked by parseDateAt and parseTimeAt,
 * which move a shared position forward, and the caller then requires that position to be the end,
 * so trailing characters are refused. The strict parsers answer nullopt for a bad text, whereas
 * readNumberText falls back to 0 and leaves checking to its caller. formatFixedHalfAway rounds on
 * decimal digits held as text, apart from the other number formats.
 */
#include "text_format.h"
#include "value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>
#include <system_error>

namespace store {

namespace {
// Number texts go through <charconv>, never through printf or strtod: those read the
// C library's locale, which a desktop with a decimal comma sets to write "2,5" and to
// stop reading "2.5" at the point.
template <typename... Format>
std::string charsOf(double value, Format... format)
{
    // Room for the largest double in fixed notation with many decimals.
    std::array<char, 512> buf;
    // The longest text asked for here has a sign, 309 figures, a point and 60 decimals: 371
    // characters, which fit. to_chars writes no terminating zero, so the string is built from the
    // end it returns.
    const auto [end, error] = std::to_chars(buf.data(), buf.data() + buf.size(), value, format...);
    if (error != std::errc())
        return value < 0 ? "-INF" : "INF";
    return std::string(buf.data(), end);
}

std::string trimmedLine(const std::string& s)
{
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Reads 1 or 2 (or, for the year, up to 4) digits at pos; false when there are none.
bool readNumber(const std::string& s, size_t& pos, int maxDigits, int& out)
{
    int digits = 0;
    out = 0;
    // Digits past maxDigits stay unread and fail at the caller's next test: "123/1/2026" gives 12,
    // then finds '3' where '/' must be. The limit also keeps out from overflowing.
    while (pos < s.size() && digits < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
        out = out * 10 + (s[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

bool validDate(int y, int m, int d)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be checked before it indexes kDays below.
    if (y < 1 || m < 1 || m > 12 || d < 1)
        return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// The year ending in the two figures from 50 years before this one to 49 after
// it: in 2026, 76 to 99 are 1976 to 1999 and 00 to 75 are 2000 to 2075.
int windowedYear(int twoFigures, int thisYear)
{
    // Starts in the current century and moves by at most one. In 2060, 05 first gives 2005, which
    // is before 2010, and so becomes 2105.
    const int year = thisYear - thisYear % 100 + twoFigures;
    if (year < thisYear - 50)
        return year + 100;
    if (year >= thisYear + 50)
        return year - 100;
    return year;
}

// A stored text reads any year of one to four figures; a typed one (`thisYear`
// given) has two figures, read about this year, or four from earliestTypedYear on.
std::optional<double> parseDateAt(const std::string& s, size_t& pos, std::optional<int> thisYear)
{
    int m, d, y;
    if (!readNumber(s, pos, 2, m) || pos >= s.size() || s[pos++] != '/')
        return std::nullopt;
    if (!readNumber(s, pos, 2, d) || pos >= s.size() || s[pos++] != '/')
        return std::nullopt;
    const size_t yearAt = pos;
    if (!readNumber(s, pos, 4, y))
        return std::nullopt;
    if (thisYear) {
        // The width is measured because the value alone cannot tell "26" from "0026".
        const size_t figures = pos - yearAt;
        if (figures == 2)
            y = windowedYear(y, *thisYear);
        else if (figures != 4 || y < earliestTypedYear)
            return std::nullopt;
    }
    if (!validDate(y, m, d))
        return std::nullopt;
    return encodeDate(y, m, d);
}

std::optional<double> parseTimeAt(const std::string& s, size_t& pos)
{
    int h, mi, sec = 0;
    if (!readNumber(s, pos, 2, h) || pos >= s.size() || s[pos++] != ':')
        return std::nullopt;
    if (!readNumber(s, pos, 2, mi))
        return std::nullopt;
    // Seconds may be left out and then stay 0, but a second colon must be followed by a figure.
    if (pos < s.size() && s[pos] == ':') {
        ++pos;
        if (!readNumber(s, pos, 2, sec))
            return std::nullopt;
    }
    if (h > 23 || mi > 59 || sec > 59)
        return std::nullopt;
    return encodeTime(h, mi, sec);
}
}

std::string formatDate(double days)
{
    const DateParts p = decodeDateTime(days);
    char buf[32];
    // The parts come from a count rounded to whole milliseconds, so a time within half a
    // millisecond of midnight already shows the next day.
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", p.month, p.day, p.year);
    return buf;
}

std::string formatTime(double days)
{
    const DateParts p = decodeDateTime(days);
    char buf[32];
    // Milliseconds are dropped, not rounded: 14:05:09.900 shows as 14:05:09.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", p.hour, p.minute, p.second);
    return buf;
}

std::string formatDateTime(double days)
{
    // Both halves decode the same number, so date and time roll over midnight together.
    return formatDate(days) + " " + formatTime(days);
}

std::string formatFloat(double value)
{
    // NaN fails both comparisons and so ends as "NAN".
    if (std::isnan(value) || std::isinf(value))
        return value > 0 ? "INF" : (value < 0 ? "-INF" : "NAN");
    // Fifteen digits hide binary noise: 0.1 + 0.2 gives "0.3". From 1e15 on the text has an
    // exponent ("1e+15"), which readNumberText reads but parseFloat refuses.
    const std::string text = charsOf(value, std::chars_format::general, 15);
    return text == "-0" ? "0" : text;
}

std::string formatFixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return formatFloat(value);
    // Rounds the exact binary value: 1.005 to two places gives "1.00", because the double lies
    // just below it. The upper clamp keeps the text within charsOf's buffer.
    const std::string text = charsOf(value, std::chars_format::fixed, std::clamp(decimals, 0, 60));
    // "-0.00" reads as a loss that is not there.
    if (text[0] == '-' && text.find_first_of("123456789") == std::string::npos)
        return text.substr(1);
    return text;
}

std::string formatDateTimeOrDate(double days)
{
    const DateParts p = decodeDateTime(days);
    // Milliseconds count too, so half a second past midnight is shown with its time, as 00:00:00.
    if (p.hour == 0 && p.minute == 0 && p.second == 0 && p.millisecond == 0)
        return formatDate(days);
    return formatDateTime(days);
}

TimeTexts timeTexts(double days)
{
    const std::string t = formatTime(days);
    // The fixed offsets hold because formatTime pads each part to two figures and the hour never
    // passes 23.
    return {t.substr(0, 2), t.substr(3, 2), t.substr(6, 2)};
}

std::string formatFixedHalfAway(double value, int decimals, int significantDigits)
{
    if (!std::isfinite(value))
        return formatFloat(value);
    decimals = std::max(decimals, 0);
    significantDigits = std::clamp(significantDigits, 1, 60);

    // The magnitude's digits d0 d1 d2 ... with d0 worth 10^exponent.
    const std::string scientific = charsOf(std::fabs(value), std::chars_format::scientific, significantDigits - 1);
    std::string digits;
    size_t p = 0;
    for (; p < scientific.size() && scientific[p] != 'e'; ++p)
        if (scientific[p] >= '0' && scientific[p] <= '9')
            digits += scientific[p];
    int exponent = 0;
    if (p < scientific.size()) {
        const char* first = scientific.data() + p + 1;
        // from_chars takes a leading minus but not a plus, and to_chars writes "e+02".
        if (*first == '+')
            ++first;
        std::from_chars(first, scientific.data() + scientific.size(), exponent);
    }

    // Units of the last place kept, as decimal text; the next digit decides.
    const int keep = exponent + decimals + 1;
    std::string units;
    bool up = false;
    if (keep >= 0) {
        const size_t k = static_cast<size_t>(keep);
        units = digits.substr(0, std::min(k, digits.size()));
        // Places beyond the significant digits are filled with zeros.
        units.resize(k, '0');
        up = k < digits.size() && digits[k] >= '5';
    }
    if (up) {
        size_t i = units.size();
        // Carries through trailing nines: 9.995 to two places has units "999", which turn to
        // "000", gain a 1 in front and read "10.00".
        while (i > 0 && units[i - 1] == '9')
            units[--i] = '0';
        if (i == 0)
            units.insert(units.begin(), '1');
        else
            ++units[i - 1];
    }
    // Ensures at least one whole figure before the point: units "5" with two decimals becomes
    // "005", then "0.05".
    if (units.size() < static_cast<size_t>(decimals) + 1)
        units.insert(0, static_cast<size_t>(decimals) + 1 - units.size(), '0');
    const size_t first = units.find_first_not_of('0', 0);
    const bool zero = first == std::string::npos;
    // Leading zeros of the whole part go, one stays.
    const size_t whole = units.size() - static_cast<size_t>(decimals);
    size_t lead = 0;
    while (lead + 1 < whole && units[lead] == '0')
        ++lead;
    std::string text = units.substr(lead, whole - lead);
    if (decimals > 0)
        text += "." + units.substr(whole);
    // The sign is dropped when every kept digit is zero, so -0.004 to two places is "0.00".
    return (value < 0 && !zero) ? "-" + text : text;
}

namespace {

std::optional<double> dateOf(const std::string& text, std::optional<int> thisYear)
{
    const std::string s = trimmedLine(text);
    size_t pos = 0;
    auto d = parseDateAt(s, pos, thisYear);
    if (!d || pos != s.size())
        return std::nullopt;
    return d;
}

std::optional<double> dateTimeOf(const std::string& text, std::optional<int> thisYear)
{
    const std::string s = trimmedLine(text);
    size_t pos = 0;
    auto d = parseDateAt(s, pos, thisYear);
    if (!d)
        return std::nullopt;
    if (pos == s.size())
        return d;
    // Only blanks may part date and time, any number of them; a tab is refused.
    if (s[pos] != ' ')
        return std::nullopt;
    while (pos < s.size() && s[pos] == ' ')
        ++pos;
    auto t = parseTimeAt(s, pos);
    if (!t || pos != s.size())
        return std::nullopt;
    // Adding is right before 12/30/1899 too, since the fraction counts forward from midnight: noon
    // on 12/29/1899 is -1 + 0.5 = -0.5, which decodeDateTime turns back into that noon.
    return *d + *t;
}

}

std::optional<double> parseDate(const std::string& text) { return dateOf(text, std::nullopt); }

std::optional<double> parseTime(const std::string& text)
{
    const std::string s = trimmedLine(text);
    size_t pos = 0;
    auto t = parseTimeAt(s, pos);
    if (!t || pos != s.size())
        return std::nullopt;
    return t;
}

std::optional<double> parseDateTime(const std::string& text) { return dateTimeOf(text, std::nullopt); }

std::optional<double> parseTypedDate(const std::string& text, int thisYear) { return dateOf(text, thisYear); }

std::optional<double> parseTypedDateTime(const std::string& text, int thisYear)
{
    return dateTimeOf(text, thisYear);
}

int clockYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, where localtime would share one buffer between
    // threads.
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

std::optional<double> parseFloat(const std::string& text)
{
    const std::string s = trimmedLine(text);
    if (s.empty())
        return std::nullopt;
    // Only plain decimal notation: strtod alone would take "inf", "0x1A" or "1e5".
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    bool digits = false, point = false;
    for (; i < s.size(); ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            digits = true;
        else if (s[i] == '.' && !point)
            point = true;
        else
            return std::nullopt;
    }
    // "5." and ".5" pass, while a lone sign or point has no figure and is refused.
    if (!digits)
        return std::nullopt;
    // The shape is proven by now, so the fallback 0 of readNumberText cannot hide a bad text. A
    // number too large for a double comes back infinite, not as nullopt.
    return readNumberText(s);
}

double readNumberText(std::string_view text)
{
    if (!text.empty() && text[0] == '+')
        text.remove_prefix(1);
    double value = 0;
    // from_chars knows "INF" and "NAN" itself. What follows the number is ignored: "12abc" reads
    // as 12.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        // As strtod: past the largest double is infinite, below the smallest is zero.
        // Which of the two is told by the power of ten of the first figure that is not 0.
        const size_t e = std::min(text.find_first_of("eE"), text.size());
        const std::string_view mantissa = text.substr(0, e);
        const size_t lead = mantissa.find_first_of("123456789");
        const size_t point = std::min(mantissa.find('.'), mantissa.size());
        long long power = 0;
        if (e < text.size()) {
            const char* first = text.data() + e + 1;
            if (first < text.data() + text.size() && *first == '+')
                ++first;
            std::from_chars(first, text.data() + text.size(), power);
        }
        // Adds the place of the first nonzero figure to the written exponent: "123e400" gives 400
        // + 2, "0.001e400" gives 400 - 3. A minus sign shifts lead and point alike and does not
        // matter.
        if (lead != std::string_view::npos)
            power += lead < point ? static_cast<long long>(point - lead - 1) : -static_cast<long long>(lead - point);
        const double magnitude = lead != std::string_view::npos && power > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        // The sign is kept for both outcomes, so a tiny negative number becomes -0.0.
        return text[0] == '-' ? -magnitude : magnitude;
    }
    return error == std::errc() ? value : 0.0;
}

std::optional<long long> parseInteger(const std::string& text)
{
    const std::string s = trimmedLine(text);
    if (s.empty())
        return std::nullopt;
    size_t i = (s[0] == '-' || s[0] == '+') ? 1 : 0;
    if (i == s.size())
        return std::nullopt;
    // Lets only figures follow the one optional sign, so "12.0" and "1 000" are refused.
    for (size_t j = i; j < s.size(); ++j)
        if (s[j] < '0' || s[j] > '9')
            return std::nullopt;
    long long v = 0;
    const char* first = s.data() + (s[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, s.data() + s.size(), v);
    // A number outside long long is refused, not clamped: 9223372036854775808 gives nullopt, while
    // the same figures with a minus are the smallest value and pass.
    if (error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return v;
}

}
