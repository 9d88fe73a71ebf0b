// The distance window's two runs over `DistanceRecord`: every member's distance to
// every race station from the co-ordinates, straight from loft to station or
// through the break point. A member or station without co-ordinates, and a
// distance row that is not there, are passed over. A run commits only once every
// row is written, the break point run's two tables as one job unit
// (store/job_unit.h): a run that fails or is killed leaves the distances and the
// stations as it found them.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace registers {

// The formula and the unit of a run: `DistanceFormula` ("Clarke" chooses
// ClarkeDistance, anything else VincentyDistance) and `FixList`.`Measure`
// ("Miles" multiplies by MilesFactor, anything else is kilometres).
struct DistanceChoice {
    std::string formula;
    std::string measure;
};

struct DistanceRunOutcome {
    int written = 0;   // distance rows (and, through the break point, stations) saved
    // The pairs the formula found no distance for, which kept the one they had:
    // "Member (MemNo) to Station", "Break Point to Station", "Member (MemNo) to Break Point".
    std::vector<std::string> unsettled;
};

// Every distance row whose member has a loft (`Latitude1` not 0) and whose station
// has co-ordinates (`Lat1` not 0) gets the stored distance between them.
DistanceRunOutcome coordinateRun(const std::string& database, const DistanceChoice& choice);

// With the first `BreakPoint` row as the break point (nothing is done when there is
// none or its `Lat1` is 0): every station with co-ordinates gets its
// `BreakDistance` from the break point, then every distance row of a member with a
// loft and such a station gets BreakPointDistance(station's `BreakDistance`,
// loft to break point). A station without co-ordinates keeps its `BreakDistance`
// and its members' distances.
DistanceRunOutcome breakPointRun(const std::string& database, const DistanceChoice& choice);

// The one message after a run naming the pairs left as they were; nothing when
// every pair settled.
std::optional<std::string> unsettledMessage(const DistanceRunOutcome& outcome);

// `FixList`.`Measure` of the first row; "" when the table has none.
std::string distanceMeasure(const std::string& database);

// The jobs' names, should a kill leave one to be put back at the next opening.
inline constexpr const char* breakPointRunJob = "Calculation of the distances through the break point";
inline constexpr const char* distancePurgeJob = "Clearing of distance rows and race stations without a name";

// The distance window's purge at its showing: distance rows without a
// `MemberName`, then those without a `RaceName`, then stations without a name.
void purgeDistanceTables(const std::string& database);

}
