// The club-name panel of the import window: before a club imports a member or
// distance file it sees which club names the file holds and whether its own
// name, exactly as spelt in its fixed information, is one of them; only rows of
// that name are added at Club level.
#pragma once
#include "race/level.h"

#include <string>
#include <vector>

namespace store {
class Table;
}

namespace exchange {

inline constexpr const char* clubMatchText = "There is a Match";
inline constexpr const char* clubNoMatchText = "There is NO Match";

// Only at Club level, for "MEMBERSLIST1.DB" and "DISTANCERECORD.DB" (bare names).
bool showsClubNames(race::Level level, const std::string& bareName);

struct ClubNamesInFile {
    // In the order first met: the first row's `OrgName` even when empty, then
    // every other name that is not empty and not listed yet.
    std::vector<std::string> names;
    bool match = false;   // one of them equals the own name exactly
};

// Walks the open file from its first row.
ClubNamesInFile clubNamesInFile(store::Table& file, const std::string& ownClub);

}
