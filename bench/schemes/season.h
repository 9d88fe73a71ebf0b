// The benchmark season of the points engine: 30 races of 5,000 birds at division
// level, 1,000 members of five birds each in 40 clubs, a "MemberLimit" row of two
// birds by day (no night limit) and 20 clubs limited in every race. The store and
// the raw baseline write these same rows; the store's also at a quarter of the
// size, for the growth.
#pragma once
#include "division_race.h"

#include <string>
#include <vector>

namespace bench {

inline constexpr int kSeasonRaces = 30;
inline constexpr int kRaceBirds = 5000;
inline constexpr int kLimitedClubs = 20;
inline constexpr int kClubLimit = 100;     // of each limited club's 125 birds
inline constexpr int kDayLimit = 2;
inline constexpr int kNightLimit = 1000;
inline constexpr int kPointsRows = 150000;

// The season's size: the benchmark's, or a quarter of each race's birds (so of
// its members and each club's birds), of the club limits and of the points rows.
// The races stay 30: the engine's work grows with the birds, race by race.
struct SeasonSize {
    int raceBirds = kRaceBirds;
    int clubLimit = kClubLimit;
    int pointsRows = kPointsRows;
};
inline constexpr SeasonSize kQuarterSeason{kRaceBirds / 4, kClubLimit / 4, kPointsRows / 4};

std::string seasonRaceName(int race);

// The race file rows of a race, in the race file's field names (divisionRaceRows).
std::vector<store::FieldValues> seasonRaceRows(int race, SeasonSize size = {});
// The club limit rows of the season (`SchemeClubLimitList`).
std::vector<store::FieldValues> seasonClubLimits(SeasonSize size = {});
// `MainPointsRecord1` rows of a scheme over the season: one per member and race.
std::vector<store::FieldValues> seasonPointsRows(SeasonSize size = {});

}
