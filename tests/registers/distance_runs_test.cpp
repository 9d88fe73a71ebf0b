// The two distance runs over a small organisation: what each writes, what it
// passes over, and the pairs the formula cannot settle.
#include "registers_fixture.h"

#include "registers/distance.h"
#include "registers/distance_runs.h"
#include "store/text_format.h"

#include <optional>

using Column = std::vector<std::string>;
using registers::Coordinates;

namespace {

// The worked pair: 1327.677 km by WGS84, 1329.062 km by Clarke.
const Coordinates loftAt{{25, 30, 0}, {28, 12, 0}};
const Coordinates stationAt{{33, 54, 0}, {18, 24, 0}};
// One degree apart: 149.598 km by WGS84.
const Coordinates northAt{{25, 0, 0}, {28, 0, 0}};
const Coordinates northEastAt{{26, 0, 0}, {29, 0, 0}};
// Nearly antipodal: no distance settles (co-ordinates typed with a minus sign).
const Coordinates farNorthAt{{10, 0, 0}, {0, 0, 0}};
const Coordinates farSouthAt{{-10, 0, 0}, {179, 59, 0}};

// Builds the six co-ordinate columns from two prefixes: "Lat" and "Long" give Lat1 to Lat3 and
// Long1 to Long3, holding degrees, minutes and seconds. Degrees and minutes go in as 64-bit
// integers, seconds as they are.
testsupport::FieldValues point(const std::string& lat, const std::string& lon, const Coordinates& at)
{
    return {{lat + "1", std::int64_t{at.latitude.degrees}},  {lat + "2", std::int64_t{at.latitude.minutes}},
            {lat + "3", at.latitude.seconds},                {lon + "1", std::int64_t{at.longitude.degrees}},
            {lon + "2", std::int64_t{at.longitude.minutes}}, {lon + "3", at.longitude.seconds}};
}

// The WGS84 distance as the text a table read gives. The optional is dereferenced unchecked, so
// the pair must be one that settles; farNorthAt to farSouthAt would not do.
std::string km(const Coordinates& from, const Coordinates& to)
{
    return store::formatFloat(*registers::storedDistance("WGS84", "Km", from, to));
}

class DistanceRunsTest : public RegistersTest {
protected:
    void addLoft(const std::string& memNo, const std::string& name, const Coordinates& at) const
    {
        auto row = point("Latitude", "Longitude", at);
        // The members' table spells its columns Latitude1 to Longitude3, the stations' table Lat1
        // to Long3, hence the different prefixes in the two helpers.
        row.insert(row.begin(), {{"MemNo", memNo}, {"MemberName", name}});
        addRow("MembersList1", row);
    }
    void addStationAt(const std::string& name, const Coordinates& at) const
    {
        auto row = point("Lat", "Long", at);
        row.insert(row.begin(), {"RaceName", name});
        addRow("DistPoint", row);
    }
    // Overwrites the co-ordinates in the table's first row and adds none. The values have to be
    // set between edit and post.
    void setBreakPoint(const Coordinates& at) const
    {
        store::Table breakPoint(folder(), "BreakPoint");
        breakPoint.open();
        breakPoint.first();
        breakPoint.edit();
        for (const auto& [field, value] : point("Lat", "Long", at))
            breakPoint.setValue(field, value);
        breakPoint.post();
    }
};

}

TEST_F(DistanceRunsTest, CoordinateRunWritesOnlyPairsWithCoordinatesAndRows)
{
    addLoft("1", "Jan Smit", loftAt);
    addLoft("2", "No Loft", Coordinates{});
    addStationAt("Cape Town", stationAt);
    addStationAt("Nowhere", Coordinates{{0, 30, 0}, {18, 0, 0}});   // latitude degrees 0: none
    addStationAt("Unlisted", stationAt);
    // The starting distances 1 to 4 all differ, so the comparison shows which rows the run left
    // alone.
    addDistance("1", "Cape Town", "Jan Smit", "1");
    addDistance("1", "Nowhere", "Jan Smit", "2");
    addDistance("2", "Cape Town", "No Loft", "3");
    addDistance("9", "Cape Town", "Gone", "4");   // no such member
    // "1/Unlisted" has no row: the run makes none.

    struct Case { const char* what; const char* formula; const char* measure; const char* want; };
    const Case cases[] = {
        {"WGS84 in km", "WGS84", "Km", "1327.677"},
        {"no choice made", "", "Km", "1327.677"},
        {"Clarke", "Clarke", "Km", "1329.062"},
        {"WGS84 in miles", "WGS84", "Miles", "838.255"},
    };
    // The cases share one table with no reset between them. The second writes 1327.677 over the
    // same 1327.677 and still counts one row written, so the count is of rows settled, not of
    // values changed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto outcome = registers::coordinateRun(folder(), {c.formula, c.measure});
        EXPECT_EQ(outcome.written, 1);
        EXPECT_TRUE(outcome.unsettled.empty());
        EXPECT_EQ(distances(), (Column{std::string("1/Cape Town/") + c.want, "1/Nowhere/2", "2/Cape Town/3",
                                       "9/Cape Town/4"}));
    }
}

TEST_F(DistanceRunsTest, APairThatDoesNotSettleKeepsItsDistanceAndIsNamed)
{
    // This loft has longitude 0 and still takes part, so a zero longitude, unlike latitude degrees
    // of 0, does not mean that co-ordinates are lacking.
    addLoft("1", "Jan Smit", farNorthAt);
    addStationAt("Antipode", farSouthAt);
    addStationAt("Near", northAt);
    addDistance("1", "Antipode", "Jan Smit", "77");
    addDistance("1", "Near", "Jan Smit");

    const auto outcome = registers::coordinateRun(folder(), {"WGS84", "Km"});
    EXPECT_EQ(outcome.written, 1);
    EXPECT_EQ(outcome.unsettled, Column{"Jan Smit (1) to Antipode"});
    // The pair that fails keeps its 77 and does not stop the run: the other station's blank
    // distance is still filled in.
    EXPECT_EQ(distances(), (Column{"1/Antipode/77", "1/Near/" + km(farNorthAt, northAt)}));
    const auto message = registers::unsettledMessage(outcome);
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(message->find("\nJan Smit (1) to Antipode"), std::string::npos);

    // Clarke's formula settles the same pair, so nothing is left to name and there is no message
    // at all.
    EXPECT_EQ(registers::unsettledMessage(registers::coordinateRun(folder(), {"Clarke", "Km"})), std::nullopt);
}

// A member's distance here is the sum of two legs, station to break point and loft to break point,
// so a row is written only when both are known.
TEST_F(DistanceRunsTest, BreakPointRunAddsTheStationsBreakDistanceToTheLoftsOwn)
{
    addLoft("1", "At Break", northAt);
    addLoft("2", "Elsewhere", loftAt);
    addLoft("3", "No Loft", Coordinates{});
    addStationAt("Colesburg", northEastAt);
    addStationAt("Nowhere", Coordinates{{0, 0, 0}, {29, 0, 0}});
    addRow("DistPoint", {{"RaceName", "Nowhere Either"}, {"BreakDistance", 5.5}});
    for (const char* memNo : {"1", "2", "3"})
        for (const char* station : {"Colesburg", "Nowhere"})
            addDistance(memNo, station, "member", "9");

    // The catalogue's break point has no co-ordinates: nothing changes.
    auto outcome = registers::breakPointRun(folder(), {"WGS84", "Km"});
    EXPECT_EQ(outcome.written, 0);
    // Three members by two stations make six rows, each still at its 9.
    EXPECT_EQ(column("DistanceRecord", "Distance"), Column(6, "9"));
    EXPECT_EQ(column("DistPoint", "BreakDistance"), (Column{"", "", "5.5"}));

    setBreakPoint(northAt);
    outcome = registers::breakPointRun(folder(), {"WGS84", "Km"});
    // One station row gets its break distance, then the Colesburg rows of members 1 and 2 get
    // their sums. Member 3 has no loft to measure from.
    EXPECT_EQ(outcome.written, 1 + 2);
    EXPECT_TRUE(outcome.unsettled.empty());
    // Stations without co-ordinates keep their break distance and their members' distances.
    EXPECT_EQ(column("DistPoint", "BreakDistance"), (Column{"149.598", "", "5.5"}));
    const double loftLeg = *registers::storedDistance("WGS84", "Km", loftAt, northAt);
    // The station's leg enters the sum as stored, 149.598, and the loft's leg is rounded by
    // storedDistance before it is added.
    const std::string viaBreak = store::formatFloat(registers::BreakPointDistance(149.598, loftLeg));
    // Member 1's loft lies on the break point, so its own leg is 0 and the sum is the station's
    // 149.598 alone.
    EXPECT_EQ(distances(), (Column{"1/Colesburg/149.598", "1/Nowhere/9", "2/Colesburg/" + viaBreak, "2/Nowhere/9",
                                   "3/Colesburg/9", "3/Nowhere/9"}));

    // Miles apply to both legs.
    registers::breakPointRun(folder(), {"WGS84", "Miles"});
    EXPECT_EQ(column("DistPoint", "BreakDistance").front(), "94.452");
}

TEST_F(DistanceRunsTest, BreakPointRunNamesTheLegsThatDoNotSettle)
{
    setBreakPoint(farNorthAt);
    addLoft("1", "Near", northAt);
    addLoft("2", "Far", farSouthAt);
    addStationAt("Antipode", farSouthAt);
    addStationAt("Close", northAt);
    // A station row with neither name nor co-ordinates. It must pass quietly: the list of
    // unsettled legs below has no entry for it.
    addRow("DistPoint", {});
    for (const char* memNo : {"1", "2"})
        for (const char* station : {"Antipode", "Close"})
            addDistance(memNo, station, "member", "9");

    const auto outcome = registers::breakPointRun(folder(), {"WGS84", "Km"});
    // Each failing leg is named once, not once for each row it spoils: member 2's leg blocks two
    // rows but appears a single time. The station's leg comes before the loft's.
    EXPECT_EQ(outcome.unsettled, (Column{"Break Point to Antipode", "Far (2) to Break Point"}));
    // The station at the member's loft: the loft's leg and the station's are one length.
    const double leg = *registers::storedDistance("WGS84", "Km", farNorthAt, northAt);
    const std::string close = store::formatFloat(registers::BreakPointDistance(leg, leg));
    // Only member 1 to Close has both legs. The Antipode rows lack the station's leg and member 2
    // lacks its own, so those three keep their 9.
    EXPECT_EQ(distances(), (Column{"1/Antipode/9", "1/Close/" + close, "2/Antipode/9", "2/Close/9"}));
}
