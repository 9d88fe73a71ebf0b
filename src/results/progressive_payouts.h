// The payout grid's two preparations of a race's progressive pools: "Completed"
// sets each stake level's payout and full balance, and the separate-page label
// restores every balance of the level, all races, before a print pays from them.
#pragma once
#include "store/table.h"

#include <string>
#include <vector>

namespace results {

inline constexpr const char* prizeMoneyMissingMessage = "Prize Money must be entered net to each Pool Amount";

struct CompletedOutcome {
    std::vector<std::string> messages;   // information boxes, in order
    bool complete = true;                // every row of the race has prize money
};

// Walks the race's rows of `pools` (the level's progressive table, open on its
// primary key): `PayoutBal` := `PrizeMoney` when that is above 0, else 0 and the
// prize money message; `Payout` := `PoolAmount` x `BRatio` / `ERatio`, or 0 with
// a message naming the stake when `ERatio` is 0 or empty. Each row is posted;
// empty fields read as 0. Engine errors propagate.
CompletedOutcome completeProgressivePayouts(store::Table& pools, const std::string& raceName);

// The message for a stake level whose ratio has no second number.
std::string noRatioMessage(const std::string& stakeText);

// `PayoutBal` := `PrizeMoney` (0 when empty) on every row of `pools`, all races.
void restoreProgressiveBalances(store::Table& pools);

}
