/*
 * Turns the pool entries of a race into payout rows. The birds come from readPoolBirds in velocity
 * order, and both sections pay in the order of that list, so it must reach them unsorted and
 * unfiltered: it decides the places in a normal pool and who draws first on a progressive balance.
 * The normal sections only read their table. The progressive section writes the reduced balances
 * back, so a later call starts from whatever `PayoutBal` then holds.
 */
#include "pool_sections.h"

#include "catalogue/race_file.h"
#include "level_pool_tables.h"
#include "race/nomination_string.h"
#include "result_sheet.h"
#include "result_text.h"
#include "store/table.h"

#include <QString>

#include <array>

namespace results {

namespace {

// Rows: report; columns: normal, progressive. The race result reports print no
// progressive section, so theirs repeat the separate page of their level.
constexpr std::array<std::array<PoolRowLayout, 2>, 4> kLayouts{{
    //      name letters bare0  trim   release org  fed
    {{{19, 8, true, true, true, 12, 12}, {20, 0, false, true, false, 17, -1}}},
    {{{20, 8, true, true, true, -1, -1}, {0, 0, false, true, true, -1, -1}}},
    {{{0, 0, false, false, false, 12, -1}, {20, 0, false, true, false, 17, -1}}},
    {{{0, 8, false, false, true, -1, -1}, {0, 0, false, true, true, -1, -1}}},
}};

std::string numberText(double value, const std::string& text, bool bareZero)
{
    return bareZero && value == 0 ? std::string("0") : text;
}

// Tests the beginning only, and with case: "PP20" is of kind "PP", "pp20" is not.
bool isKind(const std::string& entry, const char* kind) { return entry.rfind(kind, 0) == 0; }

// The race's rows of a pool table keyed on RaceName first, in key order.
template <typename Visit>
void walkRaceRows(store::Table& pools, const std::string& raceName, Visit visit)
{
    // A race without rows is not visited at all. The visitor works on the current row and must
    // leave the table standing there, because the walk goes on from it.
    if (!pools.findKey({raceName}))
        return;
    for (; !pools.eof() && pools.asString("RaceName") == raceName; pools.next())
        visit();
}

}

const PoolRowLayout& poolRowLayout(PoolReport report, PoolKind kind)
{
    // The report's enumerator value is the row of kLayouts, so the two must keep the same order.
    return kLayouts[static_cast<std::size_t>(report)][kind == PoolKind::Progressive ? 1 : 0];
}

std::vector<PoolBird> readPoolBirds(const std::string& database, const std::string& raceName, race::Level level)
{
    store::Table raceFile(database, raceName);
    raceFile.setIndexName(catalogue::raceIndexNames(raceName).velocity);
    raceFile.open();
    const int digit = static_cast<int>(level) + 1;
    const std::string field = race::levelField(level, "Nom");
    std::vector<PoolBird> birds;
    for (raceFile.first(); !raceFile.eof(); raceFile.next()) {
        // A null race position becomes 0, which the progressive rows then show as it is.
        PoolBird b{sheetBird(raceFile), raceFile.isNull("Position") ? 0 : raceFile.asInteger("Position"), {}};
        for (race::NominationEntry& e : race::splitNominationString(raceFile.asString(field), digit))
            b.entries.push_back(std::move(e.name));
        birds.push_back(std::move(b));
    }
    return birds;
}

store::FieldValues poolPayoutRow(const PoolBird& pb, std::int64_t position, store::Money payout,
                                 const PoolRowLayout& layout)
{
    const SheetBird& b = pb.bird;
    const std::string colour = layout.trimColour ? QString::fromStdString(b.colour).trimmed().toStdString() : b.colour;
    // The payout stands in the row twice: a payout of 12.3456 stays whole in `ClubEfficient`,
    // while its text before the name has two decimals. nameChars limits the name without that
    // text.
    store::FieldValues row{
        {"MemNo", b.memNo},
        {"MemberName", store::moneyText(payout, 2) + " " + firstCharacters(b.memberName, layout.nameChars)},
        {"ClubEfficient", store::moneyAsDouble(payout)},
        {"Position", position},
        {"Group", b.group},
        {"Year", b.year},
        {"RingNo", b.ringNo},
        {"BirdSex", b.sex},
        {"BirdsShipped", b.birdsShipped},
        {"BirdClockTime", b.birdClockTime},
        {"Letters", firstCharacters(b.letters, layout.letterChars)},
        {"Distance", numberText(b.distance, distanceText(b.distance), layout.bareZero)},
        {"Velocity", numberText(b.velocity, velocityText(b.velocity), layout.bareZero)},
        {"ClockVar", clockVarText(b.clockVar)},
        {"BirdColour", colour},
    };
    addReleaseAndClubs(row, b, layout.releaseDateTime, layout.orgChars, layout.fedChars);
    return row;
}

store::Money payProgressiveEntry(std::vector<ProgressiveStake>& stakes, store::Money stake, store::Money& remaining)
{
    if (remaining == 0)
        return 0;
    store::Money won = 0;
    for (ProgressiveStake& s : stakes) {
        // Levels are judged one by one and none ends the loop, so the sum does not depend on the
        // order of the stakes.
        if (s.poolAmount > stake || s.balance <= 0)
            continue;
        const store::Money paid = s.balance >= s.payout ? s.payout : s.balance;
        s.balance -= paid;
        won += paid;
        s.touched = true;
    }
    remaining -= won;
    return won;
}

std::int64_t normalPoolCents(store::Money total, const std::vector<std::int64_t>& percentages, std::int64_t place)
{
    if (place < 1 || place > static_cast<std::int64_t>(percentages.size()))
        return 0;
    const std::int64_t percent = percentages[static_cast<std::size_t>(place - 1)];
    if (percent <= 0)
        return 0;
    // total x percent is in millionths; a cent is 10000 of them.
    const std::int64_t millionths = total * percent;
    // A total of 123.45 is held as 1234500; at 15 percent that is 18517500 millionths, so 1851
    // cents and a rest of 7500. Twice the rest reaches 10000, and the result is 1852.
    const std::int64_t cents = millionths / 10000, rest = millionths % 10000;
    if (rest * 2 >= 10000)
        return cents + 1;
    // Integer division cuts towards zero, so a negative total leaves a negative rest and has to be
    // rounded the other way: -18.5175 gives -1852 cents.
    if (rest * 2 <= -10000)
        return cents - 1;
    return cents;
}

std::vector<store::FieldValues> progressivePoolSection(const std::string& database, const std::string& raceName,
                                                       race::Level level, const std::vector<PoolBird>& birds,
                                                       PoolReport report)
{
    store::Table pools(database, levelPoolTables(level).progressive);
    pools.open();
    std::vector<ProgressiveStake> stakes;
    std::vector<store::Bookmark> marks;
    store::Money remaining = 0;
    // stakes and marks grow together, so the same index means the same table row in both; the
    // posting at the end relies on it.
    walkRaceRows(pools, raceName, [&] {
        stakes.push_back({pools.asMoney("PoolAmount"), pools.asMoney("Payout"), pools.asMoney("PayoutBal"), false});
        marks.push_back(pools.bookmark());
        // The limit for the whole section is the sum of `PrizeMoney` over the levels, kept apart
        // from the single balances.
        remaining += pools.asMoney("PrizeMoney");
    });
    if (stakes.empty())
        return {};

    const PoolRowLayout& layout = poolRowLayout(report, PoolKind::Progressive);
    std::vector<store::FieldValues> rows{{{"MemberName", std::string(progressivePoolsHeading)}}};
    // Faster birds are served first, and each payment lowers the balances the next entry finds.
    for (const PoolBird& bird : birds) {
        for (const std::string& entry : bird.entries) {
            if (!isKind(entry, "PP"))
                continue;
            const auto stake = store::parseMoney(entry.substr(2));
            if (!stake)
                continue;   // a plain nomination named "PP..."
            // The stake must equal a level exactly. Without this test an entry at 3 where only 2
            // and 5 are offered would collect the payout of level 2.
            bool offered = false;
            for (const ProgressiveStake& s : stakes)
                offered = offered || s.poolAmount == *stake;
            if (!offered)
                continue;
            const store::Money won = payProgressiveEntry(stakes, *stake, remaining);
            // The row is written even when nothing was won, so an entrant who comes after the
            // balances ran out still appears.
            rows.push_back(poolPayoutRow(bird, bird.position, won, layout));
        }
    }
    // Balances are posted once per level after all birds are paid, not at each payment. The walk
    // has moved past these rows, so the bookmark leads back to each.
    for (std::size_t i = 0; i < stakes.size(); ++i) {
        if (!stakes[i].touched || !pools.gotoBookmark(marks[i]))
            continue;
        pools.edit();
        pools.setMoney("PayoutBal", stakes[i].balance);
        pools.post();
    }
    return rows;
}

std::vector<store::FieldValues> normalPoolSections(const std::string& database, const std::string& raceName,
                                                   race::Level level, const std::vector<PoolBird>& birds,
                                                   PoolReport report)
{
    static const char* const percentFields[] = {"P1st", "P2nd", "P3rd", "P4th", "P5th",
                                                "P6th", "P7th", "P8th", "P9th", "P10th"};
    store::Table pools(database, levelPoolTables(level).normal);
    pools.open();
    const PoolRowLayout& layout = poolRowLayout(report, PoolKind::Normal);
    // Only the heading changes to capitals; entries are compared with the name as stored.
    const bool capitals = report == PoolReport::Result || report == PoolReport::ClubResult;
    std::vector<store::FieldValues> rows;
    walkRaceRows(pools, raceName, [&] {
        const std::string name = pools.asString("Name");
        const store::Money total = pools.asMoney("Total");
        std::vector<std::int64_t> percentages;
        // A null is stored as 0 rather than skipped, so that index i keeps belonging to place i +
        // 1.
        for (const char* field : percentFields)
            percentages.push_back(pools.isNull(field) ? 0 : pools.asInteger(field));
        rows.push_back({{"MemberName",
                         normalPoolHeading(capitals ? QString::fromStdString(name).toUpper().toStdString() : name)}});
        std::int64_t place = 0;
        const std::string entryName = "NP" + name;
        for (const PoolBird& bird : birds)
            for (const std::string& entry : bird.entries)
                if (entry == entryName) {
                    ++place;
                    const std::int64_t cents = normalPoolCents(total, percentages, place);
                    // Brings whole cents back to ten-thousandths: 1852 cents become 185200, shown
                    // as 18.52.
                    rows.push_back(poolPayoutRow(bird, place, cents * store::moneyScale / 100, layout));
                }
    });
    return rows;
}

}
