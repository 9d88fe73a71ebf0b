// The tables of basketing spelled once, the member and bird being basketed, and a
// basketed bird's identity: the key of its `BirdBasket` row, by which nominations
// and pool entries find the bird last accepted whatever a grid's cursor does.
#pragma once
#include "store/table.h"

#include <string>

namespace registers {

inline constexpr const char* memberBirdsTable = "BirdTemp1";         // the member in use's birds, key RingNo;Letters;Year
inline constexpr const char* basketListTable = "BasketTemp";         // the basketing list, laid out as BirdBasket
inline constexpr const char* henBasketsTable = "HenBasketNumber";    // key BasketNo (text order)
inline constexpr const char* cockBasketsTable = "CockBasketNumber";  // key BasketNo (text order)
inline constexpr const char* nominationTypesTable = "NomType";       // the six type texts in code order
inline constexpr const char* nominationLevelsTable = "NomLevel";     // the seven level texts in digit order

// A bird to basket, as the member's birds (`BirdTemp1`) list it.
struct BasketBird {
    std::string ringNo, letters, year, sex, colour;
};

struct BasketMember {
    std::string memNo, name;
};

struct BasketKey {
    std::string race, memNo, ringNo, letters, year;
    bool operator==(const BasketKey&) const = default;
};

// Puts the open `BirdBasket` in primary order and on the bird's row; false, the
// table on no particular row, when the row has gone.
bool findBasketRow(store::Table& basket, const BasketKey& key);

// The key of the row the table stands on.
BasketKey basketKeyOf(const store::Table& basket);

}
