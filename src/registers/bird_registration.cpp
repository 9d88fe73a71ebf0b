/*
 * Turns the two stored option texts into rules and back, writes them to FixList, and looks birds
 * up in the register. A text that matches no choice gives no rule, yet mayFly still lets the bird
 * fly, since only one exact text restricts it.
 */
#include "bird_registration.h"

#include "register_tables.h"

namespace registers {

std::optional<FlyingRule> flyingRuleOf(const std::string& regOption)
{
    if (regOption == onlyRegistered)
        return FlyingRule::OnlyRegistered;
    if (regOption.empty() || regOption == anyBird)
        return FlyingRule::AnyBird;
    return std::nullopt;
}

std::optional<TeamRule> teamRuleOf(const std::string& regTOption)
{
    if (regTOption == teamsApart)
        return TeamRule::Apart;
    if (regTOption.empty() || regTOption == teamsShared)
        return TeamRule::Shared;
    return std::nullopt;
}

const char* storedText(FlyingRule rule) { return rule == FlyingRule::OnlyRegistered ? onlyRegistered : anyBird; }

const char* storedText(TeamRule rule) { return rule == TeamRule::Apart ? teamsApart : teamsShared; }

namespace {

void storeField(store::Table& fixList, const char* field, const char* text)
{
    // The open table may not stand on a row yet, so the first is tried before giving up without a
    // write.
    if (!fixList.hasRow())
        fixList.first();
    if (!fixList.hasRow())
        return;
    fixList.edit();
    fixList.setString(field, text);
    fixList.post();
}

}

void storeRule(store::Table& fixList, FlyingRule rule) { storeField(fixList, "RegOption", storedText(rule)); }

void storeRule(store::Table& fixList, TeamRule rule) { storeField(fixList, "RegTOption", storedText(rule)); }

bool registrationRequired(const std::string& regOption) { return regOption == onlyRegistered; }

std::string storedRegOption(const std::string& database)
{
    store::Table fixList(database, fixedInformationTable);
    fixList.open();
    fixList.first();
    return fixList.hasRow() ? fixList.asString("RegOption") : std::string();
}

bool isRegistered(store::Table& birdRegister, const BirdKey& bird)
{
    birdRegister.setIndexName("");
    // The key order differs from the field order of BirdKey: the ring number comes second, ahead
    // of letters and year.
    return birdRegister.findKey({bird.memNo, bird.ringNo, bird.letters, bird.year});
}

bool mayFly(const std::string& regOption, store::Table& birdRegister, const BirdKey& bird)
{
    // Unless registration is required the register is not searched, so it keeps its order and row.
    return !registrationRequired(regOption) || isRegistered(birdRegister, bird);
}

}
