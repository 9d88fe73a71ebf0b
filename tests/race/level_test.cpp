// The level codes as the data keep them, and the reading of `Flown`.
#include "race/flown.h"
#include "race/level.h"

#include <gtest/gtest.h>

// Checks that level codes and stored `Flown` texts are read by exact match, and that each level
// maps to its own table, folder and field names. An unknown level code gives no level at all,
// whereas an unknown `Flown` text falls back to NotFlown.
TEST(Level, CodesAreMatchedExactly)
{
    struct Case { const char* code; std::optional<race::Level> want; };
    const Case cases[] = {
        {"Club", race::Level::Club},        {"Divv", race::Level::Division},
        {"Fedd", race::Level::Federation},  {"Comb", race::Level::Combine},
        {"club", std::nullopt},             {"Div", std::nullopt},
        {"", std::nullopt},                 {"Comb ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(race::findLevel(c.code), c.want);
        // Only a known code can be turned back into text; the unknown ones have no level to pass
        // on.
        if (c.want) {
            EXPECT_STREQ(race::levelCode(*c.want), c.code);
        }
    }
}

TEST(Level, NamesPerLevel)
{
    struct Case { race::Level level; const char* registry; const char* folder; const char* position; };
    const Case cases[] = {
        {race::Level::Club, "Clubs", "PavClub", "ClubPosition"},
        {race::Level::Division, "Sections", "PavDiv", "DivPosition"},
        {race::Level::Federation, "Unions", "PavFed", "FedPosition"},
        {race::Level::Combine, "Combines", "PavComb", "CombPosition"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(race::levelCode(c.level));
        EXPECT_STREQ(race::names(c.level).registry, c.registry);
        EXPECT_STREQ(race::names(c.level).folder, c.folder);
        // The field prefix is not the stored code: Division is kept as "Divv", but its field is
        // DivPosition.
        EXPECT_EQ(race::levelField(c.level, "Position"), c.position);
    }
}

TEST(Flown, ReadExactlyAsStored)
{
    struct Case { const char* stored; race::Flown want; };
    // Case and blanks count, so "y" and " Y" are not settled.
    const Case cases[] = {
        {"Y", race::Flown::Settled}, {"N", race::Flown::Open}, {"", race::Flown::NotFlown},
        {"y", race::Flown::NotFlown}, {" Y", race::Flown::NotFlown}, {"X", race::Flown::NotFlown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(race::readFlown(c.stored), c.want);
    }
    // Writing a state and reading it back must return the same state.
    for (auto f : {race::Flown::NotFlown, race::Flown::Open, race::Flown::Settled})
        EXPECT_EQ(race::readFlown(race::flownText(f)), f);
}
