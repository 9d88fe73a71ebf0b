// The points schemes' benchmark season: the engine's season of 30 races of 5,000
// birds, here at club level without limits, every bird with a nomination, a sex
// and its clock, and eight flagged schemes: one of each basis worth measuring, a
// nomination, scheme members, a one-bird average and a best-bird scheme. The store
// and the raw baseline write these same rows.
#pragma once
#include "store/append_rows.h"

#include <string>
#include <vector>

namespace bench {

inline constexpr int kSchemeMembers = 50;   // listed for the "SelectS" scheme

// The race file rows of a race, as seasonRaceRows with the fields the schemes read.
std::vector<store::FieldValues> pointsSeasonRaceRows(int race);

// `SchemeRegister` rows of the eight schemes, flagged.
std::vector<store::FieldValues> pointsSchemes();
// `SchemeSecondList`, `SchemesSpecialList` and `SchemeMembers` rows of the schemes.
std::vector<store::FieldValues> pointsSecondList();
std::vector<store::FieldValues> pointsSpecialList();
std::vector<store::FieldValues> pointsSchemeMembers();

// The "SelectS" scheme's name, whose members' birds the selected-member lists number.
std::string selectedMembersScheme();
bool isSchemeMember(const std::string& memNo);

}
