// The ranked lists of the best-bird and average schemes: the season's best birds
// copied from the best-bird tables into `BestTemp`, and every listed member's
// average velocity with its time to win into `BestTemp1`.
#pragma once
#include "scheme_register.h"

#include <cstdint>
#include <string>

namespace schemes {

inline constexpr const char* bestBirdListTable = "BestTemp";
inline constexpr const char* averageListTable = "BestTemp1";
inline constexpr const char* missedRaceHeading = "LOFTS THAT MISSED A RACE";

// "Bird" lists by the ring alone unless the scheme shares its points by "25%";
// "Flyer" lists per member name.
enum class BestBirdSource { Bird, Flyer };

// The first `count` birds of the scheme, most points first, numbered from 1.
// Returns how many were listed. Engine errors carry the scheme's name.
std::int64_t buildBestBirdList(const std::string& database, const SchemeRow& scheme, std::int64_t count,
                               BestBirdSource source);

// Every scheme member with rows: its summed distance over its summed time, negated
// for a member who missed a race, under the heading row; positions and the time
// to win against the leader. A member without flying time has no average and no
// position and follows its group; a name with the same average as an earlier one
// carries its member number.
void buildAverageList(const std::string& database, const SchemeRow& scheme);

// Minutes a member at distance D and time T needed beyond the leader's average
// velocity (D1, T1 the leader's sums); a member both faster and at least as far
// counts the time it was ahead.
double averageToWinMinutes(double distance, double time, double leaderDistance, double leaderTime);

}
