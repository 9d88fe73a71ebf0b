/*
 * Builds the season's limit and points rows from loop indexes alone, so a size always gives the
 * same rows, tied to their race by the name seasonRaceName makes.
 */
#include "season.h"

namespace bench {

std::string seasonRaceName(int race) { return "Race " + std::to_string(race + 1); }

std::vector<store::FieldValues> seasonRaceRows(int race, SeasonSize size)
{
    return divisionRaceRows(race, size.raceBirds);
}

std::vector<store::FieldValues> seasonClubLimits(SeasonSize size)
{
    std::vector<store::FieldValues> rows;
    // Every second club is limited, indexes 0, 2 and on to 38, which makes 600 rows over the 30
    // races.
    for (int race = 0; race < kSeasonRaces; ++race)
        for (int club = 0; club < kLimitedClubs; ++club)
            rows.push_back({{"RaceName", seasonRaceName(race)},
                            {"Clubname", divisionClubName(club * 2)},
                            {"Limit", std::int64_t{size.clubLimit}}});
    return rows;
}

std::vector<store::FieldValues> seasonPointsRows(SeasonSize size)
{
    std::vector<store::FieldValues> rows;
    rows.reserve(static_cast<std::size_t>(size.pointsRows));
    // Integer division drops any remainder: 150,000 rows give 5,000 members a race, MemNo 10000 to
    // 14999, and 37,500 give 1,250.
    for (int race = 0; race < kSeasonRaces; ++race)
        for (int member = 0; member < size.pointsRows / kSeasonRaces; ++member)
            rows.push_back({{"MemNo", std::to_string(10000 + member)},
                            {"RaceName", seasonRaceName(race)},
                            {"SchemeName", "Club Points"},
                            {"MemberName", "Member " + std::to_string(member)},
                            {"Points", std::int64_t{member % 50}}});
    return rows;
}

}
