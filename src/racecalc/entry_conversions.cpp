/*
 * Wraps the store's text parsers so that each reading carries either a number or the message to
 * show, never both. Whole numbers, times and dates all come back as a double, which lets
 * firstRefusal check a mixed set of fields in one call.
 */
#include "entry_conversions.h"

#include "store/text_format.h"

namespace racecalc {

namespace {

Reading refused(const std::string& text, const char* kind)
{
    // The text is quoted exactly as typed, surrounding spaces included.
    return {std::nullopt, "'" + text + "' is not a valid " + kind};
}

}

Reading readWholeNumber(const std::string& text)
{
    if (const auto n = store::parseInteger(text))
        return {static_cast<double>(*n), {}};
    return refused(text, "integer value");
}

Reading readNumber(const std::string& text)
{
    if (const auto x = store::parseFloat(text))
        return {*x, {}};
    return refused(text, "floating point value");
}

Reading readTime(const std::string& text)
{
    if (const auto t = store::parseTime(text))
        return {*t, {}};
    return refused(text, "time");
}

Reading readDate(const std::string& text, int thisYear)
{
    if (const auto d = store::parseTypedDate(text, thisYear))
        return {*d, {}};
    return refused(text, "date");
}

Reading readDateTime(const std::string& text, int thisYear)
{
    if (const auto d = store::parseTypedDateTime(text, thisYear))
        return {*d, {}};
    return refused(text, "date and time");
}

std::optional<std::string> firstRefusal(std::initializer_list<Reading> readings)
{
    // The order of the list decides which message is shown: with "7.5" as a whole number before
    // "25:00:00" as a time, only the integer message comes back.
    for (const Reading& r : readings)
        if (!r.value)
            return r.message;
    return std::nullopt;
}

}
