// The rows of the season sum tables: one per bird, its total co-efficient, the
// performances counted ("Times") and their complement to 100, which puts the birds
// with most performances first in league order.
#pragma once
#include "league_tables.h"

#include <optional>
#include <string>

namespace store {
class Table;
}

namespace league {

struct Tally {
    double total = 0;
    int count = 0;
    void add(double coefficient)
    {
        total += coefficient;
        ++count;
    }
};

// Who the bird is on its sum row; the sex keeps its first letter only.
struct SumBird {
    Ring ring;
    std::string memberName, birdSex;
};

// Appends the bird's row unless the table, open in its primary order, has one for
// the ring already; that row is then left as it is. `scoreTot`: the bird's
// performances in the category (the All Distances table has no such field).
void appendSumRow(store::Table& sums, const SumBird& bird, const Tally& tally,
                  std::optional<int> scoreTot = std::nullopt);
// Adds the tally to the bird's row, or appends one when it has none.
void addToSumRow(store::Table& sums, const SumBird& bird, const Tally& tally);
// `ScoreTot` of the bird's row; 0 when it has none.
int performancesOf(store::Table& sums, const Ring& ring);

// Every total brought to two decimals, and `Pos` numbered 1, 2, 3... in ring order.
void roundSums(store::Table& sums);

}
