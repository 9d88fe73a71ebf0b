/*
 * Converts field values between the form callers use and the form a table keeps, where money is a
 * count of ten-thousandths and dates and times are whole milliseconds. toStored is the way in: it
 * parses text, checks the range, and throws EngineError naming the table when a value doesn't fit.
 * fromStored and the storedAs functions are the way out and undo the same scaling, so a change to
 * a scale has to be made on both sides. Nothing is kept between calls; the field definition passed
 * in decides how a stored number is read.
 */
#include "field_values.h"
#include "errors.h"
#include "text_encoding.h"
#include "text_format.h"

#include <cmath>

namespace store {

namespace {
constexpr double kMsPerDay = 86400000.0;
// The whole-number twin of kMsPerDay: splitting day from time needs exact division and remainder,
// while scaling a fractional day needs the double.
constexpr std::int64_t kMsPerDayInt = 86400000;
constexpr double kMoneyScale = 10000.0;

// Rounds towards minus infinity where C++ division truncates towards zero. For a = -1 and b =
// 86400000, plain division gives 0 with a remainder; the signs differ, so the result becomes -1,
// the day before day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

bool isDateType(FieldType t)
{
    return t == FieldType::Date || t == FieldType::Time || t == FieldType::DateTime;
}

[[noreturn]] void badValue(const std::string& text, const char* kind, const std::string& label)
{
    throw EngineError("'" + text + "' is not a valid " + kind + " value.\nTable: " + label);
}

// The ranges the field types hold: a 32-bit whole number, money in ten-thousandths
// that fit 64 bits, and day counts from 01/01/0001 to the end of 12/31/9999.
constexpr double kMinInteger = -2147483648.0;
constexpr double kMaxInteger = 2147483647.0;
// Exact as a double, which 2^63 - 1 is not, so the upper test has to refuse the limit itself while
// -2^63 still fits.
constexpr double kMoneyLimit = 9223372036854775808.0;   // 2^63 ten-thousandths
// Puts day 0 at 12/30/1899, so earlier dates are negative counts.
constexpr double kFirstDay = -693593.0;
// An excluded bound: 2958465.5, noon on the last day, passes and 2958466 does not.
constexpr double kDayAfterLast = 2958466.0;

[[noreturn]] void outOfRange(const std::string& shown, const FieldDef& field, const std::string& label)
{
    throw EngineError(shown + " is out of range for field '" + field.name + "'.\nTable: " + label);
}

// NaN is tested by name because it compares false with both bounds and would otherwise pass.
void checkRange(double v, double low, double high, bool highIncluded, const FieldDef& field, const std::string& label)
{
    if (std::isnan(v) || v < low || v > high || (!highIncluded && v == high))
        outOfRange(formatFloat(v), field, label);
}

// Rounds to whole milliseconds first, then splits on the integer. For 1.75 days (151200000 ms) a
// Date keeps 86400000 and a Time 64800000. Floor division keeps a Time within 0 to 86399999 even
// for a negative count: -0.25 also gives 64800000.
std::int64_t daysToMs(FieldType type, double days)
{
    const std::int64_t ms = std::llround(days * kMsPerDay);
    if (type == FieldType::Date)
        return floorDiv(ms, kMsPerDayInt) * kMsPerDayInt;
    if (type == FieldType::Time)
        return ms - floorDiv(ms, kMsPerDayInt) * kMsPerDayInt;
    return ms;
}

// Text and empty values give 0.0, so callers handle those cases themselves.
double numberOf(const Value& v)
{
    if (const auto* i = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    return 0.0;
}

bool blankText(const std::string& s)
{
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// Digits with a sign at most, blanks around: a whole number, however long.
bool wholeNumberText(const std::string& s)
{
    const size_t first = s.find_first_not_of(" \t\r\n");
    const size_t last = s.find_last_not_of(" \t\r\n");
    if (first == std::string::npos)
        return false;
    // Steps over one sign; a sign with nothing after it leaves i past last and is refused.
    size_t i = first + ((s[first] == '-' || s[first] == '+') ? 1 : 0);
    if (i > last)
        return false;
    for (; i <= last; ++i)
        if (s[i] < '0' || s[i] > '9')
            return false;
    return true;
}
}

// Cuts to a number of UTF-8 characters, never inside one; a limit of 0 or less means no cut. Text
// with no more bytes than the limit can't have more characters, so it returns at once.
std::string cutText(const std::string& text, int chars)
{
    if (chars <= 0 || static_cast<int>(text.size()) <= chars)
        return text;
    int seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and aren't counted. With a limit of 2,
        // "aéb" is cut at the b, keeping three bytes.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == chars)
                return text.substr(0, i);
            ++seen;
        }
    }
    return text;
}

// An empty text field is kept as "" and other types as an empty Value; storedIsNull takes both as
// null.
Value blankStored(const FieldDef& field)
{
    if (field.type == FieldType::String)
        return std::string();
    return Value{};
}

bool storedIsNull(const Value& stored)
{
    if (const auto* s = std::get_if<std::string>(&stored))
        return s->empty();
    return isEmpty(stored);
}

Value toStored(const FieldDef& field, const Value& value, const std::string& label)
{
    if (isEmpty(value))
        return blankStored(field);
    const auto* text = std::get_if<std::string>(&value);
    switch (field.type) {
    case FieldType::String:
        // Bytes from outside (clock files, dBASE files) may be no UTF-8: they are
        // read as Windows-1252, so the cut counts characters, not stray bytes.
        if (text)
            return cutText(textFromBytes(*text), field.size);
        if (const auto* i = std::get_if<std::int64_t>(&value))
            return cutText(std::to_string(*i), field.size);
        return cutText(formatFloat(std::get<double>(value)), field.size);
    case FieldType::Integer: {
        std::int64_t whole = 0;
        if (text) {
            if (blankText(*text))
                return Value{};
            const auto n = parseInteger(*text);
            // Tells a number too long to parse, such as a long run of digits, from text that is no
            // number, so the user reads the right message.
            if (!n && wholeNumberText(*text))
                outOfRange("'" + *text + "'", field, label);
            if (!n)
                badValue(*text, "integer", label);
            whole = *n;
        } else if (const auto* d = std::get_if<double>(&value)) {
            // Checked after rounding and before llround, whose result is unspecified when it
            // doesn't fit: 2147483647.4 is accepted, 2147483647.5 refused.
            checkRange(std::round(*d), kMinInteger, kMaxInteger, true, field, label);
            whole = std::llround(*d);
        } else {
            whole = std::get<std::int64_t>(value);
        }
        if (whole < static_cast<std::int64_t>(kMinInteger) || whole > static_cast<std::int64_t>(kMaxInteger))
            outOfRange(std::to_string(whole), field, label);
        return whole;
    }
    case FieldType::Float: {
        double real = numberOf(value);
        if (text) {
            if (blankText(*text))
                return Value{};
            const auto f = parseFloat(*text);
            if (!f)
                badValue(*text, "floating point", label);
            real = *f;
        }
        // SQLite would keep a NaN as an empty field.
        if (std::isnan(real))
            outOfRange(formatFloat(real), field, label);
        return real;
    }
    case FieldType::Currency: {
        double amount = numberOf(value);
        if (text) {
            if (blankText(*text))
                return Value{};
            auto f = parseFloat(*text);
            if (!f)
                badValue(*text, "currency", label);
            amount = *f;
        }
        // 12.34 becomes 123400; digits past the fourth decimal are rounded off. The range test
        // must precede the cast, which is undefined for a double outside 64 bits.
        const double scaled = std::round(amount * kMoneyScale);
        if (std::isnan(scaled) || scaled < -kMoneyLimit || scaled >= kMoneyLimit)
            outOfRange(formatFloat(amount), field, label);
        return static_cast<std::int64_t>(scaled);
    }
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime: {
        double days = numberOf(value);
        if (text) {
            if (blankText(*text))
                return Value{};
            // A DateTime also accepts a time alone, while a Date gets no such second try.
            std::optional<double> parsed = field.type == FieldType::Time ? parseTime(*text) : parseDateTime(*text);
            if (!parsed && field.type == FieldType::DateTime)
                parsed = parseTime(*text);
            if (!parsed)
                badValue(*text, field.type == FieldType::Time ? "time" : "date", label);
            days = *parsed;
        }
        // Applies to a Time too, before daysToMs drops its day part.
        checkRange(days, kFirstDay, kDayAfterLast, false, field, label);
        return daysToMs(field.type, days);
    }
    }
    return value;
}

Value fromStored(const FieldDef& field, const Value& stored)
{
    if (storedIsNull(stored))
        return Value{};
    switch (field.type) {
    case FieldType::String:
    case FieldType::Integer:
    case FieldType::Float:
        return stored;
    case FieldType::Currency:
        return numberOf(stored) / kMoneyScale;
    default:
        return numberOf(stored) / kMsPerDay;
    }
}

std::string storedAsString(const FieldDef& field, const Value& stored)
{
    if (storedIsNull(stored))
        return {};
    switch (field.type) {
    case FieldType::String: return std::get<std::string>(stored);
    case FieldType::Integer: return std::to_string(std::get<std::int64_t>(stored));
    case FieldType::Float: return formatFloat(std::get<double>(stored));
    case FieldType::Currency: return formatFloat(numberOf(stored) / kMoneyScale);
    case FieldType::Date: return formatDate(numberOf(stored) / kMsPerDay);
    case FieldType::Time: return formatTime(numberOf(stored) / kMsPerDay);
    case FieldType::DateTime: {
        // Taken as an integer so the whole-day test is an exact remainder, which holds for days
        // before day 0 as well.
        const std::int64_t ms = std::get<std::int64_t>(stored);
        // A whole day shows without a time, as date-time texts always have.
        if (ms % kMsPerDayInt == 0)
            return formatDate(ms / kMsPerDay);
        return formatDateTime(ms / kMsPerDay);
    }
    }
    return {};
}

// Null reads as 0, so a caller that must tell them apart asks storedIsNull first. Types other than
// text and integer round to nearest, halves away from zero: stored money of 25000 is 2.5 and gives
// 3.
std::int64_t storedAsInteger(const FieldDef& field, const Value& stored, const std::string& label)
{
    if (storedIsNull(stored))
        return 0;
    if (field.type == FieldType::String) {
        const auto& s = std::get<std::string>(stored);
        if (auto n = parseInteger(s))
            return *n;
        badValue(s, "integer", label);
    }
    if (field.type == FieldType::Integer)
        return std::get<std::int64_t>(stored);
    return std::llround(storedAsFloat(field, stored, label));
}

double storedAsFloat(const FieldDef& field, const Value& stored, const std::string& label)
{
    if (storedIsNull(stored))
        return 0.0;
    if (field.type == FieldType::String) {
        const auto& s = std::get<std::string>(stored);
        if (auto f = parseFloat(s))
            return *f;
        badValue(s, "floating point", label);
    }
    if (field.type == FieldType::Currency)
        return numberOf(stored) / kMoneyScale;
    if (isDateType(field.type))
        return numberOf(stored) / kMsPerDay;
    return numberOf(stored);
}

// Text is tried as a date first, then as a time alone. Other types go through storedAsFloat, so a
// plain number is taken as a day count.
double storedAsDateTime(const FieldDef& field, const Value& stored, const std::string& label)
{
    if (storedIsNull(stored))
        return 0.0;
    if (field.type == FieldType::String) {
        const auto& s = std::get<std::string>(stored);
        auto d = parseDateTime(s);
        if (!d)
            d = parseTime(s);
        if (!d)
            badValue(s, "date", label);
        return *d;
    }
    return storedAsFloat(field, stored, label);
}

}
