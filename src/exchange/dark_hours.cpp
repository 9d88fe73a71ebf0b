/*
 * Collects, orders, compares and replaces the night periods of a race and of a file merged into
 * it. The lists are matched by position, so their order decides which value replaces which.
 */
#include "dark_hours.h"

#include "platform/ascii_case.h"
#include "store/table.h"

#include <algorithm>

namespace exchange {

namespace {

std::string at(const NightValues& values, size_t i) { return i < values.size() ? values[i] : std::string(); }

}

NightValues collectNightValues(store::Table& rows)
{
    NightValues found;
    for (rows.first(); !rows.eof() && found.size() < 3; rows.next()) {
        const std::string night = rows.asString("NightTimeN");
        if (!night.empty() && std::find(found.begin(), found.end(), night) == found.end())
            found.push_back(night);
    }
    return found;
}

std::optional<int> leadingHour(const std::string& night)
{
    if (night.size() < 2 || !platform::isAsciiDigit(night[0]))
        return std::nullopt;
    // One digit is enough: "7:30:00" gives 7, "21:00:00" gives 21.
    if (!platform::isAsciiDigit(night[1]))
        return night[0] - '0';
    return (night[0] - '0') * 10 + (night[1] - '0');
}

NightValues orderedByHour(NightValues values)
{
    std::sort(values.begin(), values.end(), [](const std::string& a, const std::string& b) {
        const int ha = leadingHour(a).value_or(0), hb = leadingHour(b).value_or(0);
        // The text breaks ties, so two periods within the same hour have a fixed order.
        return ha != hb ? ha < hb : a < b;
    });
    return values;
}

bool nightValuesDiffer(const NightValues& race, const NightValues& file)
{
    for (size_t i = 0; i < 3; ++i)
        if (at(race, i) != at(file, i))
            return true;
    return false;
}

std::string replacedNight(const std::string& night, const NightValues& from, const NightValues& to)
{
    std::string result = night;
    for (size_t i = 0; i < 3; ++i) {
        const std::string f = at(from, i), t = at(to, i);
        // Works on the running result: with from 20:00:00, 21:00:00 and to 21:00:00, 22:00:00, a
        // night of 20:00:00 becomes 21:00:00 and then 22:00:00.
        if (!f.empty() && !t.empty() && result == f)
            result = t;
    }
    return result;
}

}
