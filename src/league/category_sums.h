// The season sum of one distance category: per bird the total of its best
// (lowest) co-efficients, at most the category's count of them.
#pragma once

namespace store {
class Table;
}

namespace league {

// Walks `performances` in its bird order and appends one row per bird to `sums`
// (open in its primary order, emptied by the caller). A performance without a
// complete ring is deleted on the way and counts for nobody. With `clearFlags`
// every All Distances flag met is emptied, so the arbitration that follows starts
// afresh.
void buildCategorySum(store::Table& performances, store::Table& sums, int counted, bool clearFlags);

}
