// The catalogue as data: its counts per rule and per level, checked without a
// folder, so a slip in the transcription shows up before any table is made.
#include "catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <set>

using catalogue::CatalogueEntry;
using catalogue::tableCatalogue;

namespace {

// Takes a plain function pointer, so only lambdas without captures can be passed; a test that
// needs a local value has to write its own loop, as the per-level test does.
int countIf(bool (*pred)(const CatalogueEntry&))
{
    int n = 0;
    for (const auto& e : tableCatalogue())
        n += pred(e) ? 1 : 0;
    return n;
}

}

TEST(CatalogueData, CountsPerRule)
{
    // These totals explain the per-level figures. Twelve entries are limited to certain levels, so
    // Combine has 164 - 12 = 152 tables; three of those twelve stay registered everywhere, which
    // gives 84 - 12 + 3 = 75 registrations. Adding or removing an entry means updating the numbers
    // in the apply tests too.
    EXPECT_EQ(tableCatalogue().size(), 164u);
    EXPECT_EQ(countIf([](const CatalogueEntry& e) { return e.rule == catalogue::CreateRule::Scratch; }), 41);
    EXPECT_EQ(countIf([](const CatalogueEntry& e) { return e.isRegistered(); }), 84);
    EXPECT_EQ(countIf([](const CatalogueEntry& e) { return e.levels != catalogue::levels::All; }), 12);
    EXPECT_EQ(countIf([](const CatalogueEntry& e) { return e.defaults != nullptr; }), 9);
    EXPECT_EQ(countIf([](const CatalogueEntry& e) { return e.takeOver != catalogue::TakeOver::None; }), 2);
    EXPECT_EQ(countIf([](const CatalogueEntry& e) { return e.registeredAtEveryLevel; }), 3);
}

TEST(CatalogueData, OrderStartsWithTheRegisterAndEndsWithTheBreakPoint)
{
    const auto& c = tableCatalogue();
    // Positions are part of the contract, not just membership: an entry inserted in the middle
    // shifts the later indexes, and the checks at 3, 60, 109 and 154 narrow down where.
    EXPECT_EQ(c.front().name(), "FilesData");
    EXPECT_EQ(c[3].name(), "NominationTemp2");
    EXPECT_EQ(c[60].name(), "ClubProgSet");     // entry 61
    EXPECT_EQ(c[109].name(), "BirdRegister");   // entry 110
    EXPECT_EQ(c[154].name(), "MembersList1");   // entry 155
    EXPECT_EQ(c.back().name(), "BreakPoint");
    // insert() reports false in second for a name already in the set, so a failure names the
    // duplicate entry.
    std::set<std::string> names;
    for (const auto& e : c)
        EXPECT_TRUE(names.insert(e.name()).second) << e.name() << " twice";
}

// Registered tables and FilesData rows per level, as the data says; the apply
// tests check the same numbers on disk.
TEST(CatalogueData, RegistrationPerLevel)
{
    struct Case { race::Level level; int tables; int registered; int rows; };
    const Case cases[] = {
        {race::Level::Club, 164, 84, 952},
        {race::Level::Division, 160, 81, 926},
        {race::Level::Federation, 156, 78, 898},
        {race::Level::Combine, 152, 75, 872},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(race::levelCode(c.level));
        int tables = 0, registered = 0, rows = 0;
        for (const auto& e : tableCatalogue()) {
            const bool applies = e.appliesAt(c.level);
            tables += applies ? 1 : 0;
            // An entry registers when its table is made at this level, or when it is marked for
            // every level. At Division four Club entries no longer apply but one of them is so
            // marked, hence 84 - 4 + 1 = 81.
            if (e.isRegistered() && (applies || e.registeredAtEveryLevel)) {
                ++registered;
                // Each registered field becomes one FilesData row, so the sizes add up to the
                // record count the apply tests read from disk.
                rows += static_cast<int>(e.registration.size());
            }
        }
        EXPECT_EQ(tables, c.tables);
        EXPECT_EQ(registered, c.registered);
        EXPECT_EQ(rows, c.rows);
    }
}

// Registrations that differ from the created fields.
TEST(CatalogueData, OwnRegistrations)
{
    // Each case pins the type of one field and the size of the whole registration, so a field
    // added or lost elsewhere in that table fails too.
    struct Case { const char* table; const char* field; const char* type; std::size_t count; };
    const Case cases[] = {
        {"MembersList1", "Latitude1", "String", 24},
        {"MembersList1", "Longitude3", "String", 24},
        {"MembersList1", "MemberName", "String", 24},
        {"RaceMap1", "Members", "String", 9},
        {"RaceMap1", "RaceDate", "Date", 9},
        {"MainPointsRecord1", "Distance", "Float", 12},
        {"MainPointsRecord1", "Points", "Integer", 12},
        {"BirdRegister", "MemberName", "String", 7},
        {"ElectronicClocks3", "BirdClockTime", "Time", 21},
        {"ElectronicClocks3", "VarTime", "Integer", 21},
        {"CUBandList", "BandEnd", "Integer", 4},
        {"ClubProgPools1", "PrizeMoney", "Currency", 8},
        {"DivProgSet", "PayoutPool", "Currency", 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.field);
        const CatalogueEntry* e = catalogue::findCatalogueEntry(c.table);
        // Fatal, because a null entry would be dereferenced on the next line.
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->registration.size(), c.count);
        // Needed because the type check runs only on a matching name: without the flag, a field
        // missing from the registration would pass unnoticed.
        bool found = false;
        for (const auto& r : e->registration) {
            if (r.name == c.field) {
                found = true;
                EXPECT_EQ(r.type, c.type);
            }
        }
        EXPECT_TRUE(found);
    }
    const CatalogueEntry* birds = catalogue::findCatalogueEntry("birdregister");   // any case
    ASSERT_NE(birds, nullptr);
    for (const auto& r : birds->registration)
        EXPECT_NE(r.name, "BirdName");
    // The look-up ignores case but wants the whole name: RaceMap1 is an entry, and its shorter
    // form must not match it.
    EXPECT_EQ(catalogue::findCatalogueEntry("RaceMap"), nullptr);
}

TEST(CatalogueData, PoolTablesFollowTheLevel)
{
    // levelsHeld has one letter per level where the table is made: C for Club, D for Division, F
    // for Federation, and M for Combine because C is taken. The order within the string does not
    // matter.
    struct Case { const char* table; const char* levelsHeld; };
    const Case cases[] = {
        {"ClubProgSet", "C"}, {"ClubNormalPools1", "C"}, {"DivProgPools1", "CD"}, {"DivNormalPools", "CD"},
        {"FedNormalSet", "CDF"}, {"CombProgSet", "CDFM"}, {"WorldNormalPools", "CDFM"}, {"ProgTemp", "CDFM"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        const CatalogueEntry* e = catalogue::findCatalogueEntry(c.table);
        ASSERT_NE(e, nullptr);
        // For DivProgPools1 the string is CD, so find() succeeds for C and D and returns npos for
        // F and M; the entry must apply at Club and Division and at neither of the others.
        const std::string held = c.levelsHeld;
        EXPECT_EQ(e->appliesAt(race::Level::Club), held.find('C') != std::string::npos);
        EXPECT_EQ(e->appliesAt(race::Level::Division), held.find('D') != std::string::npos);
        EXPECT_EQ(e->appliesAt(race::Level::Federation), held.find('F') != std::string::npos);
        // This concerns table creation only. DivNormalPools does not apply at Combine, yet the
        // apply tests still expect its registration there.
        EXPECT_EQ(e->appliesAt(race::Level::Combine), held.find('M') != std::string::npos);
    }
}
