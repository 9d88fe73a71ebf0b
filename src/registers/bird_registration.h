// Whether only registered birds may fly (`FixList`.`RegOption`) and whether a
// bird flown for several teams needs a registration per team (`RegTOption`), and
// the one look-up every caller that puts a bird into a race shares: the race
// entry, the pre-race capture and the import refuse a bird the member has not
// registered only while `RegOption` is exactly "Only".
#pragma once
#include "store/table.h"

#include <optional>
#include <string>

namespace registers {

// The stored texts of the four choices.
inline constexpr const char* onlyRegistered = "Only";   // RegOption: "Only Registered Birds may be Flown"
inline constexpr const char* anyBird = "None";           // RegOption: "Any Bird may fly - No registration needed"
inline constexpr const char* teamsShared = "TNone";      // RegTOption: "Birds need not be registered for each team"
inline constexpr const char* teamsApart = "TOnly";       // RegTOption: "The birds for each team must be registered seperately"

enum class FlyingRule { OnlyRegistered, AnyBird };
enum class TeamRule { Shared, Apart };

// The choice a stored text selects: an empty text counts as "None" or "TNone";
// a text that is none of the choices selects nothing.
std::optional<FlyingRule> flyingRuleOf(const std::string& regOption);
std::optional<TeamRule> teamRuleOf(const std::string& regTOption);
const char* storedText(FlyingRule rule);
const char* storedText(TeamRule rule);

// Writes the choice into the open `FixList`'s current row and posts it. Nothing is
// written while `FixList` has no row: that row is the main option window's to make.
void storeRule(store::Table& fixList, FlyingRule rule);
void storeRule(store::Table& fixList, TeamRule rule);

// True only for the exact text "Only": every other value lets any bird fly.
bool registrationRequired(const std::string& regOption);
// `FixList`.`RegOption` of the organisation; "" when `FixList` has no row.
// `database` is an alias or a folder.
std::string storedRegOption(const std::string& database);

// A bird as every table keys it.
struct BirdKey {
    std::string memNo, letters, year, ringNo;
};

// True when the open `BirdRegister` holds the bird for this member: the look-up
// takes the member number with the ring, so the same ring under another member
// does not count. Leaves the register in primary order.
bool isRegistered(store::Table& birdRegister, const BirdKey& bird);

// The check of the race entry, the pre-race capture and the import: false only
// when `regOption` is "Only" and the member has not registered the bird. Each
// caller reads `regOption` when it must (the race entry as its window opens, the
// import at each check) and, on false, shows the warning and leaves the bird out.
bool mayFly(const std::string& regOption, store::Table& birdRegister, const BirdKey& bird);

}
