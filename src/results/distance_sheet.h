// The distance sheet behind "Distances per Club": one row per member of a club,
// the loft's co-ordinates and the member's distance to every race station, built
// afresh at each print so a station added since the menu opened prints too.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace results {

// A station as its column header shows it.
struct SheetStation {
    std::string name;       // whole; the header cuts it
    std::string latitude;   // co-ordinate texts
    std::string longitude;
};

// Degrees and minutes whole, the seconds in their shortest decimal form, joined
// by ".": 26, 8, 3.5 gives "26.8.3.5".
std::string coordinateText(long long degrees, long long minutes, double seconds);
// Three decimals with a "." whatever the desktop's separator.
std::string sheetDistanceText(double distance);

// Stations printed on one report of the distance list.
inline constexpr std::size_t kStationsPerReport = 8;
// Reports needed for the stations: none without a station.
inline std::size_t distanceReportCount(std::size_t stations)
{
    return (stations + kStationsPerReport - 1) / kStationsPerReport;
}

// Makes `DistanceTemp` of `database` anew and empty, with one column per station
// now in `DistPoint` (see catalogue/distance_sheet.h). Returns the stations in
// `DistPoint` order.
std::vector<SheetStation> resetDistanceSheet(const std::string& database);

// Makes `DistanceTemp` of `database` anew as resetDistanceSheet does, with a row per member whose `OrgName` is `club`
// (without regard to case, as the club order reads it), in member number order; a member without a distance to a station leaves its cell
// empty. Returns the stations in `DistPoint` order.
std::vector<SheetStation> buildDistanceSheet(const std::string& database, const std::string& club);

}
