// The distance sheet: a row per member of the club with the distances to every
// station under columns named by position, texts as the list prints them, and a
// sheet made afresh at each build.
#include "catalogue/distance_sheet.h"
#include "open_organisation.h"
#include "results/distance_sheet.h"
#include "store/engine.h"
#include "store/text_format.h"
#include "table_rows.h"

namespace {

using Texts = std::vector<std::string>;

// The text helpers are checked without opening a table. A coordinate is its three parts joined by
// dots, with no padding on the last one: 12 stays "12" and 0.125 keeps its three decimals.
TEST(DistanceSheetTexts, CoordinatesDistancesAndReportCounts)
{
    EXPECT_EQ(results::coordinateText(26, 8, 3.5), "26.8.3.5");
    EXPECT_EQ(results::coordinateText(-33, 0, 12), "-33.0.12");
    EXPECT_EQ(results::coordinateText(0, 0, 0.125), "0.0.0.125");
    // Distances are cut to three decimals by rounding and padded to three when shorter, so
    // 123.4564 gives 123.456 and 80 gives 80.000.
    EXPECT_EQ(results::sheetDistanceText(123.4564), "123.456");
    EXPECT_EQ(results::sheetDistanceText(80), "80.000");

    // One report is counted for each eight stations begun: 8 still fit one, 9 need two, 56 fill
    // exactly seven and 57 start the eighth.
    const std::pair<std::size_t, std::size_t> reports[] = {{0, 0}, {1, 1}, {8, 1}, {9, 2}, {56, 7}, {57, 8}, {60, 8}};
    for (const auto& [stations, want] : reports)
        EXPECT_EQ(results::distanceReportCount(stations), want) << stations << " stations";
}

class DistanceSheet : public testsupport::OpenOrganisation {
protected:
    void SetUp() override { open(race::Level::Club); }

    void station(const std::string& name, int lat1 = 28, int lat2 = 44, double lat3 = 0.5)
    {
        addRow("DistPoint", {{"RaceName", name},
                             {"Lat1", std::to_string(lat1)},
                             {"Lat2", std::to_string(lat2)},
                             {"Lat3", store::formatFloat(lat3)},
                             {"Long1", "24"},
                             {"Long2", "46"},
                             {"Long3", "0"}});
    }
    void member(const std::string& memNo, const std::string& club)
    {
        // The coordinates are the same for each member, so tests expect one repeated Latitude
        // text, and only MemNo tells the rows apart.
        addRow("MembersList1", {{"MemNo", memNo}, {"OrgName", club}, {"MemberName", "Flyer " + memNo},
                                {"Latitude1", "26"}, {"Latitude2", "8"}, {"Latitude3", "3.5"},
                                {"Longitude1", "28"}, {"Longitude2", "2"}, {"Longitude3", "0"}});
    }
    void distance(const std::string& memNo, const std::string& station, const std::string& km)
    {
        addRow("DistanceRecord", {{"MemNo", memNo}, {"RaceName", station}, {"Distance", km}});
    }
    Texts sheetColumn(const std::string& field) const
    {
        return testsupport::column(folder(), "DistanceTemp", field);
    }
};

TEST_F(DistanceSheet, OneRowPerClubMemberAndAColumnPerStationWhateverItsName)
{
    // Names equal but for case, and one no field could be named after.
    const Texts names = {"Kimberley", "KIMBERLEY", "De Aar (N); 2", "Beaufort West", "A", "B", "C", "D", "E"};
    // Nine stations are one more than a single report of eight holds, yet the sheet must carry a
    // column for each of them.
    for (const auto& n : names)
        station(n);
    member("9", "Kestrels");
    member("10", "Kestrels");
    member("11", "Falcons");
    distance("9", "Kimberley", "412.3456");
    distance("9", "KIMBERLEY", "1");
    distance("9", "De Aar (N); 2", "88");
    distance("10", "E", "77.5");
    // Member 11 belongs to the other club, so this distance must not turn up in the Kimberley
    // column.
    distance("11", "Kimberley", "5");
    store::engine().closeAll();

    const auto stations = results::buildDistanceSheet(folder(), "Kestrels");
    ASSERT_EQ(stations.size(), names.size());
    // The column of a station is its place in the stations' key order.
    const auto cells = [&](const std::string& name) {
        // The comparison is exact, which keeps Kimberley and KIMBERLEY apart. Columns are numbered
        // from 1 and k from 0, so station 0 is read from column 1.
        for (std::size_t k = 0; k < stations.size(); ++k)
            if (stations[k].name == name)
                return sheetColumn(catalogue::distanceSheetColumn(k + 1));
        // The empty list returned after this failure cannot match the two cells a caller expects.
        ADD_FAILURE() << name << " is not among the stations";
        return Texts{};
    };
    // "A" was added fifth but stands first, so the stations come back in key order and not in the
    // order of entry.
    EXPECT_EQ(stations[0].name, "A");
    EXPECT_EQ(stations[0].latitude, "28.44.0.5");
    EXPECT_EQ(stations[0].longitude, "24.46.0");

    EXPECT_EQ(sheetColumn("MemNo"), (Texts{"10", "9"}));   // text order, the other club left out
    EXPECT_EQ(sheetColumn("Latitude"), (Texts{"26.8.3.5", "26.8.3.5"}));
    // Cells follow the row order above: member 10 first, with no distance and so an empty cell,
    // then member 9 with 412.3456 rounded.
    EXPECT_EQ(cells("Kimberley"), (Texts{"", "412.346"}));
    EXPECT_EQ(cells("KIMBERLEY"), (Texts{"", "1.000"}));
    EXPECT_EQ(cells("De Aar (N); 2"), (Texts{"", "88.000"}));
    EXPECT_EQ(cells("E"), (Texts{"77.500", ""}));
    // A station nobody has a distance for keeps its column, with empty cells.
    EXPECT_EQ(cells("Beaufort West"), (Texts{"", ""}));
}

TEST_F(DistanceSheet, EachBuildMakesTheSheetAfreshWithTheStationsThereNow)
{
    station("Kimberley");
    member("1", "Kestrels");
    store::engine().closeAll();
    EXPECT_EQ(results::buildDistanceSheet(folder(), "Kestrels").size(), 1u);

    station("Upington");
    distance("1", "Upington", "300");
    store::engine().closeAll();
    const auto stations = results::buildDistanceSheet(folder(), "Kestrels");
    ASSERT_EQ(stations.size(), 2u);
    // Upington sorts after Kimberley and so takes column 2, which the first build had no station
    // for.
    EXPECT_EQ(sheetColumn(catalogue::distanceSheetColumn(2)), Texts{"300.000"});
    // Still one row after two builds: the second replaced the first and did not add to it.
    EXPECT_EQ(testsupport::rowCount(folder(), "DistanceTemp"), 1);

    // A club without members: the rows of the last build go.
    EXPECT_EQ(results::buildDistanceSheet(folder(), "Nobody").size(), 2u);
    // The stations are still returned for a club without members, but the sheet is left with no
    // rows.
    EXPECT_EQ(testsupport::rowCount(folder(), "DistanceTemp"), 0);
}

}
