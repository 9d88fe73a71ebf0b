/*
 * Computes a loft-to-station distance and brings it to the form the tables store. storedDistance
 * is the way through: it picks the formula, converts kilometres to the chosen unit, and rounds
 * last. An empty result from VincentyDistance is passed on, so a caller must test it before
 * writing. The functions keep no state.
 */
#include "distance.h"

#include "store/text_format.h"

#include <cmath>

namespace registers {

namespace {

// pi as the stored distances were always computed with, not M_PI.
constexpr double kPi = 3.14159265359;
constexpr double kSemiMajorAxis = 6378137.0;
constexpr double kFlattening = 1.0 / 298.25722210088;
// Change in the longitude term, in radians, at which the iteration stops; on a radius of 6378137 m
// it is about 0.0003 mm.
constexpr double kSettled = 0.5e-13;
constexpr int kMaxRounds = 200;
// Enough digits that the rounding decides on the value as held.
constexpr int kExactDigits = 40;

double radians(const Angle& a)
{
    // 26 degrees 30 minutes 36 seconds gives 26 + 0.5 + 0.01 = 26.51 degrees before the
    // conversion.
    return (a.degrees + a.minutes / 60.0 + a.seconds / 3600.0) * kPi / 180.0;
}

}

std::optional<double> VincentyDistance(const Coordinates& from, const Coordinates& to)
{
    const double lat1 = radians(from.latitude), lon1 = radians(from.longitude);
    const double lat2 = radians(to.latitude), lon2 = radians(to.longitude);
    // The loop divides by the sine of the arc, which is 0 here.
    if (lat1 == lat2 && lon1 == lon2)
        return 0.0;

    const double r = 1.0 - kFlattening;
    // Tangents of the latitudes reduced to the auxiliary sphere; the loop reuses both variables
    // for the two components of sy.
    double tu1 = r * std::sin(lat1) / std::cos(lat1);
    double tu2 = r * std::sin(lat2) / std::cos(lat2);
    const double cu1 = 1.0 / std::sqrt(tu1 * tu1 + 1.0);
    const double su1 = cu1 * tu1;
    const double cu2 = 1.0 / std::sqrt(tu2 * tu2 + 1.0);
    double s = cu1 * cu2;
    const double baz = s * tu2;
    const double faz = baz * tu1;
    double x = lon2 - lon1;

    double sy = 0, cy = 0, y = 0, c2a = 0, cz = 0, e = 0, c = 0, d = 0;
    bool settled = false;
    for (int round = 0; round < kMaxRounds && !settled; ++round) {
        const double sx = std::sin(x);
        const double cx = std::cos(x);
        tu1 = cu2 * sx;
        tu2 = baz - su1 * cu2 * cx;
        sy = std::sqrt(tu1 * tu1 + tu2 * tu2);
        if (sy == 0.0)   // antipodal: no direction to iterate on
            return std::nullopt;
        cy = s * cx + faz;
        y = std::atan2(sy, cy);
        const double sa = s * sx / sy;
        c2a = 1.0 - sa * sa;
        // On a line along the equator c2a is 0, and the division by it is left out.
        cz = 2.0 * faz;
        if (c2a > 0.0)
            cz = cy - cz / c2a;
        e = 2.0 * cz * cz - 1.0;
        c = ((4.0 - 3.0 * c2a) * kFlattening + 4.0) * c2a * kFlattening / 16.0;
        d = x;
        x = ((e * cy * c + cz) * sy * c + y) * sa;
        x = (1.0 - c) * x * kFlattening + lon2 - lon1;
        settled = std::fabs(d - x) <= kSettled;
    }
    if (!settled)
        return std::nullopt;

    // From here x, c, d and s are reused for the series that turns the arc y into metres. Their
    // earlier values are no longer needed, while y, sy, cy, cz, e and c2a must come from the last
    // round.
    x = std::sqrt((1.0 / (r * r) - 1.0) * c2a + 1.0) + 1.0;
    x = (x - 2.0) / x;
    c = (x * x / 4.0 + 1.0) / (1.0 - x);
    d = (0.375 * x * x - 1.0) * x;
    x = e * cy;
    s = 1.0 - 2.0 * e;
    const double metres =
        ((((4.0 * sy * sy - 3.0) * s * cz * d / 6.0 - x) * d / 4.0 + cz) * sy * d + y) * c * kSemiMajorAxis * r;
    const double km = metres / 1000.0;
    if (!std::isfinite(km))
        return std::nullopt;
    return km;
}

double ClarkeDistance(const Coordinates& from, const Coordinates& to)
{
    const double lat1 = radians(from.latitude), lon1 = radians(from.longitude);
    const double lat2 = radians(to.latitude), lon2 = radians(to.longitude);
    // East-west distances shrink with latitude, so the longitude difference is scaled by the
    // cosine of the mean latitude.
    const double k = std::cos((lat1 + lat2) / 2.0);
    const double v2 = 1.0 + k * k / 146.0;
    const double dLat = lat1 - lat2;
    const double dLon = (lon1 - lon2) * k;
    return 6400.058893 * std::sqrt(dLat * dLat / (v2 * v2 * v2) + dLon * dLon / v2);
}

double DistanceRounding(double distance)
{
    return store::readNumberText(store::formatFixedHalfAway(distance, 3, kExactDigits));
}

double BreakPointDistance(double stationBreakDistance, double loftToBreakPoint)
{
    return stationBreakDistance + loftToBreakPoint;
}

std::optional<double> storedDistance(const std::string& formula, const std::string& measure,
                                     const Coordinates& from, const Coordinates& to)
{
    const std::optional<double> km = formula == "Clarke" ? ClarkeDistance(from, to) : VincentyDistance(from, to);
    if (!km)
        return std::nullopt;
    // Conversion comes before rounding, so stored miles keep three decimals at most: 100.5 km
    // gives 63.452685, stored as 63.453.
    const double inUnit = measure == "Miles" ? *km * MilesFactor : *km;
    return DistanceRounding(inUnit);
}

}
