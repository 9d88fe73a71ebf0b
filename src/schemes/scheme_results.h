// The rows the points engine wrote for schemes, cleared before a recalculation
// and with a deleted scheme. `MainPointsRecord1` keeps 30 characters of a scheme's
// name, so its rows are found by those; the other tables keep the whole name.
#pragma once
#include <string>

namespace schemes {

// `BestBird4`, `MembersRaceList1` and `MainPointsRecord1` emptied, then the twenty
// CRPU award tables. `BestBird3` and the UPR award tables stay.
void clearAllSchemeResults(const std::string& database);

// The scheme's rows in `BestBird4`, the CRPU award tables when it is "CRPU Awards",
// then its rows in `MembersRaceList1` and `MainPointsRecord1`. One unit per table.
void clearSchemeResults(const std::string& database, const std::string& schemeName);

}
