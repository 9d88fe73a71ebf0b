/*
 * Computes the award season's race names and rows by formula from the race and bird numbers,
 * without random values, so repeated calls give equal rows. Races count from 0 in code and from 1
 * in their names.
 */
#include "award_season.h"

#include <cstdint>

namespace bench {

std::string awardRaceName(int race) { return "Award Race " + std::to_string(race + 1); }

std::vector<store::FieldValues> awardRaceRows(int race)
{
    constexpr int birdsPerMember = 5;
    constexpr int members = kAwardBirds / birdsPerMember;
    std::vector<store::FieldValues> rows;
    rows.reserve(kAwardBirds);
    for (int bird = 0; bird < kAwardBirds; ++bird) {
        // Member 7 owns birds 7, 1007, 2007, 3007 and 4007. As 7919 shares no factor with 5,000,
        // each place from 1 to 5,000 occurs once a race.
        const int member = bird % members;
        // Places spread over the members, shifted per race.
        const std::int64_t place = (bird * 7919 + race * 104729) % kAwardBirds + 1;
        // Ranges from 100 to 699; member 20 in race 0 gets 100 + 740 % 600 = 240.
        const double distance = 100.0 + ((member * 37 + race * 11) % 600);
        rows.push_back({{"MemNo", std::to_string(10000 + member)},
                        {"MemberName", "Member " + std::to_string(member)},
                        {"ClubName", "Bench Club"},
                        {"Letters", "ZA"},
                        {"Year", std::to_string(kAwardYear - bird % 4)},
                        {"RingNo", std::to_string(100000 + bird)},
                        {"Velocity", 2000.0 - static_cast<double>(place) / 10},
                        {"Distance", distance},
                        {"ReleaseDate", 46000.0 + race * 7},
                        {"ClubMembers", std::int64_t{members}},
                        {"ClubPigeons", std::int64_t{kAwardBirds}},
                        {"ClubPosition", place},
                        {"BirdsShipped", std::int64_t{5 + (member * 13) % 91}}});
    }
    return rows;
}

}
