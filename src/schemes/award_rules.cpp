/*
 * Works out ages, distance classes, places, points and percentages from plain values, without
 * tables or shared state. A ring year is first normalised and then compared with the current year
 * to give the age, which in turn selects the distance bounds. An empty optional means the bird
 * does not qualify, and callers have to test for it.
 */
#include "award_rules.h"

#include "store/text_format.h"

#include <cmath>
#include <cstdlib>

namespace schemes {

namespace {

bool allDigits(const std::string& text)
{
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return !text.empty();
}

}

std::optional<int> fourDigitRingYear(const std::string& year)
{
    if (!allDigits(year))
        return std::nullopt;
    if (year.size() == 4)
        return std::atoi(year.c_str());
    if (year.size() == 2) {
        const int yy = std::atoi(year.c_str());
        // 81 becomes 1981, but 80 becomes 2080, which the age functions refuse as long as the
        // current year is earlier.
        return yy > 80 ? 1900 + yy : 2000 + yy;
    }
    return std::nullopt;
}

std::optional<AwardAge> crpuAge(const std::string& year, int currentYear)
{
    const auto ring = fourDigitRingYear(year);
    if (!ring || *ring > currentYear)
        return std::nullopt;
    if (*ring == currentYear)
        return AwardAge::Young;
    return *ring == currentYear - 1 ? AwardAge::Yearling : AwardAge::Old;
}

std::optional<AwardAge> uprAge(const std::string& year, int currentYear)
{
    const auto ring = fourDigitRingYear(year);
    if (!ring || *ring > currentYear)
        return std::nullopt;
    return *ring == currentYear ? AwardAge::Young : AwardAge::Old;
}

ClassSet crpuClasses(AwardAge age, double distance)
{
    const double rounded = std::nearbyint(distance);   // the default rounding mode: half to even
    if (age == AwardAge::Young)
        return {distance > 99 && rounded < 299, distance > 249 && rounded < 399, distance > 350};
    // At 398.5 the distance rounds to 398 and is both short and mid; at 398.6 it rounds to 399 and
    // is mid only.
    return {distance > 99 && rounded < 399, distance > 299 && rounded < 599, distance > 500};
}

ClassSet uprClasses(AwardAge age, double distance)
{
    if (age == AwardAge::Young)
        return {distance < 375, false, distance > 374};
    // The bounds overlap: 360 is short and mid, 575 is mid and long.
    return {distance < 375, distance > 350 && distance < 600, distance > 549};
}

int crpuAwardPlaces(std::int64_t clubMembers)
{
    if (clubMembers <= 2)
        return 0;
    if (clubMembers <= 7)
        return 7;
    if (clubMembers <= 11)
        return 11;
    if (clubMembers <= 15)
        return 15;
    return clubMembers <= 19 ? 19 : 25;
}

std::string fixedText(double value, int decimals) { return store::formatFixed(value, decimals); }

double roundedTo(double value, int decimals) { return store::readNumberText(fixedText(value, decimals)); }

double crpuAwardPoints(int places, std::int64_t position, double distance, std::int64_t clubPigeons)
{
    // Place 2 of 7 over a distance of 250 with 60 birds gives 6 + 2.5 + 0.6 = 9.1. A position
    // beyond the places is not refused here and yields zero or less for this part.
    const double placePoints = static_cast<double>(places + 1 - position);
    return roundedTo(placePoints + distance / 100 + static_cast<double>(clubPigeons) / 100, 2);
}

int uprCountingBirds(std::int64_t birdsShipped)
{
    if (birdsShipped <= 20)
        return 2;
    // Adding 9 makes the whole-number division round up. The early return matters for 10 birds or
    // fewer, where this would give 1 or 0.
    return static_cast<int>((birdsShipped + 9) / 10);
}

std::optional<double> topFifthPercentage(std::int64_t position, std::int64_t birds)
{
    if (birds <= 0 || position <= 0)
        return std::nullopt;
    // position < birds / 5, kept in whole numbers
    if (position * 5 >= birds)
        return std::nullopt;
    return static_cast<double>(position) * 100 / static_cast<double>(birds);
}

}
