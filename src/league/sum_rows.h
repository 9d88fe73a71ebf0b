// The rows of the season sum tables: one per bird, its total co-efficient, the
// performances counted ("Times") and their complement to 100, which puts the birds
// with most performances first in league order. Built in memory, then written.
#pragma once
#include "performances.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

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

struct SumRow {
    Ring ring;
    std::string memberName, birdSex;   // from the bird's first row used; the sex's first letter
    double total = 0;                  // unrounded until written
    int score = 0;
    int scoreP = 100;
    std::optional<int> scoreTot;       // all the bird's performances in the category
};

// A sum table being built: one row per ring, as its key allows.
class SumRows {
public:
    // Appends the bird's row unless there is one for the ring already; that one is left.
    void append(const Performance& first, const Tally& tally, std::optional<int> scoreTot = std::nullopt);
    // Adds the tally to the bird's row, or appends one when it has none.
    void add(const Performance& first, const Tally& tally);
    // `ScoreTot` of the bird's row; 0 when it has none.
    int performancesOf(const Ring& ring) const;
    const std::vector<SumRow>& rows() const { return m_rows; }

private:
    std::vector<SumRow> m_rows;
    std::map<Ring, std::size_t> m_byRing;
};

// Appends the rows to the open sum table in ring order, each total brought to two
// decimals and `Pos` numbered 1, 2, 3... in that order. `ScoreTot` only where the
// table has it.
void writeSums(store::Table& sums, const SumRows& rows);

}
