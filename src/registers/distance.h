// A loft's distance from a race station, the one number every velocity rests on.
// The constants (the ellipsoid, pi to 11 decimals, the miles factor) are kept as
// they are: stored distances must agree between organisations that exchange them.
#pragma once
#include "coordinates.h"

#include <optional>
#include <string>

namespace registers {

// Kilometres to the organisation's miles; not the statute mile's 0.621371.
inline constexpr double MilesFactor = 0.63137;

// Geodesic distance in kilometres on the ellipsoid a = 6378137 m,
// f = 1/298.25722210088 (Vincenty's inverse formula). Coincident points give 0.
// Nothing when the iteration does not settle within 200 rounds (nearly
// antipodal points, reachable only with co-ordinates typed with a minus sign):
// the caller keeps the distance it had.
std::optional<double> VincentyDistance(const Coordinates& from, const Coordinates& to);

// The older ellipsoidal-plane approximation, in kilometres; always a number.
double ClarkeDistance(const Coordinates& from, const Coordinates& to);

// A distance rounded to the nearest thousandth (half away from zero), as the
// distance tables store it.
double DistanceRounding(double distance);

// The station's stored break distance plus the loft's rounded distance to the
// break point, not rounded again.
double BreakPointDistance(double stationBreakDistance, double loftToBreakPoint);

// The stored form of a computed distance: the formula named by `formula`
// (ClarkeDistance for "Clarke", VincentyDistance otherwise, also when no choice
// was made), times MilesFactor when `measure` is "Miles", then DistanceRounding.
// Nothing when VincentyDistance gives nothing.
std::optional<double> storedDistance(const std::string& formula, const std::string& measure,
                                     const Coordinates& from, const Coordinates& to);

}
