/*
 * Builds a table with one row per club member and one column per race station. resetDistanceSheet
 * reads the stations and creates DistanceTemp with a column for each; buildDistanceSheet then
 * fills it from the members and their recorded distances. The returned station list is in column
 * order, so a caller can match names to columns.
 */
#include "distance_sheet.h"

#include "catalogue/distance_sheet.h"
#include "platform/paths.h"
#include "store/table.h"

#include <charconv>

namespace results {

std::string coordinateText(long long degrees, long long minutes, double seconds)
{
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, seconds).ptr;
    return std::to_string(degrees) + "." + std::to_string(minutes) + "." + std::string(buf, end);
}

std::string sheetDistanceText(double distance)
{
    char buf[64];
    // Three decimals are written every time, so 512.5 becomes "512.500".
    const auto end = std::to_chars(buf, buf + sizeof buf, distance, std::chars_format::fixed, 3).ptr;
    return std::string(buf, end);
}

std::vector<SheetStation> resetDistanceSheet(const std::string& database)
{
    std::vector<SheetStation> stations;
    {
        store::Table points(database, "DistPoint");
        points.open();
        for (points.first(); !points.eof(); points.next())
            stations.push_back({points.asString("RaceName"),
                                coordinateText(points.asInteger("Lat1"), points.asInteger("Lat2"), points.asFloat("Lat3")),
                                coordinateText(points.asInteger("Long1"), points.asInteger("Long2"),
                                               points.asFloat("Long3"))});
    }

    // The table's shape depends on the number of stations, so it is created anew at each reset and
    // not just emptied.
    store::Table(database, "DistanceTemp").createTable(catalogue::distanceSheetDef(stations.size()));
    return stations;
}

std::vector<SheetStation> buildDistanceSheet(const std::string& database, const std::string& club)
{
    const std::vector<SheetStation> stations = resetDistanceSheet(database);
    store::Table sheet(database, "DistanceTemp");
    sheet.open();
    store::Table members(database, "MembersList1"), distances(database, "DistanceRecord");
    members.open();
    // The loop below relies on this index keeping a club's members next to each other.
    members.setIndexName("MClub");
    distances.open();

    store::Transaction unit(sheet);
    if (members.findKey({club})) {
        // The walk starts at the club's first member and ends at the first row of another club,
        // ignoring case. An unknown club leaves the sheet empty.
        for (; !members.eof() && platform::sameNoCase(members.asString("OrgName"), club); members.next()) {
            const std::string memNo = members.asString("MemNo");
            sheet.append();
            sheet.setString("MemNo", memNo);
            sheet.setString("MemberName", members.asString("MemberName"));
            sheet.setString("Latitude", coordinateText(members.asInteger("Latitude1"), members.asInteger("Latitude2"),
                                                       members.asFloat("Latitude3")));
            sheet.setString("Longitude", coordinateText(members.asInteger("Longitude1"),
                                                        members.asInteger("Longitude2"), members.asFloat("Longitude3")));
            // Columns count from 1 and stations from 0, so stations[0] fills column 1. A member
            // without a recorded distance for a station gets no value in that column.
            for (std::size_t k = 0; k < stations.size(); ++k)
                if (distances.findKey({memNo, stations[k].name}))
                    sheet.setString(catalogue::distanceSheetColumn(k + 1),
                                    sheetDistanceText(distances.asFloat("Distance")));
            sheet.post();
        }
    }
    unit.commit();
    return stations;
}

}
