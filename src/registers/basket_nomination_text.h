// `BasketNominationText`: a basketed bird's note of its nominations and pool
// entries at one level, in the `BirdBasket` field of that level (`ClubNom` ..
// `WorldNom`, 30 characters each). Shorter than the race file's strings and read
// only by the basketing grid and list: a plain nomination replaces the whole
// field with its bare name; a pool entry is appended, "NP " + the pool's name +
// "#1" for a normal pool, "PP " + the stake + "#1" for a progressive one.
#pragma once
#include "race/nomination_level.h"

#include <optional>
#include <string>

namespace registers {

inline constexpr int basketNominationWidth = 30;

// The level of a level text (as `NomLevel` holds it), exactly; nullptr for any other.
const race::NominationLevel* basketNominationLevel(const std::string& levelText);

// "NP " + pool name + "#1".
std::string normalPoolEntry(const std::string& poolName);
// "PP " + the stake in its shortest decimal form + "#1": "PP 12.5#1".
std::string progressivePoolEntry(double stake);

// The field with the entry appended; nothing when the result would not fit the
// field, which would cut the entry off.
std::optional<std::string> appendedEntry(const std::string& field, const std::string& entry);

// The check made when the level of a new nomination is chosen: the name alone,
// counted from zero at every level, plus 2 for "#" and its code, over the field's
// 30 characters gives the level's length message. Nothing for a level text none
// of the seven.
std::optional<std::string> basketNominationLengthProblem(const std::string& levelText, const std::string& name);

}
