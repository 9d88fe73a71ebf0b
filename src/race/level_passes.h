// The passes that make a race file ready for a result print or a points run, one
// copy for both: the organisation units' totals, the level's totals, and the level
// and club co-efficients with their positions and distance categories. A row takes
// a place when race::isFailedToRingOut passes it, the rule of the race's own
// positions: a failed row gets no place, co-efficient 0 and no categories. Every
// pass that writes is one store::Transaction on the race file and writes only the
// rows it changes; engine errors propagate with that pass rolled back.
#pragma once
#include "level.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace race {

// The unit whose totals every row carries: the club, the federation at a combine.
struct UnitFields {
    const char* name;
    const char* members;
    const char* pigeons;
};
UnitFields unitFields(Level level);

// The open level's fields: `ClubMembers`, `ClubPigeons`, `ClubEfficient`,
// `ClubPosition` at a club, and so on.
struct LevelFieldSet {
    std::string members, pigeons, efficient, position;
};
LevelFieldSet levelFieldSet(Level level);

struct Totals {
    std::int64_t members = 0;
    std::int64_t pigeons = 0;
    bool operator==(const Totals&) const = default;
};

struct UnitTotals {
    std::string name;
    Totals totals;
    bool operator==(const UnitTotals&) const = default;
};

// Deletes the rows whose `RingNo`, `Letters` or `Year` is empty (failed rows carry
// "NoRing"/"No" and stay), then gives each unit with a name the totals of its
// last row in unit order whose birds are above 0, as the rows carry them. Units in
// their order in the race file.
std::vector<UnitTotals> collectUnitTotals(const std::string& database, const std::string& raceName, Level level);

// The level's totals summed from the first row of each unit, after deleting the
// rows without a complete ring. A row with no unit name takes its member's
// `MembersList1`.`OrgName` (into `FedName` and `OrgName` at a combine) when the
// member is registered, and adds nothing.
Totals sumUnitTotals(const std::string& database, const std::string& raceName, Level level);

// Writes each unit's totals from `units` (by name) into every row of the unit; a
// unit not there gets 0 and 0. Returns the level's totals: each unit found, once.
Totals writeUnitTotals(const std::string& database, const std::string& raceName, Level level,
                       const std::map<std::string, Totals>& units);

// Writes the level's totals into the level's members and birds fields of every row.
void writeLevelTotals(const std::string& database, const std::string& raceName, Level level, Totals totals);

// The race's `RaceMap1` row (the first of the name): `Members` and `Pigeons`.
// False, nothing written, when the programme has no such race.
bool writeProgrammeTotals(const std::string& database, const std::string& raceName, Totals totals);

// A co-efficient counts when the level has at least this many members and birds.
struct CoefficientRule {
    std::int64_t minMembers;
    std::int64_t minPigeons;
};
inline constexpr CoefficientRule levelCoefficientRule{8, 100};
inline constexpr CoefficientRule clubCoefficientRule{25, 250};
// Birds beyond this many do not make a co-efficient smaller.
inline constexpr std::int64_t coefficientBirdCap = 5000;

// place x 1000 / birds (birds capped), when the level's totals meet the rule; 0
// otherwise.
double coefficient(CoefficientRule rule, Totals level, std::int64_t place);

// `CatagoryA` and `CatagoryB` for a distance in the organisation's unit; nothing:
// the field keeps what it holds. 100 < d <= 300 short ("S", -); 300 < d < 601
// middle ("M", "L"); d >= 601 long (-, "L"); d <= 100 neither.
struct DistanceCategories {
    std::optional<std::string> a, b;
    bool operator==(const DistanceCategories&) const = default;
};
DistanceCategories distanceCategories(double distance);

// What the level pass does with a row that has no `MemNo` and does not meet the
// rule: the print options delete it (it takes no number); the points engine keeps it.
enum class RowsWithoutMember { Delete, Keep };

struct PassCount {
    std::int64_t numbered = 0;   // rows that took a place
    std::int64_t written = 0;    // rows changed
    std::int64_t deleted = 0;
};

// `LevelCoefficientPass`: in velocity order ("Vel"), each row that takes a place
// gets the next number w in the level's position field and `SpesPosition`, and the
// level co-efficient of w by the level rule, read off the row's own level totals;
// a row meeting the rule gets its distance categories. Every row gets `MarLimit` "Y".
PassCount levelCoefficientPass(const std::string& database, const std::string& raceName, Level level,
                               RowsWithoutMember rowsWithoutMember);

// `ClubCoefficientPass`: `ClubEfficient` of each row by the club rule on the row's
// level totals, with h the row's place among its club's rows (`ClubName`) in
// velocity order; a row meeting the rule gets its distance categories.
PassCount clubCoefficientPass(const std::string& database, const std::string& raceName, Level level);

}
