// Distances between lofts and stations: the two formulas on the worked pairs,
// in kilometres and the organisation's miles, and the stored rounding.
#include "registers/distance.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using registers::Coordinates;

Coordinates at(int latD, int latM, double latS, int longD, int longM, double longS)
{
    return {{latD, latM, latS}, {longD, longM, longS}};
}

const Coordinates loft = at(25, 30, 0, 28, 12, 0);
const Coordinates station = at(33, 54, 0, 18, 24, 0);
const Coordinates north = at(25, 0, 0, 28, 0, 0);
const Coordinates northEast = at(26, 0, 0, 29, 0, 0);

TEST(Distance, WorkedPairs)
{
    // A mile here is about 1.584 km (1327.677 / 838.255), not the statute 1.609, so a standard
    // conversion factor would break these cases. The unit is matched with its capital: "miles"
    // falls through to kilometres.
    struct Case { const char* what; Coordinates from, to; const char* formula; const char* measure; double want; };
    const Case cases[] = {
        {"WGS84, km", loft, station, "WGS84", "Km", 1327.677},
        {"WGS84, miles from the unrounded km", loft, station, "WGS84", "Miles", 838.255},
        {"Clarke, km", loft, station, "Clarke", "Km", 1329.062},
        {"Clarke, miles", loft, station, "Clarke", "Miles", 839.130},
        {"no choice made: WGS84", loft, station, "", "Km", 1327.677},
        {"either way round", station, loft, "WGS84", "Km", 1327.677},
        {"one degree apart, WGS84", north, northEast, "WGS84", "Km", 149.598},
        {"one degree apart, Clarke", north, northEast, "Clarke", "Km", 149.597},
        {"one degree apart, WGS84 miles", north, northEast, "WGS84", "Miles", 94.452},
        {"one degree apart, Clarke miles", north, northEast, "Clarke", "Miles", 94.451},
        {"any other unit is km", north, northEast, "WGS84", "miles", 149.598},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(registers::storedDistance(c.formula, c.measure, c.from, c.to), std::optional<double>(c.want));
    }
}

TEST(Distance, CoincidentPointsAreZeroApart)
{
    // Vincenty's formula divides by the sine of the angle between the points, which is 0 here, so
    // a coincident pair needs its own answer instead of 0/0.
    EXPECT_EQ(registers::VincentyDistance(loft, loft), std::optional<double>(0.0));
    EXPECT_EQ(registers::ClarkeDistance(loft, loft), 0.0);
    EXPECT_EQ(registers::storedDistance("WGS84", "Miles", station, station), std::optional<double>(0.0));
}

TEST(Distance, NearlyAntipodalPointsGiveNoDistance)
{
    // Reachable only with co-ordinates typed with a minus sign.
    struct Case { const char* what; Coordinates from, to; };
    const Case cases[] = {
        {"on the equator, half the world apart", at(0, 0, 0, 0, 0, 0), at(0, 0, 0, 180, 0, 0)},
        {"across the globe", at(10, 0, 0, 0, 0, 0), at(-10, 0, 0, 179, 59, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(registers::VincentyDistance(c.from, c.to), std::nullopt);
        EXPECT_EQ(registers::storedDistance("WGS84", "Km", c.from, c.to), std::nullopt);
        // Clarke's formula answers both pairs, the one on the equator included, so latitude 0 is
        // an ordinary value at this level; it is the runs that take it as lacking.
        EXPECT_TRUE(registers::storedDistance("Clarke", "Km", c.from, c.to).has_value());
    }
}

TEST(Distance, RoundingToThousandths)
{
    // 0.0625 and 2.0625 are exact in binary, and rounding halves to even would give 0.062 and
    // 2.062. 149.5975 is stored slightly low, yet multiplying it by 1000 in double gives exactly
    // 149597.5, so scaling and then rounding halves up would wrongly return 149.598.
    struct Case { const char* what; double value, want; };
    const Case cases[] = {
        {"down", 838.2553089395802, 838.255},
        {"up", 1327.676812233049, 1327.677},
        {"an exact half goes up", 0.0625, 0.063},
        {"an exact half goes up again", 2.0625, 2.063},
        {"just under a half in binary goes down", 149.5975, 149.597},
        {"already three decimals", 567.429, 567.429},
        {"whole", 150, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(registers::DistanceRounding(c.value), c.want);
    }
}

TEST(Distance, BreakPointSumIsNotRoundedAgain)
{
    // In double 0.1 + 0.2 is 0.30000000000000004. Rounding the sum to thousandths would turn it
    // into 0.3 and fail both this check and the next.
    EXPECT_EQ(registers::BreakPointDistance(0.1, 0.2), 0.1 + 0.2);
    EXPECT_NE(registers::BreakPointDistance(0.1, 0.2), 0.3);
    EXPECT_EQ(registers::BreakPointDistance(500.125, 7.5), 507.625);
}

}
