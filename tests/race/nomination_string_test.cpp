// The nomination strings: building a bird's seven strings from its chosen list,
// splitting them back, the length limits per level and the race entry's views.
#include "race/nomination_level.h"
#include "race/nomination_string.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using race::NominationStrings;
using Items = std::vector<std::string>;

// Takes nominations from a chosen list to the stored strings and back. buildNominationStrings
// looks each name up in the race's nominations, or reads a pool's leading digit, and appends the
// entry to the string of that level; splitNominationString and chosenNominationItems reverse this.
// An entry is a name, a '#' and one code character, and a pool is stored without its digit because
// the string it sits in already tells the level. The length and name checks protect this format,
// and removal works on whole entries of it.
const std::vector<race::RaceNomination> kRace = {
    {"A", "UPR Ace Competition", "Club"},
    {"B2", "Average 1st 2 birds Clocked", "Club"},
    {"Derby", "Normal Nomination", "Fed/Union Combine"},
    {"Odd", "Some Other Type", "Club"},
    {"Lost", "Normal Nomination", "Division/Section"},
};

NominationStrings strings(std::initializer_list<std::pair<int, const char*>> byLevel)
{
    // Digits run from 1 to 7 and go to slot digit - 1; levels not named stay empty.
    NominationStrings s;
    for (const auto& [digit, text] : byLevel)
        s[static_cast<size_t>(digit - 1)] = text;
    return s;
}

TEST(NominationStrings, BuiltFromTheChosenList)
{
    struct Case { const char* what; Items chosen; NominationStrings want; };
    // In the first case A is an ace competition with code 5, B2 has code 2 and both pools get code
    // 1, which joins to "A#5B2#2NPX#1PP50#1" in slot 1. Odd and Lost are in kRace for the
    // fallbacks: an unknown type still gets code 1, but an unknown level drops the item.
    const Case cases[] = {
        {"nominations and pools of the club", {"A", "B2", "1NPX", "1PP50"}, strings({{1, "A#5B2#2NPX#1PP50#1"}})},
        {"pools go by their digit, stakes with a point", {"A", "1NPX", "7PP12.5"},
         strings({{1, "A#5NPX#1"}, {7, "PP12.5#1"}})},
        {"a nomination goes to its own level", {"Derby", "4PP50"}, strings({{4, "Derby#1PP50#1"}})},
        {"the same item twice gives it twice", {"A", "A"}, strings({{1, "A#5A#5"}})},
        {"a type none of the six gets code 1", {"Odd"}, strings({{1, "Odd#1"}})},
        {"no such nomination adds nothing", {"Nobody", "a"}, strings({})},
        {"a level none of the seven adds nothing", {"Lost"}, strings({})},
        {"a pool item without a level digit adds nothing", {"8NPX", "xPP5", "0NPY"}, strings({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All seven strings are compared, so an entry that strayed into another level fails the
        // case too.
        EXPECT_EQ(race::buildNominationStrings(c.chosen, kRace), c.want);
    }
}

TEST(NominationStrings, PoolItems)
{
    // An item is the level digit, NP or PP, then the name or amount. Amounts carry no trailing
    // zeros: 50 stays "50" and 12.5 stays "12.5".
    EXPECT_EQ(race::normalPoolItem(1, "X"), "1NPX");
    EXPECT_EQ(race::progressivePoolItem(4, 50), "4PP50");
    EXPECT_EQ(race::progressivePoolItem(7, 12.5), "7PP12.5");
    EXPECT_EQ(race::progressivePoolItem(2, 0.25), "2PP0.25");
}

TEST(NominationStrings, SplitBackIntoItems)
{
    using E = race::NominationEntry;
    // The three parts of an expected entry are the name as stored, its code, and the item as the
    // chosen list writes it, such as NPX, 1 and 1NPX.
    struct Case { const char* what; const char* text; int digit; std::vector<E> want; };
    // The '#' makes an entry. "A#1B#" still yields B with an empty code, while the B of "A#1B" is
    // dropped, and "03" yields nothing. Digits inside a name, as in NPTop10, do not end it.
    const Case cases[] = {
        {"a nomination and a pool", "A#5NPX#1", 1, {{"A", "5", "A"}, {"NPX", "1", "1NPX"}}},
        {"pools carry the level digit", "Hens#1NPTop10#1PP5#1", 3,
         {{"Hens", "1", "Hens"}, {"NPTop10", "1", "3NPTop10"}, {"PP5", "1", "3PP5"}}},
        {"empty", "", 1, {}},
        {"no entry at all (a Sec Frac)", "03", 6, {}},
        {"an entry cut before its #", "A#1B", 1, {{"A", "1", "A"}}},
        {"an entry cut before its code", "A#1B#", 1, {{"A", "1", "A"}, {"B", "", "B"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(race::splitNominationString(c.text, c.digit), c.want);
    }
}

TEST(NominationStrings, ChosenListSurvivesBuildAndSplit)
{
    // 7PP12.5 stands before 4NPTop here but comes after it below: the round trip groups items by
    // level and keeps the chosen order only within a level.
    const Items chosen = {"A", "1NPX", "B2", "1PP50", "Derby", "7PP12.5", "4NPTop"};
    const NominationStrings built = race::buildNominationStrings(chosen, kRace);
    // Back in level order: the club's items, then the combine's, then the world's.
    EXPECT_EQ(race::chosenNominationItems(built, "Club"),
              (Items{"A", "1NPX", "B2", "1PP50", "Derby", "4NPTop", "7PP12.5"}));
}

TEST(NominationStrings, LengthLimitPerLevel)
{
    // Each name costs its length plus two, for the '#' and the code. Seven names of 8 characters
    // therefore take 7 * 10 = 70 of the club's 80.
    std::vector<race::RaceNomination> sevenOfEight;
    for (char c = 'a'; c < 'a' + 7; ++c)
        sevenOfEight.push_back({std::string(8, c), "Normal Nomination", "Club"});
    auto withOthers = sevenOfEight;
    // These would add 12 characters each if other levels were counted, which would push the case
    // at the limit over it.
    withOthers.push_back({"Elsewhere1", "Normal Nomination", "Division/Group"});
    withOthers.push_back({"Elsewhere2", "Normal Nomination", "World"});

    const std::vector<race::RaceNomination> none;
    const std::vector<race::RaceNomination> abAndCdefg = {{"AB", "Normal Nomination", "Club"},
                                                          {"CDEFG", "Normal Nomination", "Club"}};
    // An empty optional means that the name may be added.
    const std::optional<std::string> pass;
    struct Case {
        const char* what;
        // Held by reference, so the vectors above must outlive the table.
        const std::vector<race::RaceNomination>& race;
        const char* level;
        std::string name;
        std::optional<std::string> want;
    };
    // On top of the 70, a new name of 8 adds 10 and just fits, while one of 9 makes 81. World and
    // combine allow 30, so 28 characters pass and 29 do not. "Division/Section" appears in level
    // 2's message but is not its lookup text, so even 200 characters pass there.
    const Case cases[] = {
        {"70 and 10 make 80: at the limit", sevenOfEight, "Club", "12345678", pass},
        {"81: over", sevenOfEight, "Club", "123456789", "Club Nomination Character Length exceeds Limit!"},
        {"other levels do not count", withOthers, "Club", "12345678", pass},
        {"blanks around the new name do not count", sevenOfEight, "Club", "  12345678\t", pass},
        {"small counts", abAndCdefg, "Club", "X", pass},
        {"world at 30", none, "World", std::string(28, 'w'), pass},
        {"world at 31", none, "World", std::string(29, 'w'), "World Nomination Character Length exceeds Limit!"},
        {"a combine is held to 30, not 80", none, "Fed/Union Combine", std::string(29, 'c'),
         "Combine Nomination Character Length exceeds Limit!"},
        {"level 2 says Division/Section", none, "Division/Group", std::string(79, 'd'),
         "Division/Section Nomination Character Length exceeds Limit!"},
        {"a level none of the seven: no count", none, "Division/Section", std::string(200, 'd'), pass},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(race::nominationLengthProblem(c.race, c.level, c.name), c.want);
    }
}

TEST(NominationStrings, StringThatWouldNotFitItsField)
{
    // Null means that all strings fit; otherwise the result points to the level whose field is too
    // narrow.
    EXPECT_EQ(race::overlongNominationString(strings({{1, "x"}, {4, "y"}})), nullptr);
    NominationStrings atWidth = strings({});
    atWidth[0] = std::string(80, 'c');
    atWidth[3] = std::string(30, 'c');
    EXPECT_EQ(race::overlongNominationString(atWidth), nullptr);
    // Slot 3 belongs to level 4. Exactly 30 characters fitted above, so this one more makes the
    // difference, while the club's 80 still fit.
    atWidth[3] += "c";
    ASSERT_NE(race::overlongNominationString(atWidth), nullptr);
    EXPECT_EQ(race::overlongNominationString(atWidth)->field, "CombNom");
}

TEST(NominationStrings, NamesThatWouldReadWrongAreRefused)
{
    struct Case { const char* name; bool refused; };
    // A '#' would end the entry early, and NP or PP anywhere in a name would make it look like a
    // pool. The match is by case, so "xnpy" is allowed, and an empty name is not refused by this
    // check.
    const Case cases[] = {
        {"Hens", false}, {"A#B", true},  {"#", true},    {"XNPY", true}, {"5PP", true},
        {"NPX", true},   {"PPX", true},   {"PP", true},  {"xnpy", false}, {"pPX", false},
        {"N", false},    {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(race::nominationNameProblem(c.name).has_value(), c.refused);
    }
}

TEST(NominationStrings, RowNominationsInTheOpenLevelsOrder)
{
    // Level 5 is left empty and level 6 holds text without a '#', so neither gives an item in the
    // lists below.
    const NominationStrings row = strings({{1, "Hens#1NPTop10#1PP5#1"},
                                           {2, "Div#1PP50#1"},
                                           {3, "Fed#2"},
                                           {4, "Comb#1"},
                                           {6, "03"},
                                           {7, "W#3"}});
    struct Case { const char* level; Items items; };
    // Reading starts at the open level and goes up, so lower levels drop out: a division no longer
    // sees Hens or the club's pools. Pools get back the digit of the level they were stored under.
    const Case cases[] = {
        {"Club", {"Hens", "1NPTop10", "1PP5", "Div", "2PP50", "Fed", "Comb", "W"}},
        {"Divv", {"Div", "2PP50", "Fed", "Comb", "W"}},
        {"Fedd", {"Fed", "Comb", "W"}},
        {"Comb", {"Comb", "W"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(race::chosenNominationItems(row, c.level), c.items);
    }
    // Unlike the item list, this text shows pools without their digit, and each name is followed
    // by a blank, the last one included.
    EXPECT_EQ(race::raceTemp2NominationText(row, "Divv"), "Div PP50 Fed Comb W ");
}

TEST(NominationStrings, MemberBirdTextIsCutAtFifty)
{
    EXPECT_EQ(race::raceTemp2NominationText(strings({{1, "Derby#1Ace#2"}}), "Club"), "Derby Ace ");
    // "Nomination " is 11 characters, so five of them make 55 and the last is cut short.
    const NominationStrings many = strings({{1, "Nomination#1Nomination#1Nomination#1Nomination#1Nomination#1"}});
    const std::string text = race::raceTemp2NominationText(many, "Club");
    EXPECT_EQ(text.size(), 50u);
    EXPECT_EQ(text.substr(0, 11), "Nomination ");
}

TEST(NominationStrings, RemovingEntriesByExactName)
{
    struct Case { const char* what; const char* field; const char* name; const char* want; bool removed; };
    // The code plays no part in the match, so BIG#1 and BIG#2 both go. The whole name has to be
    // equal, which spares BIGGER and BI, and a tail without a '#' such as TO is carried over
    // unchanged.
    const Case cases[] = {
        {"the middle one", "ACE#1BIG#2TOP#1", "BIG", "ACE#1TOP#1", true},
        {"every one of that name", "BIG#1ACE#1BIG#2", "BIG", "ACE#1", true},
        {"the only one", "BIG#2", "BIG", "", true},
        {"a bird without it keeps its text", "ACE#1TOP#1", "BIG", "ACE#1TOP#1", false},
        {"a longer or shorter name is another", "BIGGER#1BI#1", "BIG", "BIGGER#1BI#1", false},
        {"case counts", "big#1", "BIG", "big#1", false},
        {"text that is no entry stays", "BIG#1ACE#1TO", "BIG", "ACE#1TO", true},
        {"pool entries by their name", "NPX#1A#1", "NPX", "A#1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto out = race::removeNominationEntries(c.field, c.name);
        EXPECT_EQ(out.text, c.want);
        // The flag lets a caller tell an untouched string from a changed one without comparing the
        // texts.
        EXPECT_EQ(out.removed, c.removed);
    }
}

TEST(NominationLevels, LookupsAreExact)
{
    const race::NominationLevel* division = race::nominationLevelByText("Division/Group");
    ASSERT_NE(division, nullptr);
    EXPECT_EQ(division->digit, 2);
    EXPECT_EQ(division->field, "DivNom");
    EXPECT_EQ(race::nominationLevelByText("division/group"), nullptr);
    EXPECT_EQ(race::nominationLevelByText("Division/Section"), nullptr);
    // The two prefixes differ for this level: the offer line says National, the table names say
    // Nat.
    EXPECT_EQ(race::nominationLevelByDigit(6)->poolOfferPrefix, "National");
    EXPECT_EQ(race::nominationLevelByDigit(6)->poolTablePrefix, "Nat");
    EXPECT_EQ(race::nominationLevelByDigit(0), nullptr);
    EXPECT_EQ(race::nominationLevelByDigit(8), nullptr);

    struct Case { const char* type; char code; };
    // An unknown or differently cased type gets '1', the same code as a normal nomination, so the
    // code alone cannot tell them apart.
    const Case cases[] = {
        {"Normal Nomination", '1'}, {"Average 1st 2 birds Nominated", '3'}, {"UPR Loft Competition", '6'},
        {"upr loft competition", '1'}, {"", '1'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(race::nominationTypeCode(c.type), c.code);
    }
    // These are the stored level codes, turned into the digits used for the strings.
    EXPECT_EQ(race::organisationNominationLevel("Club"), 1);
    EXPECT_EQ(race::organisationNominationLevel("Fedd"), 3);
    EXPECT_EQ(race::organisationNominationLevel("Comb"), 4);
}

}
