/*
 * Fills in the payout fields of pool rows in the caller's open table, with one edit and post per
 * row. One walk covers a single race and collects messages as it goes; the other covers the whole
 * table.
 */
#include "progressive_payouts.h"

#include "store/money.h"

namespace results {

std::string noRatioMessage(const std::string& stakeText)
{
    return "The payout ratio of Pool Amount " + stakeText + " has no second number: its payout is 0";
}

CompletedOutcome completeProgressivePayouts(store::Table& pools, const std::string& raceName)
{
    CompletedOutcome out;
    if (!pools.findKey({raceName}))
        return out;
    // The rows of a race lie together in key order, so the first other name ends the walk.
    for (; !pools.eof() && pools.asString("RaceName") == raceName; pools.next()) {
        pools.edit();
        const store::Money prize = pools.asMoney("PrizeMoney");
        pools.setMoney("PayoutBal", prize > 0 ? prize : 0);
        if (prize <= 0) {
            out.messages.emplace_back(prizeMoneyMissingMessage);
            out.complete = false;
        }
        const std::int64_t b = pools.isNull("BRatio") ? 0 : pools.asInteger("BRatio");
        const std::int64_t e = pools.isNull("ERatio") ? 0 : pools.asInteger("ERatio");
        // A missing ratio adds its message but leaves complete true; only missing prize money
        // clears it.
        if (e == 0) {
            // Dividing by it would store nothing sensible; the stake pays nothing instead.
            pools.setMoney("Payout", 0);
            out.messages.push_back(noRatioMessage(store::moneyText(pools.asMoney("PoolAmount"), 2)));
        } else {
            // A PoolAmount of 2 with ratio 3 to 4 gives 2 x 3 / 4 = 1.5.
            pools.setFloat("Payout", pools.asCurrency("PoolAmount") * static_cast<double>(b) / static_cast<double>(e));
        }
        pools.post();
    }
    return out;
}

void restoreProgressiveBalances(store::Table& pools)
{
    for (pools.first(); !pools.eof(); pools.next()) {
        pools.edit();
        pools.setMoney("PayoutBal", pools.asMoney("PrizeMoney"));
        pools.post();
    }
}

}
