/*
 * Prepares the pool set-up of a nomination level in two separate ways: copying template values to
 * the normal pools, and working out cost and payout along the progressive ladder. Both refuse an
 * empty level, then use `missingLevelTables` to check it before they open its tables. A returned
 * text is a message for the user, and an empty result means there was nothing to report.
 */
#include "pool_templates.h"

#include "race/nomination_level.h"
#include "store/table.h"
#include "whole_number_field.h"

#include <cfenv>
#include <cmath>

namespace schemes {

std::vector<std::string> poolLevels(const std::string& database)
{
    store::Table levels(database, "NomLevel");
    levels.open();
    std::vector<std::string> texts;
    for (levels.first(); !levels.eof(); levels.next())
        texts.push_back(levels.asString("NomsLevel"));
    return texts;
}

// The level's prefix makes all four names, so "Club" gives `ClubNormalSet`, `ClubNormalPools1`,
// `ClubProgSet` and `ClubProgPools1`. An unknown level gives no names.
std::optional<PoolTables> poolTables(const std::string& levelText)
{
    const race::NominationLevel* level = race::nominationLevelByText(levelText);
    if (!level)
        return std::nullopt;
    const std::string prefix(level->poolTablePrefix);
    // The club's per-race normal pools alone end in 1.
    const std::string normalPools = prefix == "Club" ? "ClubNormalPools1" : prefix + "NormalPools";
    return PoolTables{prefix + "NormalSet", normalPools, prefix + "ProgSet", prefix + "ProgPools1"};
}

std::optional<std::string> missingLevelTables(const std::string& database, const std::string& levelText)
{
    const auto tables = poolTables(levelText);
    if (!tables)
        return "There are no pool tables for the level " + levelText;
    // Only the two set tables are required. `applyNormalTemplate` looks for the normal pools
    // itself and ends without a message when they are absent.
    for (const std::string& name : {tables->normalSet, tables->progSet})
        if (!store::Table(database, name).exists())
            return "The pools of the level " + levelText + " are not kept at this organisation";
    return std::nullopt;
}

std::optional<std::string> applyNormalTemplate(const std::string& database, const std::string& levelText)
{
    if (levelText.empty())
        return std::string(pickLevelText);
    if (auto missing = missingLevelTables(database, levelText))
        return missing;
    // There is a value to take here, because an unknown level has already come back as a message
    // above.
    const PoolTables tables = *poolTables(levelText);
    store::Table templ(database, tables.normalSet);
    templ.open();
    store::Table pools(database, tables.normalPools);
    if (!pools.exists())
        return std::nullopt;
    pools.open();
    static const char* const shares[] = {"P1st", "P2nd", "P3rd", "P4th", "P5th",
                                         "P6th", "P7th", "P8th", "P9th", "P10th"};
    for (templ.first(); !templ.eof(); templ.next()) {
        const std::string name = templ.asString("Name");
        // Searches all pools for each template row and does not stop at the first match, so
        // several pools of one name all get the values. Pools without a template keep theirs.
        for (pools.first(); !pools.eof(); pools.next()) {
            if (pools.asString("Name") != name)
                continue;
            pools.edit();
            pools.setValue("Value", templ.value("Value"));
            for (const char* share : shares)
                pools.setValue(share, templ.value(share));
            pools.post();
        }
    }
    return std::nullopt;
}

// `nearbyint` follows the rounding mode in force, so the mode is set for this call and put back
// after it. 2.5 becomes 2 and 3.5 becomes 4.
double roundHalfEven(double value)
{
    const int saved = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(value);
    std::fesetround(saved);
    return rounded;
}

std::optional<std::string> computeLadder(const std::string& database, const std::string& levelText,
                                         const std::string& beginRatio, const std::string& endRatio)
{
    if (levelText.empty())
        return std::string(pickLevelText);
    if (auto missing = missingLevelTables(database, levelText))
        return missing;
    std::int64_t ratio[2] = {};
    const std::string* texts[2] = {&beginRatio, &endRatio};
    // Both numbers are read and checked before the ladder is opened, so bad input leaves its rows
    // unchanged.
    for (int i = 0; i < 2; ++i) {
        const auto number = readWholeNumber(*texts[i]);
        if (const auto* text = std::get_if<std::string>(&number))
            return *text;
        ratio[i] = std::get<std::int64_t>(number);
    }
    if (ratio[1] == 0)
        return std::string("The second number of the ratio cannot be 0");
    store::Table ladder(database, poolTables(levelText)->progSet);
    ladder.open();
    double cost = 0, payout = 0;
    for (ladder.first(); !ladder.eof(); ladder.next()) {
        const double amount = ladder.asCurrency("PoolAmount");
        const double rowCost = amount + cost;
        // The row keeps the exact figure, but the rounded one is carried on. At ratio 3 to 2 with
        // amounts 1 and 2, the first payout is 1.5 and carries 2, so the second is 2 + 3 * 2 / 2 =
        // 5. The amount is rounded for the payout only, not for the cost.
        const double rowPayout = payout + double(ratio[0]) * roundHalfEven(amount) / double(ratio[1]);
        ladder.edit();
        ladder.setInteger("BRatio", ratio[0]);
        ladder.setInteger("ERatio", ratio[1]);
        ladder.setFloat("Cost", rowCost);
        ladder.setFloat("Payout", rowPayout);
        ladder.post();
        cost = roundHalfEven(rowCost);
        payout = roundHalfEven(rowPayout);
    }
    return std::nullopt;
}

}
