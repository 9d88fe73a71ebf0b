// The member clubs (or federations) of a higher body, kept in `Clubs`: the rebuild
// the member clubs window makes at every showing, and the tables a rename of a
// club reaches, which both list windows open as they show.
#pragma once
#include "race/level.h"
#include "store/table.h"

#include <array>
#include <string>

namespace app {

inline constexpr const char* clubsTable = "Clubs";
inline constexpr const char* oldClubsTable = "OldClubs";

// Besides `Clubs` and the settled race files, what a club rename writes to. The
// list windows open them as they show, so a missing or damaged one is told then
// and not at OK.
inline constexpr std::array<const char*, 4> renameReachTables{"MembersList1", "RaceMap1", "DistanceRecord",
                                                              "MainPointsRecord1"};

// Opens each table of renameReachTables in the objects given, in that order, on
// `database`. Engine errors propagate; the tables opened before stay open.
void openRenameReach(std::array<store::Table, 4>& tables, const std::string& database);

// Copies every name of `Clubs` into `OldClubs` (emptied first), re-creates `Clubs`
// empty with its catalogue layout at the level and appends the names again, so
// `ClubPoint` and `ChangedName` come back empty. `clubs` must be bound to `Clubs`;
// it is left open in key order. Another object holding `Clubs` open makes the
// re-creation fail with EngineError, the names then safe in `OldClubs` and
// `Clubs` untouched.
void rebuildClubList(store::Table& clubs, race::Level level);

}
