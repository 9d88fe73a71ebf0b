/*
 * Enters basketed birds in a race's normal and progressive pools, and prepares and sums the pool
 * tables shown for that. Both entry functions follow one course: find the pool or stake, work out
 * the bird's new field text, refuse if anything stands in the way, then count the pool and write
 * the field inside one job. The offer passed through supplies the race table's name and, by its
 * level, the bird's field.
 */
#include "basket_pools.h"

#include "basket_nomination_text.h"
#include "race/nomination_level.h"
#include "race/pool_entries.h"
#include "register_tables.h"
#include "store/bound_table.h"
#include "store/job_unit.h"
#include "store/text_format.h"

#include <vector>

namespace registers {

namespace {

// The lists are static, so the reference returned stays valid after the call.
const std::vector<std::string>& copiedFields(race::PoolKind kind)
{
    static const std::vector<std::string> progressive{"PoolAmount", "BRatio", "ERatio", "Cost"};
    static const std::vector<std::string> normal{"Name", "Value", "P1st", "P2nd", "P3rd", "P4th",
                                                 "P5th", "P6th", "P7th", "P8th", "P9th", "P10th"};
    return kind == race::PoolKind::Progressive ? progressive : normal;
}

// The level must be one that nominationLevelByDigit knows, since its result is used without a
// check.
std::string fieldOf(const race::PoolOffer& offer) { return std::string(race::nominationLevelByDigit(offer.level)->field); }

// The bird's field with the entry appended, or why not: the bird has gone or the entry would not fit.
struct BirdField {
    std::string text;
    // A default outcome counts as Written, so refusal.written() tells the caller that text may be
    // used.
    BirdNoteOutcome refusal;
};

// Only reads, but leaves the basket on the bird's row, which writeField needs afterwards.
BirdField withEntry(store::Table& basket, const race::PoolOffer& offer, const BasketKey& bird, const std::string& entry)
{
    if (!findBasketRow(basket, bird))
        return {{}, {BirdNote::BirdGone, birdGoneText}};
    const auto text = appendedEntry(basket.asString(fieldOf(offer)), entry);
    if (!text)
        return {{}, {BirdNote::TooLong, std::string(race::nominationLevelByDigit(offer.level)->lengthMessage)}};
    return {*text, {}};
}

// Writes to the row the basket stands on, so withEntry must have found the bird and the table must
// not have moved since.
void writeField(store::Table& basket, const race::PoolOffer& offer, const std::string& text)
{
    basket.edit();
    basket.setString(fieldOf(offer), text);
    basket.post();
}

std::string noRatioText(double amount)
{
    return "Progressive Pool " + store::formatFloat(amount) + " has an ERatio of 0! Bird not pooled";
}

}

std::string poolEntryJob(const BasketKey& bird)
{
    return "Pool entry of the bird " + bird.letters + " " + bird.year + " " + bird.ringNo + " in the race " + bird.race;
}

const race::PoolOffer& basketPoolOffer(race::PoolKind kind, int level)
{
    // The seven progressive offers come first, then the seven normal ones: normal level 3 is index
    // 7 + 2 = 9, progressive level 1 is index 0. The level has to be 1..7, as a progressive 8
    // would reach index 7, the first normal offer.
    const std::size_t offset = kind == race::PoolKind::Progressive ? 0 : 7;
    return race::poolOffers().at(offset + static_cast<std::size_t>(level - 1));
}

std::optional<race::PoolOpening> openBasketPools(const std::string& database, const race::PoolOffer& offer,
                                                 const std::string& race)
{
    if (!store::Table(database, offer.templateTable).exists() || !store::Table(database, offer.raceTable).exists())
        return std::nullopt;
    return race::copyPoolTemplate(database, offer, race, copiedFields(offer.kind));
}

void openRacePools(store::Table& pools, const std::string& database, const race::PoolOffer& offer,
                   const std::string& race)
{
    // The filter is set between closing and opening, so the table opens already narrowed to the
    // race.
    store::closeAndUnbind(pools);
    pools.setFilter("RaceName", race);
    store::openBound(pools, database, offer.raceTable);
}

BirdNoteOutcome enterNormalPool(const std::string& database, const race::PoolOffer& offer, const std::string& race,
                                const std::string& poolName, const BasketKey& bird)
{
    store::Table pools(database, offer.raceTable);
    pools.open();
    if (poolName.empty() || !pools.findKey({race, poolName}))
        return {BirdNote::NoPool, noNormalPoolText};
    store::Table basket(database, basketTable);
    basket.open();
    const BirdField field = withEntry(basket, offer, bird, normalPoolEntry(poolName));
    if (!field.refusal.written())
        return field.refusal;
    // Every refusal has been returned by now, so the job begins only when there is both a pool row
    // to count and a text that fits the bird's field.
    store::JobUnit job(database, poolEntryJob(bird));
    job.joinLast(pools);
    race::countNormalPool(pools, race, poolName, 1);
    writeField(basket, offer, field.text);
    job.commit();
    return {};
}

BirdNoteOutcome enterProgressivePool(const std::string& database, const race::PoolOffer& offer,
                                     const std::string& race, std::optional<double> stake, const BasketKey& bird)
{
    if (!stake)
        return {BirdNote::NoPool, noStakeText};
    store::Table basket(database, basketTable);
    basket.open();
    const BirdField field = withEntry(basket, offer, bird, progressivePoolEntry(*stake));
    if (!field.refusal.written())
        return field.refusal;
    store::Table pools(database, offer.raceTable);
    pools.open();
    // All rows up to the stake are tested before one is counted. A zero ratio found while counting
    // would come after earlier rows had been changed.
    for (const store::Bookmark& row : race::progressiveRowsUpTo(pools, race, *stake)) {
        pools.gotoBookmark(row);
        if (pools.asInteger("ERatio") == 0)
            return {BirdNote::NoRatio, noRatioText(pools.asCurrency("PoolAmount"))};
    }
    store::JobUnit job(database, poolEntryJob(bird));
    job.joinLast(pools);
    race::countProgressiveStake(pools, race, *stake, 1);
    writeField(basket, offer, field.text);
    job.commit();
    return {};
}

ProgressiveSums progressiveSums(const std::string& database, const race::PoolOffer& offer, const std::string& race,
                                double stake)
{
    store::Table pools(database, offer.raceTable);
    pools.open();
    ProgressiveSums sums;
    double payout = 0;
    bool divides = true;
    // Rows of 10 at 4/5 and 20 at 3/4 give a cost of 30 and a payout of 8 + 15 = 23. If the second
    // row's ERatio were 0, the cost would still be 30 but the payout would be left without a
    // value.
    for (const store::Bookmark& row : race::progressiveRowsUpTo(pools, race, stake)) {
        pools.gotoBookmark(row);
        const double amount = pools.asCurrency("PoolAmount");
        const auto ratio = pools.asInteger("ERatio");
        sums.cost += amount;
        if (ratio == 0)
            divides = false;
        else
            payout += amount * static_cast<double>(pools.asInteger("BRatio")) / static_cast<double>(ratio);
    }
    if (divides)
        sums.payout = payout;
    return sums;
}

}
