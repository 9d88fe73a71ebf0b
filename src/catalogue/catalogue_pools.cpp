// Pool templates and per-race pools of every nomination level. An organisation
// holds the pools of its own level and the levels above; the per-race normal
// pools of club, division and federation are registered at every level.
#include "catalogue_build.h"

namespace catalogue::build {

namespace {

// Returns one shared list, built on first use. Code that needs more fields copies it first, as
// poolFamily does for the division template.
const Fields& progressiveTemplate()
{
    static const Fields f = {money("PoolAmount"), integer("BRatio"), integer("ERatio"), money("Cost"),
                             money("Payout")};
    return f;
}

// Name is part of the key of the per-race normal pools, so within one race each pool needs its own
// name of at most four characters.
const Fields& normalTemplate()
{
    static const Fields f = {text("Name", 4), money("Value"), integer("P1st"), integer("P2nd"), integer("P3rd"),
                             integer("P4th"), integer("P5th"), integer("P6th"), integer("P7th"),
                             integer("P8th"), integer("P9th"), integer("P10th"), money("Total")};
    return f;
}

// Puts RaceName in front of a copy, leaving the shared template untouched. The per-race tables
// need the field because their keys start with it.
Fields withRaceName(const Fields& tail)
{
    Fields f = {text("RaceName", 23)};
    f.insert(f.end(), tail.begin(), tail.end());
    return f;
}

// One row describes a nomination level, and poolFamily makes four tables from it: a template and a
// per-race table for progressive pools, and the same pair for normal pools.
struct PoolLevel {
    const char* prefix;
    // A set of bits naming the organisation levels that hold these tables, combined with |.
    unsigned levels;
    // Also decides the layout: registered levels get PayoutBal and PrizeMoney in their progressive
    // per-race pools.
    bool registered;
    const char* normalPools;   // the club's per-race table name ends in 1, the others do not
};

// Read down the masks to see what an organisation holds. A division has the bit Divv, which is
// missing from the "Club" row and present from "Div" on, so it gets every pool but the club's.
const PoolLevel kPoolLevels[] = {
    {"Club", levels::Club, true, "ClubNormalPools1"},
    {"Div", levels::Club | levels::Divv, true, "DivNormalPools"},
    {"Fed", levels::Club | levels::Divv | levels::Fedd, true, "FedNormalPools"},
    {"Comb", levels::All, true, "CombNormalPools"},
    {"Prov", levels::All, false, "ProvNormalPools"},
    {"Nat", levels::All, false, "NatNormalPools"},
    {"World", levels::All, false, "WorldNormalPools"},
};

// Lets the flag in the level row decide on registration, which a fixed chain of calls on the entry
// could not do.
Entry registeredIf(bool registered, Entry e)
{
    return registered ? std::move(e).registered() : std::move(e);
}

}

// Seven levels with four tables each give 28 entries, and the two work tables bring the total to
// 30. Each name built from a prefix must also stand in the order list.
Family poolFamily()
{
    const Fields progressivePools = withRaceName(progressiveTemplate());
    // RaceName and the five template fields make six; these two bring the kept layout to eight.
    Fields keptPools = progressivePools;   // the registered levels also keep the balance and prize money
    keptPools.push_back(money("PayoutBal"));
    keptPools.push_back(money("PrizeMoney"));
    // Only DivProgSet uses this seven-field copy. The other levels' templates keep the plain five
    // fields.
    Fields divTemplate = progressiveTemplate();
    divTemplate.push_back(money("PayoutBal"));
    divTemplate.push_back(money("PayoutPool"));

    Family family;
    for (const auto& level : kPoolLevels) {
        const std::string prefix = level.prefix;
        const bool isDiv = prefix == "Div";
        family.push_back(registeredIf(level.registered,
                                      table(prefix + "ProgSet", isDiv ? divTemplate : progressiveTemplate())
                                          .atLevels(level.levels)));
        family.push_back(registeredIf(level.registered,
                                      table(prefix + "ProgPools1", level.registered ? keptPools : progressivePools,
                                            {primary("RaceName;PoolAmount")})
                                          .atLevels(level.levels)));
        family.push_back(registeredIf(level.registered,
                                      table(prefix + "NormalSet", normalTemplate()).atLevels(level.levels)));
        Entry pools = registeredIf(level.registered, table(level.normalPools, withRaceName(normalTemplate()),
                                                           {primary("RaceName;Name")})
                                                         .atLevels(level.levels));
        // True for club, division and federation. The combine is registered too, but its tables
        // already exist at all levels, so it needs no extra registration.
        if (level.registered && level.levels != levels::All)
            pools = std::move(pools).registeredAtEveryLevel();
        family.push_back(std::move(pools));
    }
    // Both work tables take the plain templates, without RaceName and without the division's two
    // additional fields.
    family.push_back(scratch("ProgTemp", progressiveTemplate()));
    family.push_back(scratch("NormalTemp", normalTemplate()));
    return family;
}

}
