// The award tables the recalculations and the scheme deletion empty, by the
// names those operations use. Table names are matched without regard to case, so
// "OldBirdMId" opens the catalogue's `OldBirdMid`.
#pragma once
#include <array>
#include <string>

namespace schemes {

// The twenty CRPU award tables, in the order they are emptied.
inline constexpr std::array<const char*, 20> crpuAwardTables = {
    "OldBirdShort",   "OldBirdMId",    "OldBirdL",       "OldBirdAll",   "YoungBirdShort",
    "YoungBirdMId",   "YoungBirdLong", "YoungBirdAll",   "YearBirdShort", "YearBirdMId",
    "YearBirdLong",   "YearBirdAll",   "OldLoftShort",   "OldLoftMId",   "OldLoftL",
    "OldLoftAll",     "YoungLoftShort", "YoungLoftMId",  "YoungLoftLong", "YoungLoftAll"};

// The sixteen UPR award tables.
inline constexpr std::array<const char*, 16> uprAwardTables = {
    "UOldBirdShort", "UYoungBirdShort", "UOldBirdMid",   "UYoungBirdMid",  "UOldBirdL",   "UYoungBirdLong",
    "UOldBirdAll",   "UYoungBirdAll",   "UOldLoftMid",   "UYoungLoftMid",  "UOldLoftShort", "UYoungLoftShort",
    "UOldLoftL",     "UYoungLoftLong",  "UOldLoftAll",   "UYoungLoftAll"};

// Empties the twenty CRPU award tables in order (rows go, tables stay). Engine
// errors propagate; the tables before the failing one stay emptied.
void emptyCrpuAwardTables(const std::string& database);
// The same for the sixteen UPR award tables.
void emptyUprAwardTables(const std::string& database);

}
