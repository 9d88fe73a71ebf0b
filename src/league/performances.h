// The performances of one distance category as the sums work on them: read once
// in the table's bird order ("ShortBird", "MidBird", "LongBird"), where a bird's
// rows stand together, lowest co-efficient first. A bird is the run of rows whose
// ring is exactly the same.
#pragma once
#include "league_tables.h"

#include <cstddef>
#include <string>
#include <vector>

namespace store {
class Table;
}

namespace league {

// The All Distances flag of a row: a `DistanceCategory` letter, or none.
inline constexpr char noFlag = '\0';

struct Performance {
    Ring ring;
    double coefficient = 0;
    std::string race, memberName, birdSex;
    char flag = noFlag;         // as the sums leave it
    char storedFlag = noFlag;   // as it was read
};

// Every row of the open table in its current order. A row without a complete ring
// is deleted from the table on the way and left out.
std::vector<Performance> takePerformances(store::Table& table);

// The birds of rows read in bird order: [first, last) ranges of exactly one ring.
struct BirdRange {
    std::size_t first, last;
};
std::vector<BirdRange> birdsOf(const std::vector<Performance>& rows);

// The co-efficient a "next" comparison takes when the bird has no row after this one.
inline constexpr double noNextCoefficient = 200.0;

}
