/*
 * Turns a bird's nomination strings before and after a write into signed changes per pool entry,
 * and books each change on the race table of its pool. The levels are compared one by one, and an
 * entry that stands equally often in both strings comes to zero and opens no table.
 */
#include "pool_totals.h"

#include "race/pool_entries.h"
#include "race/pool_offers.h"
#include "store/table.h"
#include "store/text_format.h"

#include <map>

namespace racecalc {

namespace {

// Each pool entry of a string by its name ("NPTop10", "PP5"), with how often it stands there.
std::map<std::string, int> poolEntries(const std::string& text, int digit)
{
    std::map<std::string, int> out;
    for (const race::NominationEntry& e : race::splitNominationString(text, digit))
        if (e.name.rfind("NP", 0) == 0 || e.name.rfind("PP", 0) == 0)
            ++out[e.name];
    return out;
}

const race::PoolOffer& offerOf(race::PoolKind kind, int digit)
{
    // Progressive offers stand at the front of the list and the normal ones from index 7, so a
    // normal pool of digit 3 is read at 7 + 2 = 9. The digit must be 1 to 7, which the loop in
    // countPoolChanges ensures.
    const std::size_t first = kind == race::PoolKind::Progressive ? 0 : 7;
    return race::poolOffers()[first + static_cast<std::size_t>(digit - 1)];
}

void count(const std::string& database, const std::string& raceName, int digit, const std::string& entry, int times)
{
    const bool normal = entry.rfind("NP", 0) == 0;
    const race::PoolOffer& offer = offerOf(normal ? race::PoolKind::Normal : race::PoolKind::Progressive, digit);
    store::Table pools(database, offer.raceTable);
    if (!pools.exists())
        return;
    pools.open();
    // "NPTop10" leaves "Top10", passed on as text; "PP5" leaves "5", which must read as a number.
    const std::string rest = entry.substr(2);
    if (normal) {
        race::countNormalPool(pools, raceName, rest, times);
        return;
    }
    if (const auto stake = store::parseFloat(rest)) {
        store::Transaction unit(pools);
        race::countProgressiveStake(pools, raceName, *stake, times);
        unit.commit();
    }
}

}

void countPoolChanges(const std::string& database, const std::string& raceName, int firstLevel,
                      const race::NominationStrings& before, const race::NominationStrings& after)
{
    for (int digit = firstLevel; digit >= 1 && digit <= 7; ++digit) {
        const std::size_t at = static_cast<std::size_t>(digit - 1);
        std::map<std::string, int> change = poolEntries(after[at], digit);
        // An entry missing from the new string starts at 0 here and goes negative: twice before
        // and once after gives 1 - 2 = -1.
        for (const auto& [entry, n] : poolEntries(before[at], digit))
            change[entry] -= n;
        for (const auto& [entry, times] : change)
            if (times != 0)
                count(database, raceName, digit, entry, times);
    }
}

}
