// The seven nomination levels and the six nomination types, as fixed data. A
// level's text is matched exactly, letter for letter; level 2 is stored as
// "Division/Group" although its length message says "Division/Section".
#pragma once
#include <array>
#include <string>
#include <string_view>

namespace race {

struct NominationLevel {
    int digit;                         // 1..7; the first character of a pool's chosen-list item
    std::string_view text;             // NomLevel.NomsLevel, Nominations.NomsLevel
    std::string_view field;            // the race-file field holding the level's NominationString
    int width;                         // that field's width, the level's length limit
    std::string_view poolTablePrefix;  // "Club" in ClubProgSet, ClubNormalPools1, ...
    std::string_view poolOfferPrefix;  // "Combine" in "Combine Normal Pools"
    std::string_view lengthMessage;    // shown when the level's names would not fit
};

inline constexpr std::array<NominationLevel, 7> kNominationLevels = {{
    {1, "Club", "ClubNom", 80, "Club", "Club", "Club Nomination Character Length exceeds Limit!"},
    {2, "Division/Group", "DivNom", 80, "Div", "Div",
     "Division/Section Nomination Character Length exceeds Limit!"},
    {3, "Federation/Union", "FedNom", 80, "Fed", "Fed",
     "Federation/Union Nomination Character Length exceeds Limit!"},
    {4, "Fed/Union Combine", "CombNom", 30, "Comb", "Combine", "Combine Nomination Character Length exceeds Limit!"},
    {5, "Provincial/State", "StateNom", 30, "Prov", "Prov",
     "Provincial/State Nomination Character Length exceeds Limit!"},
    {6, "National", "NationalNom", 30, "Nat", "National", "National Nomination Character Length exceeds Limit!"},
    {7, "World", "WorldNom", 30, "World", "World", "World Nomination Character Length exceeds Limit!"},
}};

// The level of a digit 1..7; nullptr for any other.
const NominationLevel* nominationLevelByDigit(int digit);
// The level whose text is exactly `text`; nullptr for any other.
const NominationLevel* nominationLevelByText(const std::string& text);

// The organisation's own nomination level: 1 at "Club", 2 at "Divv", 3 at
// "Fedd", 4 at "Comb" (also for any other text, so only the levels every
// organisation shares are read). The first level whose pools a race offers,
// whose nominations a row shows first, and whose field a deleted nomination
// is removed from.
int organisationNominationLevel(const std::string& organisationLevel);

// NomType's six texts in order; a type's place (1..6) is its code.
inline constexpr std::array<std::string_view, 6> kNominationTypes = {
    "Normal Nomination",    "Average 1st 2 birds Clocked", "Average 1st 2 birds Nominated",
    "UPR Team Competition", "UPR Ace Competition",         "UPR Loft Competition",
};

// The type code digit of a NomsType text; '1' for a text none of the six.
char nominationTypeCode(const std::string& typeText);

}
