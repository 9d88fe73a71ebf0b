/*
 * Turns a bird's year and a race distance into the sub-competitions the bird enters, counts
 * matching nominations and scores teams. Callers first get an AgeClass from ageClass and
 * DistanceClasses from a rounded distance, then pass both to the loft, ace or team function. Loft
 * and team share one pattern through youngOrOld; ace has its own because it also takes yearlings
 * and marathon distances.
 */
#include "upr_classes.h"

#include "platform/ascii_case.h"
#include "race/nomination_string.h"

#include <algorithm>
#include <cmath>

namespace schemes {

namespace {

bool allDigits(const std::string& text)
{
    // The empty test is needed because all_of is true for an empty range.
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), platform::isAsciiDigit);
}

// The loft and team pattern: young to its own row, old to the any-distance row
// and the mid or long one, yearlings nowhere.
struct YoungOldNames {
    const char *young, *oldAll, *oldMid, *oldLong;
};

std::vector<const char*> youngOrOld(AgeClass age, DistanceClasses d, const YoungOldNames& names)
{
    switch (age) {
    case AgeClass::Young: return {names.young};
    case AgeClass::Old: return {names.oldAll, d.mid ? names.oldMid : names.oldLong};
    case AgeClass::Yearling: break;
    }
    return {};
}

}

std::optional<AgeClass> ageClass(const std::string& year, int currentYear)
{
    // Limits the text to two or four digits, so stoi below can neither throw nor overflow.
    if (!allDigits(year) || (year.size() != 2 && year.size() != 4))
        return std::nullopt;
    int y = std::stoi(year);
    // 81 becomes 1981 and 80 becomes 2080; a year that ends up after currentYear gets no class.
    if (year.size() == 2)
        y += y > 80 ? 1900 : 2000;
    if (y == currentYear)
        return AgeClass::Young;
    if (y == currentYear - 1)
        return AgeClass::Yearling;
    if (y < currentYear - 1)
        return AgeClass::Old;
    return std::nullopt;
}

// Halves go up, so 349.5 becomes 350 and leaves the middle distance.
std::int64_t roundedDistance(double distance) { return static_cast<std::int64_t>(std::floor(distance + 0.5)); }

// Needs the rounded whole number, on which the first two tests are exact opposites: 349 passes
// only the first, 350 only the second, 475 the second and third.
DistanceClasses classesOfDistance(std::int64_t rounded) { return {rounded < 350, rounded > 349, rounded > 474}; }

int nominationItems(const std::string& nominationString, const std::string& name, const std::string& code)
{
    // The level digit only marks pool items, which never match a competition.
    const auto entries = race::splitNominationString(nominationString, 1);
    // Name and code must both match exactly; an item entered twice counts twice.
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const race::NominationEntry& e) {
        return e.name == name && e.code == code;
    }));
}

std::vector<const char*> loftSubCompetitions(AgeClass age, DistanceClasses d)
{
    return youngOrOld(age, d, {"YoungLoft", "OldAllLoft", "OldMidLoft", "OldLongLoft"});
}

std::vector<const char*> aceSubCompetitions(AgeClass age, DistanceClasses d)
{
    switch (age) {
    case AgeClass::Young: return {"YoungAce"};
    case AgeClass::Old: {
        // Marathon comes on top of long: an old bird at 500 enters OldAllAce, OldLongAce and
        // OldMarAce.
        std::vector<const char*> subs = {"OldAllAce", d.mid ? "OldMidAce" : "OldLongAce"};
        if (d.marathon)
            subs.push_back("OldMarAce");
        return subs;
    }
    case AgeClass::Yearling:
        if (d.mid)
            return {"YearAllAce", "YearMidAce"};
        return {"YearAllAce"};
    }
    return {};
}

std::vector<const char*> teamSubCompetitions(AgeClass age, DistanceClasses d)
{
    return youngOrOld(age, d, {"YoungTeam", "OldAllTeam", "OldMidTeam", "OldLongTeam"});
}

std::int64_t teamScore(bool nominated, std::int64_t levelPigeons, const std::vector<std::int64_t>& positions)
{
    // The limits keep their fractions: 25 pigeons give 2.5 and 5.
    const double t10 = static_cast<double>(levelPigeons) * 10 / 100;
    const double t20 = static_cast<double>(levelPigeons) * 20 / 100;
    std::int64_t score = 0;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const auto p = static_cast<double>(positions[i]);
        // The index is the bird's order in the list, the value its place. For a nominated team
        // among 200 pigeons the limits are 20 and 40, so places 15, 30 and 35 score 15 + 10 + 10 =
        // 35.
        const bool firstTwo = i < 2;
        const bool thirdToFifth = i >= 2 && i < 5;
        if (nominated) {
            if (firstTwo && p <= t10)
                score += 15;
            if (firstTwo && t10 <= p && p <= t20)
                score += 10;
            if (thirdToFifth && p <= t20)
                score += 10;
        } else if (!thirdToFifth && p <= t20) {
            score += 5;
        }
    }
    return score;
}

}
