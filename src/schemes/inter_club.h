// Inter-club competitions ("Inter1", "Inter2", "Inter3"): in each counted race
// the organisation's member clubs earn points from the places their birds flew.
// They run above club level only, over races neither special nor additional, and
// read the race `Position` (the bird limits do not change it). A race is rebuilt
// whole: the scheme's rows of the race go first, then one row per club, keyed on
// the club (`OrgName` and `SchemeSubName`). The per-club sums stay in memory.
//
//   Inter1  a club's first scoring bird: the first club gets as many points as
//           there are `Clubs` rows, the next one less, and so on
//   Inter2  a club's first scoring bird: its `PlacePoints`
//   Inter3  every scoring bird adds its `PlacePoints`; the sum times the race's
//           birds over the club's birds (whole numbers, remainder dropped); the
//           clubs ranked on it, highest first, equal sums by club name, the first
//           taking as many points as there are scoring clubs; a club whose scaled
//           sum is 0 gets no row but uses up its rank
#pragma once
#include "competition_birds.h"
#include "points_engine.h"
#include "scheme_register.h"

#include <cstdint>
#include <string>
#include <vector>

namespace schemes {

inline constexpr const char* noClubsNote =
    "No member clubs are listed for this organisation: the inter-club competitions were not calculated";

// "Club " + club + " in Race " + race + " has NIL number of Pigeons. ..."
std::string nilPigeonsNote(const std::string& club, const std::string& race);

struct InterClubRace {
    Award award = Award::Inter1;
    std::int64_t places = 0;    // `ScoringPlaces`
    std::int64_t birds = 0;     // the race's birds at the open level
    std::int64_t clubs = 0;     // rows of `Clubs`
    std::string memNoPrefix;    // first two characters of the first `Clubs` row's `OrgName`
};

struct ClubPoints {
    std::string club;
    std::int64_t points = 0;
    std::string memNo;   // "Inter3" only: the prefix and the rank
    bool operator==(const ClubPoints&) const = default;
};

struct InterClubScores {
    std::vector<ClubPoints> rows;           // the rows to write, in scoring (Inter3: rank) order
    std::vector<std::string> nilClubs;      // "Inter3": clubs whose birds sent read 0 or empty, counted as 1
};

// One scheme's clubs in one race from its birds in velocity order; birds without
// a place pass.
InterClubScores interClubScores(const InterClubRace& race, const std::vector<CompetitionBird>& byVelocity);

// The pass: every flagged inter-club scheme over every normal race of the run.
// Notes the missing clubs once, and the last club and race with no birds.
void interClubPass(EngineRun& run);

}
