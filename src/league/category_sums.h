// The season sum of one distance category: per bird the total of its best
// (lowest) co-efficients, at most the category's count of them.
#pragma once
#include "performances.h"
#include "sum_rows.h"

namespace league {

// `rows` in the category's bird order; one sum row per bird with all its
// performances as `ScoreTot`.
SumRows categorySums(const std::vector<Performance>& rows, int counted);

}
