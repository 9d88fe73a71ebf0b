// Race stations (`DistPoint`) added, given new co-ordinates, renamed and deleted,
// and the break point kept. Every check comes before the first write, so a refusal
// leaves every table as it was. A station's distance rows go with it and follow
// its name; a station that a race of the programme names is neither deleted nor
// renamed, since the race would lose every distance. A station written with its
// distance rows is one job unit over both tables (store/job_unit.h): after an
// error or a kill they are both as before or both as after.
#pragma once
#include "coordinates.h"

#include <array>
#include <string>

namespace registers {

inline constexpr const char* stationOnFileText = "Distance Point already on File !";
inline constexpr const char* stationNameMissingText = "Please enter the Race Station's name first!";
inline constexpr const char* stationNotPickedText = "First click on the Race Station in the list!";
inline constexpr const char* stationUsedText = "This Race was already flown!  Race Station cannot be Deleted";
inline constexpr const char* stationUsedForRenameText =
    "A Race in the Race Program is flown from this Race Station!  Race Station cannot be Changed";
inline constexpr const char* stationTakenText = "Race Station already on Record!";

enum class StationFault {
    None,
    NoName,       // an empty or blank name
    NotPicked,    // the station worked on is not (or no longer) on file
    OnFile,       // adding a name already on file
    Coordinate,   // a co-ordinate that is no number or out of range
    UsedByRace,   // deleting or renaming a station a race names
    Taken,        // renaming to a name already on file
};

struct StationVerdict {
    StationFault fault = StationFault::None;
    CoordinateField field = CoordinateField::LatDegrees;   // the field refused, with Coordinate
    std::string message;
    std::string name;   // the station's name as stored (cut to the field's width), on success
    bool ok() const { return fault == StationFault::None; }
};

using CoordinateTexts = std::array<std::string, 6>;

// Appends the station (the name without surrounding blanks) with its co-ordinates,
// then the distance row of every member for it.
StationVerdict addStation(const std::string& database, const std::string& typedName,
                          const CoordinateTexts& coordinates);

// Writes the co-ordinates into the station's row. Distances are not reckoned again.
StationVerdict changeStationCoordinates(const std::string& database, const std::string& station,
                                        const CoordinateTexts& coordinates);

// True when a `RaceMap1` row, whatever its `Flown`, names the station as `RacePoint`.
bool stationInUse(const std::string& database, const std::string& station);

// Deletes the station's distance rows, then the station; refused while a race
// names it.
StationVerdict deleteStation(const std::string& database, const std::string& station);

// Gives the station and its distance rows the new name (without surrounding
// blanks), so its distances stay; refused while a race names it, or when the new
// name is empty or already a station's.
StationVerdict renameStation(const std::string& database, const std::string& station, const std::string& typedName);

// The station add window's closing: stations without a name go, then every
// member gets its missing distance rows for every station.
void completeStations(const std::string& database);

// The jobs' names, should a kill leave one to be put back at the next opening.
std::string stationAddJob(const std::string& name);
std::string stationRenameJob(const std::string& name);
std::string stationDeleteJob(const std::string& name);
inline constexpr const char* stationCompletionJob = "Completion of the members' distance rows for every race station";

// The break point's co-ordinates as the form shows them: those of the first
// `BreakPoint` row, or "0" in each field when there is none.
CoordinateTexts breakPointTexts(const std::string& database);

// Overwrites the first `BreakPoint` row's co-ordinates, or appends a row without a
// name when the table is empty.
StationVerdict saveBreakPoint(const std::string& database, const CoordinateTexts& coordinates);

}
