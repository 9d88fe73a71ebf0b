// The All Distances table: per bird its best two performances of each category,
// at most six, where a race that lies in two categories counts in one of them only.
// Which one is settled per performance and recorded in the `Flag` of the higher
// category's row: on a Middle row "S" (counted in Short) or "M", on a Long row "M"
// (counted in Middle) or "L". The two arbitrations differ on purpose: Short gives
// way to Middle when the bird has at most two middle or at most one long
// performance, Middle gives way to Long when it has at most two long ones; in
// both, an equal "next" co-efficient sends the performance to the higher category.
#pragma once
#include "performances.h"
#include "sum_rows.h"

namespace league {

struct CategoryPerformances {
    std::vector<Performance> shortRows, middleRows, longRows;   // each in its bird order
};

// The Short, Middle and Long passes in this order. The flags of the middle and
// long rows are set afresh (the arbitrated ones written, every other emptied);
// the category sums give each bird's number of middle and long performances.
SumRows allDistances(CategoryPerformances& rows, const SumRows& middleSums, const SumRows& longSums);

}
