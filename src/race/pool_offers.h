// The season's pools as a race offers them: the fourteen pool offers (a
// progressive and a normal one per nomination level), which of them a race lists,
// the race's own copy of a level's template made the first time the offer is
// opened, the working copy shown in the pool panels, and the chosen-list items a
// pick makes. Shared by the pre-race capture, the basketing and the race entry.
#pragma once
#include "level.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace race {

enum class PoolKind { Progressive, Normal };

struct PoolOffer {
    std::string text;          // the offer line: "Combine Normal Pools"
    int level = 0;             // nomination level 1..7
    PoolKind kind = PoolKind::Progressive;
    std::string templateTable; // the season's pools: "CombNormalSet"
    std::string raceTable;     // the races' copies: "CombNormalPools" (the club's "ClubNormalPools1")
    std::string workingCopy;   // "ProgTemp" or "NormalTemp"
};

// The fourteen offers: progressive levels 1..7, then normal levels 1..7.
const std::array<PoolOffer, 14>& poolOffers();

// The offer of an offer-list line; nullptr for a line that is a plain nomination.
const PoolOffer* findPoolOffer(const std::string& line);

enum class OfferRule {
    TemplateHasRows,       // selecting a race: a template with any row
    FirstAmountAboveZero,  // switching back to a race: its first row's PoolAmount or Value above 0
};

// The offers a race lists at the organisation's level: from its own nomination
// level (Club 1 .. Combine 4) up to 7, first every progressive offer whose
// template passes the rule, then every normal one. A template the folder lacks
// offers nothing.
std::vector<const PoolOffer*> listPoolOffers(const std::string& database, Level level, OfferRule rule);

struct PoolOpening {
    std::int64_t copied = 0;   // template rows copied into the race's table; 0 when it had its copy
    // Template rows passed over because an earlier row had the same PoolAmount
    // (progressive, in shortest decimal form) or Name (normal), which the race's
    // table takes once only.
    std::vector<std::string> passedOver;

    // The message naming them; nothing when none was passed over.
    std::optional<std::string> message(const PoolOffer& offer) const;
};

// Opening an offer for a race. While the race has no row in the offer's race
// table, every template row is copied there in template order with the race's
// name (progressive: PoolAmount, BRatio, ERatio, Cost, Payout; normal: Name,
// Value, P1st..P10th), as one unit: all rows or none. A race that has its copy
// keeps it as it is, also when the template changed since. Then the working copy
// is emptied and refilled with every template row (from the template, not the
// race's copy), `Total` empty. Engine errors propagate.
PoolOpening openPoolOffer(const std::string& database, const PoolOffer& offer, const std::string& raceName);

// The race's copy alone, as the basketing makes it: while the race has no row in
// the offer's race table, every template row is copied there with the race's name
// and only these fields, as one unit; no working copy is filled. Engine errors
// propagate.
PoolOpening copyPoolTemplate(const std::string& database, const PoolOffer& offer, const std::string& raceName,
                             const std::vector<std::string>& fields);

// A click on a normal pool: its Value added to the `Total` of every working-copy
// row of that Name (an empty Total counts 0), the grid's running total.
void addToNormalTotal(const std::string& database, const std::string& poolName);

// The chosen-list item a pick makes when the line selected in the offer list is
// an offer of the matching kind ("2PP10", "1NP5R"); nothing otherwise.
std::optional<std::string> progressivePick(const std::string& selectedLine, double stake);
std::optional<std::string> normalPick(const std::string& selectedLine, const std::string& poolName);

}
