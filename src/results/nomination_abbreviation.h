// The "Nom" column of a board row: a bird's nominations and pool entries in a few
// characters each. The club report shows its own four levels together and two
// characters of a normal pool's name; the higher reports show their own level
// and one character.
#pragma once
#include "race/level.h"

#include <string>
#include <vector>

namespace store {
class Table;
}

namespace results {

// The width of the sheet's `StateNom`: longer texts are cut there.
inline constexpr int nominationColumnWidth = 12;

// Each entry's short form and one blank, in order, cut at 12 characters: a
// progressive pool "PP50" gives "P50"; a normal pool "NPAB" gives "AB" at club
// level (`twoPoolCharacters`), "A" otherwise; any other nomination its first two
// characters.
std::string nominationAbbreviation(const std::vector<std::string>& nominationStrings, bool twoPoolCharacters);

// The `NominationString` fields the level's report shows: `ClubNom` to `CombNom`
// at a club, the level's own field above it.
std::vector<std::string> abbreviatedNominationFields(race::Level level);

// The abbreviation of the race-file row the table stands on.
std::string rowNominationAbbreviation(const store::Table& raceFile, race::Level level);

}
