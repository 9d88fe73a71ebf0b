// The benchmark season: 30 settled races of 1,000 birds each, ten on short
// stations, ten on middle and ten on long ones, so that some lofts fall where two
// distance bands overlap. Both the store and the raw baseline write these rows.
#pragma once
#include <string>
#include <vector>

namespace bench {

inline constexpr int kRaces = 30;
inline constexpr int kBirdsPerRace = 1000;
inline constexpr int kBirds = 1500;   // the club's birds; each race has two thirds of them

// The season's size: the benchmark's, or a quarter of it (a quarter of the birds
// in each race, of the club's birds and so of its members) for the growth.
struct SeasonSize {
    int birdsPerRace = kBirdsPerRace;
    int clubBirds = kBirds;
};
inline constexpr SeasonSize kQuarterSeason{kBirdsPerRace / 4, kBirds / 4};

struct SeasonBird {
    std::string memNo, ringNo, memberName;
    double velocity = 0;
    double distance = 0;
};

std::string raceName(int race);
// The race's rows, in no particular order.
std::vector<SeasonBird> raceBirds(int race, SeasonSize size = {});

}
