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

// A table and its text field for a purge of rows where it is empty.
struct NamelessRows {
    const char* table;
    const char* field;
};
// BlankRowPurge of each in turn as one job named `job`: after an error or a kill
// every table is as before or purged. The first table commits last.
void purgeAsOneJob(const std::string& database, const std::string& job, const std::vector<NamelessRows>& purges);

// The member register's purge at its opening, as one job: members without a
// `MemberName`, then distance rows without a `MemberName`, then those without a
// `RaceName`.
void purgeMemberRegister(const std::string& database);
inline constexpr const char* memberPurgeJob = "Clearing of members and distance rows without a name";

// The member register's closing, as one job: members without a `MemberName` go,
// and every member gets a distance row for every race station (a station added
// elsewhere while the register was open).
void closeMemberRegister(const std::string& database);
inline constexpr const char* memberClosingJob = "Completion of the members' distance rows";

}
