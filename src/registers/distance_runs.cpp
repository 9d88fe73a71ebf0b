/*
 * Recomputes the stored distances of a whole database, either straight from loft to station or by
 * way of a break point. Both runs first load the lofts into a map by member number, then walk the
 * distance rows once, look up each row's member and station, and overwrite the distance when both
 * are known and the formula gives one. Pairs without a result keep their old value and are
 * collected in the outcome, which unsettledMessage turns into text for the user. Choice of
 * formula, unit and rounding is left to storedDistance.
 */
#include "distance_runs.h"

#include "distance.h"
#include "distance_rows.h"
#include "point_fields.h"
#include "register_tables.h"
#include "store/job_unit.h"
#include "store/table.h"

#include <algorithm>
#include <unordered_map>

namespace registers {

namespace {

// More names than this and the message tells how many more there are.
constexpr std::size_t kNamedPairs = 20;
constexpr const char* breakPointName = "Break Point";

struct Loft {
    std::string label;   // "Member (MemNo)"
    Coordinates at;
};

// Members with a loft, by number.
std::unordered_map<std::string, Loft> lofts(const std::string& database)
{
    // Members without co-ordinates are left out of the map, so a failed lookup is how a run passes
    // over them.
    std::unordered_map<std::string, Loft> found;
    store::Table members(database, membersTable);
    members.open();
    for (members.first(); !members.eof(); members.next()) {
        const Coordinates at = readPoint(members, loftFields);
        if (at.hasCoordinates())
            found.emplace(members.asString("MemNo"),
                          Loft{members.asString("MemberName") + " (" + members.asString("MemNo") + ")", at});
    }
    return found;
}

// Stations with co-ordinates, by name.
std::unordered_map<std::string, Coordinates> stationPoints(store::Table& stations)
{
    std::unordered_map<std::string, Coordinates> found;
    for (stations.first(); !stations.eof(); stations.next()) {
        const Coordinates at = readPoint(stations, stationFields);
        if (at.hasCoordinates())
            found.emplace(stations.asString("RaceName"), at);
    }
    return found;
}

std::string pairName(const std::string& from, const std::string& to) { return from + " to " + to; }

// Posts one row at once; the transaction or job around the call decides whether it lasts.
void setDistance(store::Table& rows, const char* field, double distance)
{
    rows.edit();
    rows.setFloat(field, distance);
    rows.post();
}

}

// Holds lofts and station points in memory, so a distance row costs two lookups and at most one
// calculation. For a member with a loft, and stations A and B of which only A has co-ordinates,
// the row for A is written and the row for B is left.
DistanceRunOutcome coordinateRun(const std::string& database, const DistanceChoice& choice)
{
    DistanceRunOutcome outcome;
    const auto members = lofts(database);
    std::unordered_map<std::string, Coordinates> stations;
    {
        store::Table stationRows(database, stationsTable);
        stationRows.open();
        stations = stationPoints(stationRows);
    }

    // Every member and station pair has at most one row: one walk of the rows
    // reaches each pair once, without a search per pair.
    store::Table distances(database, distancesTable);
    distances.open();
    store::Transaction unit(distances);
    for (distances.first(); !distances.eof(); distances.next()) {
        const auto loft = members.find(distances.asString("MemNo"));
        if (loft == members.end())
            continue;
        const std::string stationName = distances.asString("RaceName");
        const auto station = stations.find(stationName);
        if (station == stations.end())
            continue;
        const auto distance = storedDistance(choice.formula, choice.measure, loft->second.at, station->second);
        // A pair without a result is not counted as written, and the run goes on with the next
        // row.
        if (!distance) {
            outcome.unsettled.push_back(pairName(loft->second.label, stationName));
            continue;
        }
        setDistance(distances, "Distance", *distance);
        ++outcome.written;
    }
    unit.commit();
    return outcome;
}

DistanceRunOutcome breakPointRun(const std::string& database, const DistanceChoice& choice)
{
    DistanceRunOutcome outcome;
    // Starts at 0 degrees, so a table without a row and a point without co-ordinates take the same
    // early return, before any job is begun.
    Coordinates breakPoint;
    {
        store::Table breakPoints(database, breakPointTable);
        breakPoints.open();
        breakPoints.first();
        if (!breakPoints.eof())
            breakPoint = readPoint(breakPoints, stationFields);
    }
    if (!breakPoint.hasCoordinates())
        return outcome;

    const auto members = lofts(database);
    store::Table stationRows(database, stationsTable);
    stationRows.open();
    store::Table distances(database, distancesTable);
    distances.open();
    // The stations' break distances and the members' distances as one job: the
    // distances, by far the most rows, commit last and need no record.
    store::JobUnit job(database, breakPointRunJob);
    job.joinLast(distances);
    // Holds only stations settled in this run. One that is missing here, for want of co-ordinates
    // or of a result, leaves its members' rows untouched in the second walk.
    std::unordered_map<std::string, double> breakDistances;
    for (stationRows.first(); !stationRows.eof(); stationRows.next()) {
        const Coordinates at = readPoint(stationRows, stationFields);
        if (!at.hasCoordinates())
            continue;
        const std::string name = stationRows.asString("RaceName");
        const auto distance = storedDistance(choice.formula, choice.measure, breakPoint, at);
        if (!distance) {
            outcome.unsettled.push_back(pairName(breakPointName, name));
            continue;
        }
        setDistance(stationRows, "BreakDistance", *distance);
        breakDistances.emplace(name, *distance);
        ++outcome.written;
    }

    // A member's distance to the break point, reckoned at its first row.
    std::unordered_map<std::string, std::optional<double>> toBreakPoint;
    for (distances.first(); !distances.eof(); distances.next()) {
        const std::string memNo = distances.asString("MemNo");
        const auto loft = members.find(memNo);
        if (loft == members.end())
            continue;
        const auto station = breakDistances.find(distances.asString("RaceName"));
        if (station == breakDistances.end())
            continue;
        // The result is kept even when it is empty, so a member with no distance to the break
        // point is reckoned and reported once, not once for each station.
        auto reckoned = toBreakPoint.find(memNo);
        if (reckoned == toBreakPoint.end()) {
            reckoned = toBreakPoint
                           .emplace(memNo, storedDistance(choice.formula, choice.measure, loft->second.at,
                                                          breakPoint))
                           .first;
            if (!reckoned->second)
                outcome.unsettled.push_back(pairName(loft->second.label, breakPointName));
        }
        if (!reckoned->second)
            continue;
        // Both parts are already rounded to thousandths and in the same unit: 250.123 to the
        // station and 3.457 from the loft give 253.58.
        setDistance(distances, "Distance", BreakPointDistance(station->second, *reckoned->second));
        ++outcome.written;
    }
    // An exception above skips this line, so station rows already posted do not stand without the
    // members' rows that rest on them.
    job.commit();
    return outcome;
}

std::optional<std::string> unsettledMessage(const DistanceRunOutcome& outcome)
{
    if (outcome.unsettled.empty())
        return std::nullopt;
    std::string text = "No distance could be calculated between these points, so their distances were left as "
                       "they were. Please check their co-ordinates:";
    // 23 unsettled pairs give 20 names and then "... and 3 more"; exactly 20 give no such last
    // line.
    const std::size_t shown = std::min(outcome.unsettled.size(), kNamedPairs);
    for (std::size_t i = 0; i < shown; ++i)
        text += "\n" + outcome.unsettled[i];
    if (outcome.unsettled.size() > shown)
        text += "\n... and " + std::to_string(outcome.unsettled.size() - shown) + " more";
    return text;
}

std::string distanceMeasure(const std::string& database)
{
    store::Table fixed(database, fixedInformationTable);
    fixed.open();
    fixed.first();
    return fixed.eof() ? std::string() : fixed.asString("Measure");
}

void purgeDistanceTables(const std::string& database)
{
    // The distances lead the list because the first table commits last, after the stations.
    purgeAsOneJob(database, distancePurgeJob,
                  {{distancesTable, "MemberName"}, {distancesTable, "RaceName"}, {stationsTable, "RaceName"}});
}

}
