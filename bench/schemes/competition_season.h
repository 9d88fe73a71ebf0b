// The competitions' benchmark season: the engine's division season (30 races of
// 5,000 birds, 40 clubs) with the fields the competitions read as the engine's
// earlier passes leave them (positions, level totals), a third of the members'
// birds old, a third young; every fourth bird nominated for the loft and team
// competitions offered in each race. Three inter-club competitions, a Saplo
// scheme and a loft, an ace and a team competition, all flagged. The store and
// the raw baseline write these same rows.
#pragma once
#include "store/append_rows.h"

#include <string>
#include <vector>

namespace bench {

inline constexpr int kSeasonMembers = 1000;

std::vector<store::FieldValues> competitionRaceRows(int race);
std::vector<store::FieldValues> competitionProgramme();   // `RaceMap1`, the races open
std::vector<store::FieldValues> competitionSchemes();
std::vector<store::FieldValues> competitionNominations();
std::vector<store::FieldValues> competitionClubs();
std::vector<store::FieldValues> competitionMembers();

}
