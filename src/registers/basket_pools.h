// The pool panels of the basketing window. Picking a level points a panel at the
// level's race pool table, copying the season's template for the race the first
// time (progressive: `PoolAmount`, `BRatio`, `ERatio`, `Cost`, the `Payout` left
// empty; normal: `Name`, `Value`, `P1st`..`P10th`, the `Total` left empty). "O K"
// enters the bird held by its key: a normal pool adds its `Value` to its race
// row's `Total`; a progressive stake X adds each race row's `PoolAmount` to its
// `Cost` and sets its `Payout` to `BRatio` x `PoolAmount` / `ERatio` for every
// row of at most X; then the entry is appended to the bird's field of the level.
// An entry is refused whole, nothing written, when the bird has gone, the entry
// would not fit the bird's field or a ratio would divide by 0; one made is one
// job over both tables, since a pool counted for a bird whose field lacks the
// entry would count it again when the bird is entered once more.
#pragma once
#include "basket_nominations.h"
#include "race/pool_offers.h"

#include <optional>
#include <string>

namespace registers {

// The offer of a kind at a level 1..7: its template and race tables.
const race::PoolOffer& basketPoolOffer(race::PoolKind kind, int level);

// Picking a level: the race's copy of the template, made while the race has no
// row in the race table. Nothing, and nothing written, when the organisation
// holds no such tables (pools of a level below its own).
std::optional<race::PoolOpening> openBasketPools(const std::string& database, const race::PoolOffer& offer,
                                                 const std::string& race);

// Binds the pool table of a panel to the offer's race table, the race's rows
// alone in primary order, and opens it.
void openRacePools(store::Table& pools, const std::string& database, const race::PoolOffer& offer,
                   const std::string& race);

inline constexpr const char* noNormalPoolText = "Select Pool Name to use";
inline constexpr const char* noStakeText = "Select the Pool Amount to use";

// The normal pool `poolName` (empty: none picked) of the race for the bird.
BirdNoteOutcome enterNormalPool(const std::string& database, const race::PoolOffer& offer, const std::string& race,
                                const std::string& poolName, const BasketKey& bird);

// The progressive stake (none: none picked) of the race for the bird.
BirdNoteOutcome enterProgressivePool(const std::string& database, const race::PoolOffer& offer,
                                     const std::string& race, std::optional<double> stake, const BasketKey& bird);

// The name of a pool entry's job, should a kill leave it to be put back.
std::string poolEntryJob(const BasketKey& bird);

// Over the race's rows of at most the stake: "Total Cost of Pool" (the sum of
// `PoolAmount`) and "First Prize Payout" (the sum of `PoolAmount` x `BRatio` /
// `ERatio`; nothing when a row's `ERatio` is 0).
struct ProgressiveSums {
    double cost = 0;
    std::optional<double> payout;
};
ProgressiveSums progressiveSums(const std::string& database, const race::PoolOffer& offer, const std::string& race,
                                double stake);

}
