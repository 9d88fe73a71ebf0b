// The season lists of the UPR loft, ace and team competitions, one per category:
// each member's best races of the category's sub-competition, enough of them and
// far enough, summed (team) or averaged (loft, ace) into `PointTemp` and numbered.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace schemes {

inline constexpr const char* uprListTable = "PointTemp";

// One sub-competition a category reads: the races a member needs and the distance
// they must reach, as a total over them or as their average (0: no minimum).
struct UprPart {
    const char* subName = "";
    int races = 0;
    double minimum = 0;
    bool totalMinimum = false;
};

// A category as the results window offers it. The any-distance team and loft
// categories need both parts complete; the others read one.
struct UprCategory {
    const char* award;
    const char* caption;
    UprPart first;
    std::optional<UprPart> second;
};

inline constexpr std::array<UprCategory, 15> uprCategories = {{
    {"Team", "Young Bird", {"YoungTeam", 4}, std::nullopt},
    {"Team", "Old Bird Middle Distance", {"OldMidTeam", 5}, std::nullopt},
    {"Team", "Old Bird Long Distance", {"OldLongTeam", 3}, std::nullopt},
    {"Team", "Old Bird Any Distance", {"OldAllTeam", 5, 322}, UprPart{"OldLongTeam", 3, 724}},
    {"Loft", "Young Bird", {"YoungLoft", 3}, std::nullopt},
    {"Loft", "Old Bird Middle Distance", {"OldMidLoft", 4}, std::nullopt},
    {"Loft", "Old Bird Long Distance", {"OldLongLoft", 3}, std::nullopt},
    {"Loft", "Old Bird Any Distance", {"OldAllLoft", 3}, UprPart{"OldLongLoft", 2, 724}},
    {"Ace", "Young Bird", {"YoungAce", 3, 966, true}, std::nullopt},
    {"Ace", "Old Bird Marathon", {"OldMarAce", 2, 845}, std::nullopt},
    {"Ace", "Yearling Any Distance", {"YearAllAce", 2, 1609, true}, std::nullopt},
    {"Ace", "Old Bird Middle Distance", {"OldMidAce", 4, 322}, std::nullopt},
    {"Ace", "Yearling Middle Distance", {"YearMidAce", 4, 322}, std::nullopt},
    {"Ace", "Old Bird Long Distance", {"OldLongAce", 3, 684}, std::nullopt},
    {"Ace", "Old Bird Any Distance", {"OldAllAce", 2, 1609, true}, std::nullopt},
}};

// The category of the award with this caption; nullptr when there is none.
const UprCategory* findUprCategory(const std::string& award, const std::string& caption);

// Builds the category's list of the scheme into `PointTemp`; for "Ace" only
// members whose first row shows `sex` ("C" or "H"). Loft and ace ratings count
// lowest first and number the list lowest first; team scores highest first.
// Returns how many members were listed. Engine errors carry the scheme's name.
std::int64_t buildUprList(const std::string& database, const std::string& schemeName, const UprCategory& category,
                          const std::string& sex = "");

}
