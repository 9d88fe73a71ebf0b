// The hen and cock baskets. Each bird takes the first marked basket of its sex in
// `BasketNo` order (text order: "10" comes before "2"), and the mark moves on to
// the next basket, or back to the first after the last. Marks accumulate: a table
// may hold several, and only the first in order is taken. Every function works on
// an open basket table in primary order; a basket whose number is no whole
// number is the caller's to refuse before it allots.
#pragma once
#include "store/table.h"

#include <optional>
#include <string>

namespace registers {

enum class BasketSex { Hen, Cock };

// "H" a hen, "C" a cock; nothing for any other text (an empty sex included).
std::optional<BasketSex> basketSex(const std::string& sex);

// The first marked basket's `BasketNo`; nothing when none is marked.
std::optional<std::string> firstMarkedBasket(store::Table& baskets);

// The `BasketNo` the next bird takes: the first marked basket, or the first
// basket while none is marked; nothing for an empty table.
std::optional<std::string> nextBasketNo(store::Table& baskets);

// Marks the first basket while none is marked. An empty table is left empty.
void markFirstWhenNoneMarked(store::Table& baskets);

// Takes the first marked basket: its mark goes, the next basket (the first after
// the last) is marked, both in one unit. Returns the basket's `BasketNo`; nothing,
// and nothing written, when no basket is marked.
std::optional<std::string> allotBasket(store::Table& baskets);

// Marks the row the table stands on, as the basket-number window's closing does.
// Nothing without a row.
void markCurrentBasket(store::Table& baskets);

}
