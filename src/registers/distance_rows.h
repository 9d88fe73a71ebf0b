// `DistanceRecord` kept whole: every member has one row for every race station
// (`DistanceRowCompletion`), and rows without a name go (`BlankRowPurge`). A
// completion only adds rows: an existing row keeps its distance and names.
#pragma once
#include <string>
#include <vector>

namespace registers {

// `RaceName` of every `DistPoint` row, in key order.
std::vector<std::string> stationNames(const std::string& database);

// For every pair of a member of `MembersList1` and a station of `DistPoint` that
// has no `DistanceRecord` row, appends one with `MemNo`, `RaceName` (the station),
// `MemberName` and `OrgName` of the member and no distance. All appends are one
// unit: an engine error leaves no row of the run. `database` is an alias or a
// folder. Returns the rows appended.
int DistanceRowCompletion(const std::string& database);
// The same for the one member with this `MemNo`; nothing when it is not on file.
int DistanceRowCompletion(const std::string& database, const std::string& memNo);

// Deletes every row of the table whose text field is empty; returns how many went.
int BlankRowPurge(const std::string& database, const std::string& table, const std::string& field);

// The member register's purge, at its opening and closing: members without a
// `MemberName`, then distance rows without a `MemberName`, then those without a
// `RaceName`.
void purgeMemberRegister(const std::string& database);

}
