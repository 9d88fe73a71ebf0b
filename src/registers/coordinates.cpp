/*
 * Checks six typed texts and turns them into two angles. readCoordinates takes the texts in window
 * order, trims each, holds it against the rule at the same index, and returns at the first refusal
 * with that field and its message. The array of texts, kRules and CoordinateField are tied
 * together by position alone, so a change of order in one must be made in all three.
 */
#include "coordinates.h"

#include "store/text_format.h"

#include <cstddef>

namespace registers {

namespace {

constexpr const char* kOnlyFigures = "Only Figures allowed in this field";

struct FieldRule {
    const char* name;
    bool whole;        // degrees and minutes are whole numbers
    double limit;      // largest whole value, or the bound seconds stay under
};

constexpr FieldRule kRules[6] = {
    {"Latitude degrees", true, 90},   {"Latitude minutes", true, 59},   {"Latitude seconds", false, 60},
    {"Longitude degrees", true, 180}, {"Longitude minutes", true, 59}, {"Longitude seconds", false, 60},
};

// Signs and exponents are refused along with letters, so a value that passes cannot be negative
// and the range check needs no lower bound. An empty text would pass; readCoordinates skips it
// earlier.
bool onlyFigures(const std::string& text, bool whole)
{
    bool point = false;
    for (char ch : text) {
        if (ch >= '0' && ch <= '9')
            continue;
        if (ch == '.' && !whole && !point) {
            point = true;
            continue;
        }
        return false;
    }
    return true;
}

std::string trimmed(const std::string& s)
{
    const size_t b = s.find_first_not_of(" \t");
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

std::string rangeMessage(const FieldRule& rule)
{
    const std::string name = rule.name;
    if (!rule.whole)
        return name + " must be less than 60";
    return name + " must be from 0 to " + std::to_string(static_cast<int>(rule.limit));
}

}

CoordinateReading readCoordinates(const std::array<std::string, 6>& texts)
{
    double values[6] = {};
    for (size_t i = 0; i < texts.size(); ++i) {
        const FieldRule& rule = kRules[i];
        const auto field = static_cast<CoordinateField>(i);
        const std::string text = trimmed(texts[i]);
        if (text.empty())
            continue;
        if (!onlyFigures(text, rule.whole))
            return {std::nullopt, field, kOnlyFigures};
        const auto value = store::parseFloat(text);
        if (!value)   // a lone "."
            return {std::nullopt, field, kOnlyFigures};
        // Whole limits are inclusive and the seconds' limit is not: 59 minutes and 59.99 seconds
        // pass, 60 of either is refused.
        const bool tooLarge = rule.whole ? *value > rule.limit : *value >= rule.limit;
        if (tooLarge)
            return {std::nullopt, field, rangeMessage(rule)};
        values[i] = *value;
    }
    Coordinates c;
    c.latitude = {static_cast<int>(values[0]), static_cast<int>(values[1]), values[2]};
    c.longitude = {static_cast<int>(values[3]), static_cast<int>(values[4]), values[5]};
    return {c, CoordinateField::LatDegrees, {}};
}

}
