// The table work around the basketing window's lists: a member's registered birds
// copied for picking, the birds a member has basketed for a race (counted, copied
// for the basketing list, deleted one by one or all at once) and the list's title.
// Each call opens what it needs through the database (alias or folder); engine
// errors propagate.
#pragma once
#include "basket_tables.h"

#include <optional>
#include <string>

namespace registers {

// True when `BirdRegister` holds a bird of the member.
bool memberHasBirds(const std::string& database, const std::string& memNo);

// Empties `BirdTemp1` and copies into it every registered bird of the member
// (`RingNo`, `Letters`, `Year`, `MemberName`, `Sex`, `Colour`, `MemNo`), in one
// unit. Returns the birds copied.
int fillMemberBirds(const std::string& database, const std::string& memNo);

// Moves the open `BirdTemp1` to the first bird at or after the typed ring, on
// `RingNo` alone (text order); the last bird when every ring comes before it.
void goNearestRing(store::Table& memberBirds, const std::string& ring);
// The bird the open `BirdTemp1` stands on; nothing without a row.
std::optional<BasketBird> birdOf(const store::Table& memberBirds);
// The member the open `MemberShortList` stands on; nothing without a row.
std::optional<BasketMember> memberOf(const store::Table& shortList);

// Binds `BirdBasket` to the race's rows alone, in primary order, and opens it.
void openBasketed(store::Table& basket, const std::string& database, const std::string& race);
// Moves the open `BirdBasket` to the member's first row of the race; false, the
// table unmoved, when the member has none.
bool goToFirstBasketed(store::Table& basket, const std::string& race, const std::string& memNo);

// The member's `BirdBasket` rows of the race.
int countBasketed(const std::string& database, const std::string& race, const std::string& memNo);

// Empties `BasketTemp` and copies into it, every field, the member's `BirdBasket`
// rows of the race, in one unit. Returns the rows copied.
int fillBasketList(const std::string& database, const std::string& race, const std::string& memNo);

// The basketing list's title from `BasketTemp`'s first row: "J Smith (12) - Kimberley";
// " () - Kimberley" when the list is empty.
std::string basketListTitle(const std::string& database, const std::string& race);

// "Clear File": every race's and every member's basketed birds go.
void clearBasketed(const std::string& database);

// Deletes the row the open `BirdBasket` stands on and returns its key; nothing,
// and nothing deleted, without a row.
std::optional<BasketKey> deleteBasketed(store::Table& basket);

}
