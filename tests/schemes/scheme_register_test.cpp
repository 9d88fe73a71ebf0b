// The scheme register's vocabulary, its tables as the catalogue makes them, the
// member limits row, the result name and the award table names.
#include "schemes_fixture.h"

#include "race/member_limits.h"
#include "race/scheme_race_places.h"
#include "schemes/award_tables.h"
#include "schemes/scheme_register.h"
#include "store/errors.h"
#include "store/table.h"

#include <set>

namespace {

using schemes::SchemeRow;

// The widths of SchemeName differ by table: 40 in the register, 30 in MainPointsRecord1 and 23 in
// SchemeRacePlaces. The cutting of names tested further down depends on these figures, so a change
// of width has to be matched there.
TEST_F(SchemesTest, RegisterTablesHaveTheLayoutTheSchemesRelyOn)
{
    struct Field {
        const char* table;
        const char* field;
        store::FieldType type;
        int width;
    };
    using T = store::FieldType;
    const Field fields[] = {
        {"SchemeRegister", "SchemeName", T::String, 40}, {"SchemeRegister", "Race", T::String, 8},
        {"SchemeRegister", "Member", T::String, 8},      {"SchemeRegister", "Bird", T::String, 8},
        {"SchemeRegister", "Award", T::String, 6},       {"SchemeRegister", "SpecialLimit", T::String, 10},
        {"SchemeRegister", "PointBasis", T::String, 8},  {"SchemeRegister", "Places", T::Integer, 0},
        {"SchemeRegister", "PlaceVar", T::String, 8},    {"SchemeRegister", "PlaceFixVar", T::String, 8},
        {"SchemeRegister", "MemberLimit", T::Integer, 0}, {"SchemeRegister", "NightLimit", T::Integer, 0},
        {"SchemeRegister", "Calc", T::String, 1},        {"MainPointsRecord1", "SchemeName", T::String, 30},
        {"MembersRaceList1", "SchemeName", T::String, 40}, {"SchemeRacePlaces", "SchemeName", T::String, 23},
        {"SchemeMembers", "SchemeName", T::String, 40},  {"SchemeRaces", "SchemeName", T::String, 40},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(std::string(f.table) + "." + f.field);
        store::Table table(folder(), f.table);
        table.open();
        const store::TableDef& def = table.definition();
        // A field that is not found must stop the test before the casts below, which would turn a
        // negative index into a huge one.
        const int at = def.fieldIndex(f.field);
        ASSERT_GE(at, 0);
        EXPECT_EQ(def.fields[static_cast<std::size_t>(at)].type, f.type);
        // Only text fields have their width compared; the 0 given for the integer fields is a
        // filler.
        if (f.type == T::String) {
            EXPECT_EQ(def.fields[static_cast<std::size_t>(at)].size, f.width);
        }
    }
    // A name is unique: a second row of it is refused.
    addScheme("Club Champion");
    EXPECT_THROW(addScheme("Club Champion"), store::KeyViolation);
}

TEST(SchemeWords, EveryStoredTextReadsBackAsItsValue)
{
    using namespace schemes;
    // Each mode's value goes to its text and back, so two modes sharing one text would fail here:
    // the later of them would read back as the other.
    for (const auto& w : birdModes)
        EXPECT_EQ(readWord(birdModes, textOf(birdModes, w.value)), w.value) << w.text;
    EXPECT_EQ(readWord(birdModes, "3"), BirdMode::Saplo);
    EXPECT_EQ(readWord(placeVars, "25%"), PlaceVar::TwentyFivePercent);
    EXPECT_EQ(readWord(pointBases, "Spes1B"), PointBasis::Spes1B);
    EXPECT_EQ(readWord(awards, "Team"), Award::Team);
    EXPECT_EQ(readWord(memberModes, "selects"), std::nullopt);   // stored texts are exact
    EXPECT_STREQ(textOf(memberModes, MemberMode::SelectA), "SelectA");
    EXPECT_STREQ(textOf(placeFixVars, PlaceFixVar::Variable), "Variable");
    EXPECT_STREQ(textOf(specialLimits, SpecialLimit::No), "No");
    EXPECT_STREQ(textOf(raceModes, RaceMode::Selected), "Selected");
}

// A bird text names a nomination when it is neither empty nor one of the stored modes. The match
// is exact in case, so "best" is a nomination although "Best1" is a mode, and "3" is none because
// it is stored for Saplo.
TEST(SchemeWords, ABirdTextOutsideTheListNamesANomination)
{
    struct Case {
        const char* bird;
        bool nomination;
    };
    const Case cases[] = {{"Derby", true}, {"NP1", true},    {"All", false},  {"Best2Old", false},
                          {"3", false},    {"Best1", false}, {"", false},     {"best", true}};
    for (const Case& c : cases)
        EXPECT_EQ(schemes::isNominationName(c.bird), c.nomination) << '"' << c.bird << '"';
    EXPECT_TRUE(schemes::isReservedName("CRPU Awards"));
    EXPECT_TRUE(schemes::isReservedName("MemberLimit"));
    // Reserved names are matched by exact case too: one small "l" makes this an ordinary name.
    EXPECT_FALSE(schemes::isReservedName("Memberlimit"));
}

TEST(SchemeNames, ResultAndPlacesRowsKeepTheNamesFirstCharacters)
{
    const std::string name35 = "Federation Ace Pigeon Old Birds 2026";   // 36 characters
    EXPECT_EQ(schemes::resultSchemeName(name35), "Federation Ace Pigeon Old Bird");
    EXPECT_EQ(race::schemeRacePlacesKey(name35), "Federation Ace Pigeon O");
    EXPECT_EQ(schemes::resultSchemeName("Short"), "Short");
    // Characters, not bytes: each "é" is two bytes.
    const std::string accented(35, 'x');
    // The name has 36 characters, and the 30 kept are "é" and 29 x's, 31 bytes in all. A cut at 30
    // bytes would leave only 28 x's.
    EXPECT_EQ(schemes::resultSchemeName("é" + accented), "é" + std::string(29, 'x'));
}

TEST_F(SchemesTest, SchemeRacePlacesAreKeyedByTheFirst23Characters)
{
    const std::string name = "Federation Ace Pigeon Old Birds 2026";
    race::writeSchemeRacePlaces(folder(), name, "Beaufort", 12);
    // The second write replaces the count 12 with 15 instead of adding a row, which the single
    // name in the column and the value read back both show.
    race::writeSchemeRacePlaces(folder(), name, "Beaufort", 15);   // the same row again
    EXPECT_EQ(column("SchemeRacePlaces", "SchemeName"), (std::vector<std::string>{"Federation Ace Pigeon O"}));
    // The reader is given the full name and still finds the row, so it cuts the name in the same
    // way as the writer. Another race has no row and gives no value, not 0.
    EXPECT_EQ(race::schemeRacePlaces(folder(), name, "Beaufort"), 15);
    EXPECT_EQ(race::schemeRacePlaces(folder(), name, "Kimberley"), std::nullopt);
}

TEST_F(SchemesTest, MemberLimitRowReadsEmptyFieldsAsNoLimit)
{
    // With no limits row at all the whole result is absent, which differs from a row whose fields
    // are empty.
    EXPECT_EQ(race::readMemberLimitRow(folder()), std::nullopt);
    struct Case {
        const char* what;
        std::optional<long long> day, night;
        const char* calc;
        race::MemberLimits want;
        bool flagged;
    };
    // The two empty fields are read differently: an empty day stays without a value, while an
    // empty night becomes 1000. A stored 0 is a real limit and must not be taken for an empty
    // field. Of the texts tried, only "Y" sets the flag.
    const Case cases[] = {
        {"both given", 2, 3, "Y", {2, 3}, true},
        {"empty day: no limit", std::nullopt, 3, "", {std::nullopt, 3}, false},
        {"empty night acts as 1000", 2, std::nullopt, "N", {2, 1000}, false},
        {"a stored 0 stays 0", 0, 99, "Y", {0, 99}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The limits live in a row of the scheme register, so the table is emptied to leave each
        // case with its own row alone.
        store::Table(folder(), "SchemeRegister").emptyTable();
        addMemberLimitRow(c.day, c.night, c.calc);
        const auto row = race::readMemberLimitRow(folder());
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->limits, c.want);
        EXPECT_EQ(row->flagged, c.flagged);
    }
}

TEST(MemberLimits, TheNightLimitHoldsOnlyInAnOvernightRace)
{
    struct Case {
        const char* what;
        race::MemberLimits limits;
        bool overnight;
        std::optional<std::int64_t> want;
    };
    // With limits {2, 3} a day race gives 2 and an overnight race 3. A night value of 99 or 1000
    // falls back to the day's 2. With no day limit the night's 3 is not used either, and the
    // result has no value.
    const Case cases[] = {
        {"day race", {2, 3}, false, 2},
        {"overnight race", {2, 3}, true, 3},
        {"99: the limit covers both days", {2, 99}, true, 2},
        {"1000: no night limit", {2, 1000}, true, 2},
        {"no day limit", {std::nullopt, 3}, true, std::nullopt},
        {"limit 0", {0, 1000}, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(race::raceMemberLimit(c.limits, c.overnight), c.want) << c.what;
}

TEST_F(SchemesTest, AwardTableNamesOpenTheCatalogueTablesWhateverTheirCase)
{
    // Both lists feed one set, so a name repeated within a list or between the two would bring the
    // count below 36.
    std::set<std::string> distinct;
    for (const char* name : schemes::crpuAwardTables) {
        EXPECT_TRUE(tableExists(name)) << name;
        distinct.insert(name);
    }
    for (const char* name : schemes::uprAwardTables) {
        EXPECT_TRUE(tableExists(name)) << name;
        distinct.insert(name);
    }
    EXPECT_EQ(distinct.size(), 36u);

    // The same row goes into two tables whose names differ only by the leading "U", so only the
    // choice of table can account for the different counts afterwards.
    addRow("OldBirdMid", {{"Clubname", "Kestrels"}, {"RaceName", "Beaufort"}, {"BandNo", "1"}});
    addRow("UOldBirdMid", {{"Clubname", "Kestrels"}, {"RaceName", "Beaufort"}, {"BandNo", "1"}});
    schemes::emptyCrpuAwardTables(folder());
    EXPECT_EQ(rowCount("OldBirdMid"), 0);
    EXPECT_EQ(rowCount("UOldBirdMid"), 1);   // the UPR tables are not the CRPU's
}

}
