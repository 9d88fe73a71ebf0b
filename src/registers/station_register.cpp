/*
 * Keeps the race stations and the break point. The functions that return a verdict make their
 * checks before the first write, so a refusal leaves the tables as they were. Adding, renaming,
 * deleting and completing stations concern the distance rows too, so they run inside a
 * DistanceJob, created before the first write and committed after the last. A station that a race
 * names is neither renamed nor deleted, though its co-ordinates may change.
 */
#include "station_register.h"

#include "distance_rows.h"
#include "point_fields.h"
#include "race/settled_races.h"
#include "register_tables.h"
#include "rows_with.h"
#include "store/bound_table.h"
#include "store/job_unit.h"
#include "store/table.h"
#include "typed_text.h"

#include <memory>
#include <optional>

namespace registers {

namespace {

// The second member stays at its default here and in accepted; refusedCoordinate alone fills it,
// so it means something just for a Coordinate fault.
StationVerdict refused(StationFault fault, const char* message) { return {fault, {}, message, {}}; }

StationVerdict refusedCoordinate(const CoordinateReading& reading)
{
    return {StationFault::Coordinate, reading.field, reading.message, {}};
}

StationVerdict accepted(const std::string& name) { return {StationFault::None, {}, {}, name}; }

// A job over stations and their distance rows, one unit: the rows, by far the
// most written, commit last.
struct DistanceJob {
    // Declared before the unit, so the table exists when the unit joins it and is destroyed after
    // the unit that was handed it.
    std::unique_ptr<store::Table> distances;
    store::JobUnit unit;

    DistanceJob(const std::string& database, const std::string& name)
        : distances(store::openedTable(database, distancesTable)), unit(database, name)
    {
        unit.joinLast(*distances);
    }
};

// The refusal to delete or rename `station`, `usedText` for one a race names;
// none when it is found in the open register, which then stands on it.
std::optional<StationVerdict> refusalOfChange(store::Table& stations, const std::string& database,
                                              const std::string& station, const char* usedText)
{
    // An empty name is refused without a search. The search leaves the register on the station,
    // and stationInUse then looks through a table of its own, so the caller finds that position
    // unchanged.
    if (station.empty() || !stations.findKey({station}))
        return refused(StationFault::NotPicked, stationNotPickedText);
    if (stationInUse(database, station))
        return refused(StationFault::UsedByRace, usedText);
    return std::nullopt;
}

}

std::string stationAddJob(const std::string& name) { return "Adding of the race station " + name; }

std::string stationRenameJob(const std::string& name) { return "Renaming of the race station " + name; }

std::string stationDeleteJob(const std::string& name) { return "Deletion of the race station " + name; }

StationVerdict addStation(const std::string& database, const std::string& typedName,
                          const CoordinateTexts& coordinates)
{
    const std::string name = trimmedText(typedName);
    if (name.empty())
        return refused(StationFault::NoName, stationNameMissingText);
    const CoordinateReading reading = readCoordinates(coordinates);
    if (!reading.coordinates)
        return refusedCoordinate(reading);

    store::Table stations(database, stationsTable);
    stations.open();
    if (stations.findKey({name}))
        return refused(StationFault::OnFile, stationOnFileText);
    // Opened after the checks on name, co-ordinates and key, so a refusal begins no job.
    DistanceJob job(database, stationAddJob(name));
    stations.append();
    stations.setString("RaceName", name);
    writePoint(stations, stationFields, *reading.coordinates);
    stations.post();
    // Read back after the post, so the verdict carries the name as the table holds it.
    const std::string added = stations.asString("RaceName");
    // Runs after the post, when the new station is in the table, and before the commit, so that
    // the station and its distance rows belong to one unit.
    DistanceRowCompletion(database);
    job.unit.commit();
    return accepted(added);
}

// Writes the station's own row and no distance rows, so it opens no DistanceJob. The name, by
// which races refer to the station, stays, so stationInUse is not asked.
StationVerdict changeStationCoordinates(const std::string& database, const std::string& station,
                                        const CoordinateTexts& coordinates)
{
    const CoordinateReading reading = readCoordinates(coordinates);
    if (!reading.coordinates)
        return refusedCoordinate(reading);
    store::Table stations(database, stationsTable);
    stations.open();
    if (station.empty() || !stations.findKey({station}))
        return refused(StationFault::NotPicked, stationNotPickedText);
    stations.edit();
    writePoint(stations, stationFields, *reading.coordinates);
    stations.post();
    return accepted(station);
}

bool stationInUse(const std::string& database, const std::string& station)
{
    store::Table races(database, race::raceProgrammeTable);
    // Races point to their station by name in RacePoint, so one row left by the filter is enough;
    // an empty programme gives false.
    races.setFilter("RacePoint", station);
    races.open();
    return !races.eof();
}

StationVerdict deleteStation(const std::string& database, const std::string& station)
{
    store::Table stations(database, stationsTable);
    stations.open();
    if (auto refusal = refusalOfChange(stations, database, station, stationUsedText))
        return *refusal;

    DistanceJob job(database, stationDeleteJob(station));
    deleteRowsWith(*job.distances, "RaceName", station);
    // The register still stands on the station found by refusalOfChange, as the deletion above
    // moved through the distance table only.
    stations.deleteRow();
    job.unit.commit();
    return accepted(station);
}

StationVerdict renameStation(const std::string& database, const std::string& station, const std::string& typedName)
{
    const std::string name = trimmedText(typedName);
    if (name.empty())
        return refused(StationFault::NoName, stationNameMissingText);
    store::Table stations(database, stationsTable);
    stations.open();
    if (auto refusal = refusalOfChange(stations, database, station, stationUsedForRenameText))
        return *refusal;
    // The station's own name is on file too, so renaming Colesburg to Colesburg is refused as
    // taken.
    if (stations.findKey({name}))
        return refused(StationFault::Taken, stationTakenText);
    // The search for the new name may have moved the register, so it goes back to the station
    // before the edit.
    stations.findKey({station});

    DistanceJob job(database, stationRenameJob(station));
    store::Table& distances = *job.distances;
    stations.edit();
    stations.setString("RaceName", name);
    stations.post();
    const std::string stored = stations.asString("RaceName");
    // The rows are known before any moves in key order. A row left under the new
    // name by a station gone before gives way to the member's row of this station.
    for (const store::Bookmark& mark : rowsWith(distances, "RaceName", station)) {
        distances.gotoBookmark(mark);
        const std::string memNo = distances.asString("MemNo");
        // Say member 12 has rows for Colesburg and Hanover, and Colesburg becomes Hanover: the old
        // 12;Hanover row is deleted, then the 12;Colesburg row takes its key. Left in place, it
        // would clash with that key.
        if (distances.findKey({memNo, stored}))
            distances.deleteRow();
        // The search or the deletion may have moved the table, and the edit must fall on the row
        // being renamed.
        distances.gotoBookmark(mark);
        distances.edit();
        distances.setString("RaceName", stored);
        distances.post();
    }
    job.unit.commit();
    return accepted(stored);
}

void completeStations(const std::string& database)
{
    DistanceJob job(database, stationCompletionJob);
    // Stations without a name go first, so that the completion does not meet them.
    BlankRowPurge(database, stationsTable, "RaceName");
    DistanceRowCompletion(database);
    job.unit.commit();
}

CoordinateTexts breakPointTexts(const std::string& database)
{
    store::Table breakPoints(database, breakPointTable);
    breakPoints.open();
    breakPoints.first();
    // A break point not yet saved reads as six zeros, in the same form as a stored one.
    if (breakPoints.eof())
        return {"0", "0", "0", "0", "0", "0"};
    return pointTexts(breakPoints, stationFields);
}

StationVerdict saveBreakPoint(const std::string& database, const CoordinateTexts& coordinates)
{
    const CoordinateReading reading = readCoordinates(coordinates);
    if (!reading.coordinates)
        return refusedCoordinate(reading);
    store::Table breakPoints(database, breakPointTable);
    breakPoints.open();
    breakPoints.first();
    // An empty table gets its first row; later saves rewrite that row, so repeated saving does not
    // pile up rows.
    if (breakPoints.eof())
        breakPoints.append();
    else
        breakPoints.edit();
    writePoint(breakPoints, stationFields, *reading.coordinates);
    breakPoints.post();
    return {};
}

}
