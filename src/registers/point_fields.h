// Where a point's six co-ordinates sit in a row: a member's loft in `MembersList1`,
// a station in `DistPoint`, the break point in `BreakPoint`. Read as numbers for
// the distance runs, as text for the windows, and written from checked values.
#pragma once
#include "coordinates.h"
#include "store/table.h"

#include <array>
#include <string>

namespace registers {

// The six field names in the order of CoordinateField.
using PointFields = std::array<const char*, 6>;

inline constexpr PointFields loftFields{"Latitude1", "Latitude2", "Latitude3",
                                        "Longitude1", "Longitude2", "Longitude3"};
// `DistPoint` and `BreakPoint` alike.
inline constexpr PointFields stationFields{"Lat1", "Lat2", "Lat3", "Long1", "Long2", "Long3"};

// The current row's point; an empty field reads 0.
Coordinates readPoint(const store::Table& table, const PointFields& fields);

// The current row's point as the windows show it: whole degrees and minutes, the
// seconds in their shortest decimal form, an empty field as "0".
std::array<std::string, 6> pointTexts(const store::Table& table, const PointFields& fields);

// Writes the point into the row being edited or appended.
void writePoint(store::Table& table, const PointFields& fields, const Coordinates& at);

}
