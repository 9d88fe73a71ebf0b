// The benchmark races: a combine race of 20,000 birds from 1,000 members and a
// club race of 5,000 birds from 250 members, each member with 20 birds, a few
// members failed to ring out, and a night on the slowest birds so the limits see
// an overnight race. Both the store and the raw baseline write these rows.
#pragma once
#include "race/level.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct ResultShape {
    race::Level level;
    int birds;
    int places;
};

inline constexpr ResultShape combineRace{race::Level::Combine, 20000, 2000};
inline constexpr ResultShape clubRace{race::Level::Club, 5000, 500};
inline constexpr int kBirdsPerMember = 20;
inline constexpr int kDayLimit = 12;
inline constexpr int kNightLimit = 8;
inline const std::string kResultRace = "Result Race";

struct ResultBird {
    std::string memNo, letters, year, ringNo, memberName, orgName, fedName, nightTime, divNom;
    double velocity = 0;
    double distance = 0;
    std::int64_t clockVar = 0;
    double clockTime = 0;
};

// The race's rows, failed members' rows included, in no particular order.
std::vector<ResultBird> resultBirds(const ResultShape& shape);
// The registered members: every member of the race, the odd ones in another club
// than the race file names.
struct ResultMember {
    std::string memNo, orgName;
};
std::vector<ResultMember> resultMembers(const ResultShape& shape);

}
