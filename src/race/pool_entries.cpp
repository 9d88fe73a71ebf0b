/*
 * Books a bird's pool entries into a race's rows of tables the caller has opened: progressive rows
 * are first collected as bookmarks and then updated one by one, while a normal pool is a single
 * row found by its key.
 */
#include "pool_entries.h"

namespace race {

std::vector<store::Bookmark> progressiveRowsUpTo(store::Table& pools, const std::string& raceName, double stake)
{
    std::vector<store::Bookmark> rows;
    if (pools.findKey({raceName}))
        for (; !pools.eof() && pools.asString("RaceName") == raceName; pools.next())
            if (pools.asCurrency("PoolAmount") <= stake)
                rows.push_back(pools.bookmark());
    return rows;
}

void countProgressiveStake(store::Table& pools, const std::string& raceName, double stake, int times)
{
    // Collecting first keeps the walk independent of the edits and posts.
    for (const store::Bookmark& row : progressiveRowsUpTo(pools, raceName, stake)) {
        pools.gotoBookmark(row);
        const double amount = pools.asCurrency("PoolAmount");
        const auto ratio = pools.asInteger("ERatio");
        pools.edit();
        pools.setFloat("Cost", pools.asCurrency("Cost") + times * amount);
        // `BRatio` 3, `ERatio` 4 and amount 10 give 7.5, whatever `times` is.
        if (ratio != 0)
            pools.setFloat("Payout",
                           static_cast<double>(pools.asInteger("BRatio")) * amount / static_cast<double>(ratio));
        pools.post();
    }
}

bool countNormalPool(store::Table& pools, const std::string& raceName, const std::string& poolName, int times)
{
    if (!pools.findKey({raceName, poolName}))
        return false;
    pools.edit();
    pools.setFloat("Total", pools.asCurrency("Total") + times * pools.asCurrency("Value"));
    pools.post();
    return true;
}

}
