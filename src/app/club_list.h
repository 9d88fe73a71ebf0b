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
// The new list while it is written, beside `Clubs`.
inline constexpr const char* freshClubsTable = ".Clubs-new";

// Besides `Clubs` and the settled race files, the tables a club rename writes to,
// held open by a list window while it is up: opened as it shows, so a missing or
// damaged one is told then and not at OK.
class RenameReach {
public:
    static constexpr std::array<const char*, 4> tables{"MembersList1", "RaceMap1", "DistanceRecord",
                                                       "MainPointsRecord1"};

    // Opens them in that order on `database`. Engine errors propagate; the tables
    // opened before stay open.
    void open(const std::string& database);
    // Closes and unbinds them.
    void close();

private:
    std::array<store::Table, 4> m_tables;
};

// Copies every name of `Clubs` into `OldClubs` (made anew first), re-creates `Clubs`
// with its catalogue layout at the level and the names alone, so `ClubPoint` and
// `ChangedName` come back empty. The new list takes the old one's place whole.
// `clubs` must be bound to `Clubs`; it is left open in key order. Another object
// holding `Clubs` open makes the re-creation fail with EngineError, the names
// then safe in `OldClubs` and `Clubs` untouched. Any of the three files it
// writes (`OldClubs`, `Clubs` and the new list beside it) marked read-only, in a
// folder so marked, or one this user may not write stops it by name before
// anything is written (store/file_placing.h).
void rebuildClubList(store::Table& clubs, race::Level level);

}
