// `RaceMap1`.`RaceType`: the three kinds of race in a season's programme. The
// programme window offers them in this order; the points schemes count a normal
// race, an additional one only when a scheme lists it, a special one never.
#pragma once
#include <array>

namespace race {

inline constexpr const char* normalRaceType = "Normal Program Races";
inline constexpr const char* additionalRaceType = "Additional Program Races";
inline constexpr const char* specialRaceType = "Special Races";

inline constexpr std::array<const char*, 3> raceTypes{normalRaceType, additionalRaceType, specialRaceType};

}
