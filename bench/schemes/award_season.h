// The benchmark season of the award passes: 30 races of 5,000 birds at club
// level, 1,000 members of five birds, ring years over four seasons, members'
// distances over every class, birds shipped from 5 to 95. The store and the raw
// baseline write these same rows.
#pragma once
#include "store/append_rows.h"

#include <string>
#include <vector>

namespace bench {

inline constexpr int kAwardRaces = 30;
inline constexpr int kAwardBirds = 5000;
inline constexpr int kAwardYear = 2026;

std::string awardRaceName(int race);
// The race file rows of a race, in the race file's field names.
std::vector<store::FieldValues> awardRaceRows(int race);

// The tables whose summaries are measured: the fullest bird and loft tables.
inline constexpr const char* kSummaryBirdKey = "Old Bird Short";
inline constexpr const char* kSummaryLoftKey = "Old Loft Short";

}
