#include "season.h"

namespace bench {

std::string seasonRaceName(int race) { return "Race " + std::to_string(race + 1); }
std::string seasonClubName(int club) { return "Club " + std::to_string(club + 1); }

std::vector<store::FieldValues> seasonRaceRows(int race)
{
    std::vector<store::FieldValues> rows;
    rows.reserve(kRaceBirds);
    for (int bird = 0; bird < kRaceBirds; ++bird) {
        const int member = bird / kBirdsPerMember;
        const int club = member % kSeasonClubs;
        // Every race its own order: a member's birds scattered over the board.
        const double velocity = 1000.0 + ((bird * 7919 + race * 104729) % 100000) / 100.0;
        const double distance = 150.0 + (member * 13 + race * 31) % 500;
        rows.push_back({{"MemNo", std::to_string(10000 + member)},
                        {"Letters", "ZA"},
                        {"Year", "2025"},
                        {"RingNo", std::to_string(100000 + bird)},
                        {"Velocity", velocity},
                        {"Distance", distance},
                        {"ClubName", seasonClubName(club)},
                        {"OrgName", seasonClubName(club)},
                        {"MemberName", "Member " + std::to_string(member)},
                        {"ClubMembers", std::int64_t{kMembersPerClub}},
                        {"ClubPigeons", std::int64_t{kMembersPerClub * kBirdsPerMember}},
                        {"NightTimeN", "00:00:00"}});
    }
    return rows;
}

std::vector<store::FieldValues> seasonClubLimits()
{
    std::vector<store::FieldValues> rows;
    for (int race = 0; race < kSeasonRaces; ++race)
        for (int club = 0; club < kLimitedClubs; ++club)
            rows.push_back({{"RaceName", seasonRaceName(race)},
                            {"Clubname", seasonClubName(club * 2)},
                            {"Limit", std::int64_t{kClubLimit}}});
    return rows;
}

std::vector<store::FieldValues> seasonPointsRows()
{
    std::vector<store::FieldValues> rows;
    rows.reserve(kPointsRows);
    for (int race = 0; race < kSeasonRaces; ++race)
        for (int member = 0; member < kPointsRows / kSeasonRaces; ++member)
            rows.push_back({{"MemNo", std::to_string(10000 + member)},
                            {"RaceName", seasonRaceName(race)},
                            {"SchemeName", "Club Points"},
                            {"MemberName", "Member " + std::to_string(member)},
                            {"Points", std::int64_t{member % 50}}});
    return rows;
}

}
