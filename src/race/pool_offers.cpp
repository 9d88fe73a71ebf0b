/*
 * Builds the table of pool offers from the nomination levels and moves pool rows between tables
 * for them. An offer line leads to its entry, which names a template, a per-race table and a
 * working copy; opening it copies the template into the race's table if the race has no rows
 * there, then refills the working copy. The basketing path stops after the race's copy. Clicks
 * then add to totals in the working copy alone, and the two pick functions turn the selected line
 * into a chosen-list item. The table is built once and shared, so pointers to offers stay valid
 * between calls.
 */
#include "pool_offers.h"

#include "nomination_level.h"
#include "nomination_string.h"
#include "store/table.h"
#include "store/text_format.h"

#include <algorithm>

namespace race {

namespace {

constexpr const char* kProgressiveFields[] = {"PoolAmount", "BRatio", "ERatio", "Cost", "Payout"};
// No `Total` here: a refilled working copy starts its running total anew.
constexpr const char* kNormalFields[] = {"Name",  "Value", "P1st", "P2nd", "P3rd", "P4th",
                                         "P5th",  "P6th",  "P7th", "P8th", "P9th", "P10th"};

PoolOffer makeOffer(const NominationLevel& level, PoolKind kind)
{
    const std::string tables(level.poolTablePrefix);
    const std::string offer(level.poolOfferPrefix);
    // Level 4 gives "Combine Progressive Pools" with "CombProgSet" and "CombProgPools1"; the offer
    // text and the table names use different prefixes.
    if (kind == PoolKind::Progressive)
        return {offer + " Progressive Pools", level.digit, kind, tables + "ProgSet", tables + "ProgPools1", "ProgTemp"};
    // The club's per-race table alone carries a version digit.
    const std::string raceTable = level.digit == 1 ? "ClubNormalPools1" : tables + "NormalPools";
    return {offer + " Normal Pools", level.digit, kind, tables + "NormalSet", raceTable, "NormalTemp"};
}

// The field a race's copy is keyed on besides the race, which is also the amount
// the switch tests.
const char* keyField(PoolKind kind)
{
    return kind == PoolKind::Progressive ? "PoolAmount" : "Name";
}

const char* amountField(PoolKind kind)
{
    return kind == PoolKind::Progressive ? "PoolAmount" : "Value";
}

bool offered(const std::string& database, const PoolOffer& offer, OfferRule rule)
{
    store::Table pools(database, offer.templateTable);
    if (!pools.exists())
        return false;
    pools.open();
    pools.first();
    // The empty test must come before the amount is read; under the amount rule, a first row of 0
    // withholds the offer even if later rows are above 0.
    if (pools.eof())
        return false;
    return rule == OfferRule::TemplateHasRows || pools.asCurrency(amountField(offer.kind)) > 0;
}

std::string keyText(const store::Table& pools, PoolKind kind)
{
    if (kind == PoolKind::Normal)
        return pools.asString("Name");
    // A null amount gives an empty text, which the message shows as "(blank)" instead of as 0.
    return pools.isNull("PoolAmount") ? std::string() : store::formatFloat(pools.asCurrency("PoolAmount"));
}

std::vector<std::string> copiedFields(PoolKind kind)
{
    if (kind == PoolKind::Progressive)
        return {std::begin(kProgressiveFields), std::end(kProgressiveFields)};
    return {std::begin(kNormalFields), std::end(kNormalFields)};
}

std::int64_t copyToRace(store::Table& pools, const PoolOffer& offer, const std::string& raceName,
                        const std::vector<std::string>& fields, std::vector<std::string>& passedOver)
{
    store::Table race(pools.database(), offer.raceTable);
    race.open();
    // One row is enough to count as a copy, so totals already counted are not overwritten, and
    // `passedOver` stays empty on a later opening.
    if (race.findKey({raceName}))
        return 0;
    std::int64_t copied = 0;
    std::vector<store::Value> taken;
    store::Transaction unit(race);
    for (pools.first(); !pools.eof(); pools.next()) {
        // The key is compared as the stored value: template amounts 5, 10, 5 copy two rows and
        // report "5" once.
        const store::Value key = pools.value(keyField(offer.kind));
        if (std::find(taken.begin(), taken.end(), key) != taken.end()) {
            passedOver.push_back(keyText(pools, offer.kind));
            continue;
        }
        taken.push_back(key);
        race.append();
        race.setString("RaceName", raceName);
        for (const std::string& field : fields)
            race.setValue(field, pools.value(field));
        race.post();
        ++copied;
    }
    unit.commit();
    return copied;
}

void refillWorkingCopy(store::Table& pools, const PoolOffer& offer)
{
    store::Table work(pools.database(), offer.workingCopy);
    work.open();
    store::Transaction unit(work);
    work.emptyTable();
    const std::vector<std::string> fields = copiedFields(offer.kind);
    // Repeated keys are kept here, unlike in the race's copy, and the restart is needed because
    // the copying may have left the cursor at the end.
    for (pools.first(); !pools.eof(); pools.next()) {
        work.append();
        for (const std::string& field : fields)
            work.setValue(field, pools.value(field));
        work.post();
    }
    unit.commit();
}

}

const std::array<PoolOffer, 14>& poolOffers()
{
    static const std::array<PoolOffer, 14> offers = [] {
        std::array<PoolOffer, 14> all;
        for (std::size_t i = 0; i < kNominationLevels.size(); ++i) {
            all[i] = makeOffer(kNominationLevels[i], PoolKind::Progressive);
            // Level n's progressive offer sits at n - 1 and its normal one at n + 6, which puts
            // every progressive offer before the first normal one in listings.
            all[i + 7] = makeOffer(kNominationLevels[i], PoolKind::Normal);
        }
        return all;
    }();
    return offers;
}

const PoolOffer* findPoolOffer(const std::string& line)
{
    for (const PoolOffer& offer : poolOffers())
        if (offer.text == line)
            return &offer;
    return nullptr;
}

std::vector<const PoolOffer*> listPoolOffers(const std::string& database, Level level, OfferRule rule)
{
    const int first = static_cast<int>(level) + 1;
    std::vector<const PoolOffer*> out;
    // The level test runs before `offered`, so templates below the organisation's level are not
    // opened.
    for (const PoolOffer& offer : poolOffers())
        if (offer.level >= first && offered(database, offer, rule))
            out.push_back(&offer);
    return out;
}

std::optional<std::string> PoolOpening::message(const PoolOffer& offer) const
{
    if (passedOver.empty())
        return std::nullopt;
    std::string names;
    for (const std::string& name : passedOver)
        names += (names.empty() ? "" : ", ") + (name.empty() ? std::string("(blank)") : name);
    return offer.text + ": the pool template holds these more than once, and only the first of each was copied "
                        "to the race: " + names;
}

PoolOpening openPoolOffer(const std::string& database, const PoolOffer& offer, const std::string& raceName)
{
    store::Table pools(database, offer.templateTable);
    pools.open();
    PoolOpening out;
    // The race's copy goes first, so an exception there leaves the working copy as it was.
    out.copied = copyToRace(pools, offer, raceName, copiedFields(offer.kind), out.passedOver);
    refillWorkingCopy(pools, offer);
    return out;
}

PoolOpening copyPoolTemplate(const std::string& database, const PoolOffer& offer, const std::string& raceName,
                             const std::vector<std::string>& fields)
{
    store::Table pools(database, offer.templateTable);
    pools.open();
    PoolOpening out;
    out.copied = copyToRace(pools, offer, raceName, fields, out.passedOver);
    return out;
}

void addToNormalTotal(const std::string& database, const std::string& poolName)
{
    store::Table work(database, "NormalTemp");
    work.setFilter("Name", poolName);
    work.open();
    for (work.first(); !work.eof(); work.next()) {
        work.edit();
        work.setFloat("Total", work.asCurrency("Total") + work.asCurrency("Value"));
        work.post();
    }
}

std::optional<std::string> progressivePick(const std::string& selectedLine, double stake)
{
    const PoolOffer* offer = findPoolOffer(selectedLine);
    // A plain nomination line finds no offer, and an offer of the other kind is refused too, so a
    // stake cannot become a normal pool's item.
    if (!offer || offer->kind != PoolKind::Progressive)
        return std::nullopt;
    return progressivePoolItem(offer->level, stake);
}

std::optional<std::string> normalPick(const std::string& selectedLine, const std::string& poolName)
{
    const PoolOffer* offer = findPoolOffer(selectedLine);
    if (!offer || offer->kind != PoolKind::Normal)
        return std::nullopt;
    return normalPoolItem(offer->level, poolName);
}

}
