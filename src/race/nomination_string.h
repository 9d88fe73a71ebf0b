// A bird's nominations and pool entries as the race file keeps them: one
// NominationString per level, entries "name#code" run together. One codec for
// the pre-race capture, race entry, results, schemes and import. An entry name
// ends at its first "#"; a pool entry's name starts "NP" (normal pool and its
// name) or "PP" (progressive pool and its stake), and in the chosen list it
// carries its level digit in front ("1NPX", "4PP50").
#pragma once
#include "nomination_level.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace race {

// A Nominations row of the race, as the build and the length check read it.
struct RaceNomination {
    std::string name;    // NomName
    std::string type;    // NomsType
    std::string level;   // NomsLevel
};

// The seven strings of one bird; [0] is level 1 (ClubNom) .. [6] level 7 (WorldNom).
using NominationStrings = std::array<std::string, 7>;

// One entry of a string. `code` is empty when the string was cut between "#" and its code.
struct NominationEntry {
    std::string name;
    std::string code;
    std::string item;   // as the chosen list shows it: a pool entry with its level digit in front
    bool operator==(const NominationEntry&) const = default;
};

// Items of the chosen list for a pool entry of level `digit` (1..7): the stake
// in its shortest decimal form with "." ("7PP12.5").
std::string normalPoolItem(int digit, const std::string& poolName);
std::string progressivePoolItem(int digit, double stake);

// The seven strings of a chosen list, items in list order. A pool item goes to
// its digit's level with code 1 (a first character that is no level digit adds
// nothing); any other item is looked up by exact name among the race's
// nominations and goes to that row's level with its type's code; an item
// without a row, or whose level text is none of the seven, adds nothing. The
// same item twice gives the entry twice.
NominationStrings buildNominationStrings(const std::vector<std::string>& chosen,
                                         const std::vector<RaceNomination>& raceNominations);

// The entries of one level's string in order. Text after the last "#" and its
// code is not an entry and is passed over.
std::vector<NominationEntry> splitNominationString(const std::string& text, int digit);

// The length check made when a nomination's level is chosen: the race's
// nominations of that level, each counted as its name (blanks and control
// characters around it left out) plus 2, and the new name the same way. Over
// the level's width: the level's message; at the width or under: nothing. Pool
// entries are not counted, and a level text none of the seven gets nothing.
std::optional<std::string> nominationLengthProblem(const std::vector<RaceNomination>& raceNominations,
                                                   const std::string& levelText, const std::string& newName);

// The first level whose string is longer than its race-file field, which would
// cut an entry off; nullptr when all fit.
const NominationLevel* overlongNominationString(const NominationStrings& strings);

// Why a new nomination name cannot be used: a "#" would split it, and "NP" or
// "PP" as its first two or its 2nd and 3rd characters would make it read as a
// pool entry.
// Nothing when it can.
std::optional<std::string> nominationNameProblem(const std::string& name);

// A row's nominations as the race entry lists them: the organisation's own
// level first (Club: 1..7, Divv: 2..7, Fedd: 3..7, Comb: 4..7), each string in
// text order; pool entries as chosen-list items.
std::vector<std::string> chosenNominationItems(const NominationStrings& row, const std::string& organisationLevel);

// The same entries by name, each followed by one blank, cut at 50 characters:
// the Nominations text of the member's bird list (RaceTemp2).
std::string raceTemp2NominationText(const NominationStrings& row, const std::string& organisationLevel);

struct NominationRemoval {
    std::string text;     // the field without the entries named
    bool removed = false; // false: the field is unchanged and need not be written
};

// Removes every entry whose name is exactly `name` from one field, keeping the
// others (and any text that is no entry) in their order.
NominationRemoval removeNominationEntries(const std::string& field, const std::string& name);

}
