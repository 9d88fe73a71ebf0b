/*
 * Follows the registration rules from stored text to decision: which choice each text selects, how
 * a choice is written to `FixList` and read back, and whether a given bird may then fly. The rules
 * travel as plain text, so the last test passes option texts straight to `mayFly` without storing
 * them.
 */
#include "birds_fixture.h"

#include "registers/bird_registration.h"

using registers::FlyingRule;
using registers::TeamRule;

TEST(RegistrationCriteria, StoredTextsSelectTheirChoicesAndOnlyOnlyRequiresRegistration)
{
    struct Case {
        const char* text;
        std::optional<FlyingRule> flying;
        std::optional<TeamRule> team;
        bool required;
    };
    // An empty text gives both rules their default, `AnyBird` and `Shared`. Matching is exact in
    // case, so `only` selects no choice and does not require registration.
    const Case cases[] = {
        {"Only", FlyingRule::OnlyRegistered, std::nullopt, true},
        {"None", FlyingRule::AnyBird, std::nullopt, false},
        {"", FlyingRule::AnyBird, TeamRule::Shared, false},
        {"TNone", std::nullopt, TeamRule::Shared, false},
        {"TOnly", std::nullopt, TeamRule::Apart, false},
        {"All", std::nullopt, std::nullopt, false},
        {"only", std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(registers::flyingRuleOf(c.text), c.flying);
        EXPECT_EQ(registers::teamRuleOf(c.text), c.team);
        EXPECT_EQ(registers::registrationRequired(c.text), c.required);
    }
}

TEST_F(BirdsTest, ARuleIsStoredInTheFixedInformationRowAndReadBack)
{
    store::Table fixList(folder(), "FixList");
    fixList.open();
    registers::storeRule(fixList, FlyingRule::OnlyRegistered);
    registers::storeRule(fixList, TeamRule::Apart);
    // The two rules are separate columns of one row, so storing the team rule must leave `Only` in
    // place.
    EXPECT_EQ(column("FixList", "RegOption"), std::vector<std::string>{"Only"});
    EXPECT_EQ(column("FixList", "RegTOption"), std::vector<std::string>{"TOnly"});
    EXPECT_EQ(registers::storedRegOption(folder()), "Only");

    // No row to write into: nothing is written, nothing is made.
    fixList.emptyTable();
    registers::storeRule(fixList, FlyingRule::AnyBird);
    EXPECT_EQ(rowCount("FixList"), 0);
    EXPECT_EQ(registers::storedRegOption(folder()), "");
}

TEST_F(BirdsTest, ABirdMayFlyUnregisteredOnlyWhileRegistrationIsNotRequired)
{
    addBird("12", "ZA", "2026", "100");
    // Called for its effect: it opens `m_birds`, which `mayFly` searches below.
    book();
    struct Case {
        const char* what;
        const char* regOption;
        registers::BirdKey bird;
        bool flies;
    };
    // All four key parts must match, so year `26` does not find `2026`. The last two cases reuse
    // the second case's unregistered bird; only the option differs.
    const Case cases[] = {
        {"registered", "Only", {"12", "ZA", "2026", "100"}, true},
        {"another member's ring", "Only", {"21", "ZA", "2026", "100"}, false},
        {"another year", "Only", {"12", "ZA", "26", "100"}, false},
        {"not required", "None", {"21", "ZA", "2026", "100"}, true},
        {"nothing stored", "", {"21", "ZA", "2026", "100"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(registers::mayFly(c.regOption, m_birds, c.bird), c.flies);
    }
}
