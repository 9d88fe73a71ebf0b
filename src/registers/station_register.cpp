#include "station_register.h"

#include "distance_rows.h"
#include "point_fields.h"
#include "race/settled_races.h"
#include "register_tables.h"
#include "rows_with.h"
#include "store/table.h"
#include "typed_text.h"

namespace registers {

namespace {

StationVerdict refused(StationFault fault, const char* message) { return {fault, {}, message, {}}; }

StationVerdict refusedCoordinate(const CoordinateReading& reading)
{
    return {StationFault::Coordinate, reading.field, reading.message, {}};
}

}

StationVerdict addStation(const std::string& database, const std::string& typedName,
                          const CoordinateTexts& coordinates)
{
    const std::string name = trimmedText(typedName);
    if (name.empty())
        return refused(StationFault::NoName, stationNameMissingText);
    const CoordinateReading reading = readCoordinates(coordinates);
    if (!reading.coordinates)
        return refusedCoordinate(reading);

    StationVerdict added;
    {
        store::Table stations(database, stationsTable);
        stations.open();
        if (stations.findKey({name}))
            return refused(StationFault::OnFile, stationOnFileText);
        stations.append();
        stations.setString("RaceName", name);
        writePoint(stations, stationFields, *reading.coordinates);
        stations.post();
        added.name = stations.asString("RaceName");
    }
    DistanceRowCompletion(database);
    return added;
}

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
    StationVerdict changed;
    changed.name = station;
    return changed;
}

bool stationInUse(const std::string& database, const std::string& station)
{
    store::Table races(database, race::raceProgrammeTable);
    races.setFilter("RacePoint", station);
    races.open();
    return !races.eof();
}

StationVerdict deleteStation(const std::string& database, const std::string& station)
{
    store::Table stations(database, stationsTable);
    stations.open();
    if (station.empty() || !stations.findKey({station}))
        return refused(StationFault::NotPicked, stationNotPickedText);
    if (stationInUse(database, station))
        return refused(StationFault::UsedByRace, stationUsedText);

    store::Table distances(database, distancesTable);
    distances.open();
    // The distance rows go first; both units are kept until the station has gone too.
    store::Transaction distanceUnit(distances);
    store::Transaction stationUnit(stations);
    deleteRowsWith(distances, "RaceName", station);
    stations.deleteRow();
    distanceUnit.commit();
    stationUnit.commit();
    StationVerdict deleted;
    deleted.name = station;
    return deleted;
}

StationVerdict renameStation(const std::string& database, const std::string& station, const std::string& typedName)
{
    const std::string name = trimmedText(typedName);
    if (name.empty())
        return refused(StationFault::NoName, stationNameMissingText);
    store::Table stations(database, stationsTable);
    stations.open();
    if (station.empty() || !stations.findKey({station}))
        return refused(StationFault::NotPicked, stationNotPickedText);
    if (stationInUse(database, station))
        return refused(StationFault::UsedByRace, stationUsedForRenameText);
    if (stations.findKey({name}))
        return refused(StationFault::Taken, stationTakenText);
    stations.findKey({station});

    store::Table distances(database, distancesTable);
    distances.open();
    store::Transaction distanceUnit(distances);
    store::Transaction stationUnit(stations);
    stations.edit();
    stations.setString("RaceName", name);
    stations.post();
    const std::string stored = stations.asString("RaceName");
    // The rows are known before any moves in key order. A row left under the new
    // name by a station gone before gives way to the member's row of this station.
    for (const store::Bookmark& mark : rowsWith(distances, "RaceName", station)) {
        distances.gotoBookmark(mark);
        const std::string memNo = distances.asString("MemNo");
        if (distances.findKey({memNo, stored}))
            distances.deleteRow();
        distances.gotoBookmark(mark);
        distances.edit();
        distances.setString("RaceName", stored);
        distances.post();
    }
    distanceUnit.commit();
    stationUnit.commit();
    StationVerdict renamed;
    renamed.name = stored;
    return renamed;
}

CoordinateTexts breakPointTexts(const std::string& database)
{
    store::Table breakPoints(database, breakPointTable);
    breakPoints.open();
    breakPoints.first();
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
    if (breakPoints.eof())
        breakPoints.append();
    else
        breakPoints.edit();
    writePoint(breakPoints, stationFields, *reading.coordinates);
    breakPoints.post();
    return {};
}

}
