// A bird's entry in a race's pool, counted in the race's own pool rows (the
// copies of the season's templates, pool_offers.h): a normal pool's `Value` goes
// into its row's `Total`; a progressive stake X adds each row's `PoolAmount` of
// at most X to that row's `Cost` and sets its `Payout` to `BRatio` x `PoolAmount`
// / `ERatio`. An entry taken off again subtracts what it added. The basketing and
// the race entry count with these.
#pragma once
#include "store/table.h"

#include <string>
#include <vector>

namespace race {

// The race's rows of an open progressive table whose `PoolAmount` is at most the
// stake, in key order.
std::vector<store::Bookmark> progressiveRowsUpTo(store::Table& pools, const std::string& raceName, double stake);

// `times` entries of the stake counted (a negative count takes them off) in the
// open progressive table, in the rows of progressiveRowsUpTo. A row whose
// `ERatio` is 0 keeps its `Payout`. Each row is posted.
void countProgressiveStake(store::Table& pools, const std::string& raceName, double stake, int times);

// `times` entries of the normal pool counted in the open normal table (negative:
// taken off). False, nothing written, when the race has no pool of that name.
bool countNormalPool(store::Table& pools, const std::string& raceName, const std::string& poolName, int times);

}
