// Reading the performance tables bird by bird. In a bird order ("ShortBird",
// "MidBird", "LongBird") a bird's rows stand together, lowest co-efficient first;
// a bird is the run of rows whose ring is exactly the same.
#pragma once
#include "league_tables.h"

#include <string>
#include <vector>

namespace store {
class Table;
}

namespace league {

struct Performance {
    Ring ring;
    double coefficient = 0;
    std::string race, memberName, birdSex, flag;
};

// The rows of the bird at the cursor, from there while the ring stays the same;
// the cursor ends on the first row of the next bird, or at the end.
std::vector<Performance> readBird(store::Table& walk);

// The co-efficient a "next" comparison takes when the bird has no row after this one.
inline constexpr double noNextCoefficient = 200.0;

}
