// The points sheet built from filled scheme tables: its layout and columns, the
// order and positions, the "FirstA" renumbering, Saplo averages and club sheets.
#include "scheme_sheets_fixture.h"

#include "schemes/points_sheet.h"

#include <gmock/gmock.h>

using schemes::SheetForm;
using testing::ElementsAre;

namespace {

// The tests here fill the fixture's scheme tables, call build() and then check both the returned
// PointsSheet and the stored table, so build() has to run before sheet() or sheetHas() is read.
class PointsSheetTest : public SchemeSheetsTest {
protected:
    schemes::PointsSheet build(const schemes::SchemeRow& row, SheetForm form = SheetForm::Full)
    {
        return schemes::buildPointsSheet(folder(), row, form);
    }
    // Opens the stored table afresh to see its real layout, since the number of PointsN fields
    // depends on the scheme and the form.
    bool sheetHas(const std::string& field) const
    {
        store::Table table(folder(), schemes::pointsSheetTable);
        table.open();
        return table.hasField(field);
    }
};

TEST_F(PointsSheetTest, LayoutFollowsTheRaceListAndTheForm)
{
    struct Case {
        const char* what;
        bool listed;
        SheetForm form;
        std::vector<std::string> races;
        // The float layout has one column per race in its list; the integer layouts have one more,
        // so two listed races give 3.
        int columns;
        bool real;
        // Two separate sums. Points takes in all flown races, so A has 5 + 7 + 13 = 25 in all four
        // cases. Total adds just the races that got a column: 5 + 13 = 18 in the float layout, 5 +
        // 7 = 12 with a list.
        std::vector<std::string> points, total;
    };
    // R1 normal, R2 additional, R3 normal not flown, R4 normal. A scores 5, 7 and 13, B 1 in each.
    const Case cases[] = {
        {"float layout: normal races only, the additional race in Points only", false, SheetForm::Full,
         {"R1", "R4"}, 2, true, {"25", "3"}, {"18", "2"}},
        {"integer layout: listed races whatever their type, and the extra column", true, SheetForm::Full,
         {"R1", "R2"}, 3, false, {"25", "3"}, {"12", "2"}},
        {"plain rebuild without a list: every flown race and one more", false, SheetForm::Plain,
         {"R1", "R2", "R4"}, 4, false, {"25", "3"}, {"25", "3"}},
        {"plain rebuild with a list", true, SheetForm::Plain, {"R1", "R2"}, 3, false, {"25", "3"}, {"12", "2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one folder, so scores and race lists left from the case before would
        // change the columns and sums.
        emptySchemeTables();
        addFlownRace("R1");
        addFlownRace("R2", "Additional Program Races");
        addFlownRace("R3", "Normal Program Races", "N");
        addFlownRace("R4");
        if (c.listed) {
            addListedRace("S", "R1");
            addListedRace("S", "R2");
        }
        const char* races[] = {"R1", "R2", "R4"};
        const long long aPoints[] = {5, 7, 13};
        for (int i = 0; i < 3; ++i) {
            addPoints("S", "A", races[i], aPoints[i]);
            addPoints("S", "B", races[i], 1);
        }
        const auto got = build(scheme("S"), c.form);
        EXPECT_EQ(got.races, c.races);
        EXPECT_EQ(got.columns, c.columns);
        EXPECT_EQ(got.realValues, c.real);
        // Fields count from Points0, so 3 columns end at Points2. Testing the next name as well
        // catches a table with a column too many.
        EXPECT_TRUE(sheetHas("Points" + std::to_string(c.columns - 1)));
        EXPECT_FALSE(sheetHas("Points" + std::to_string(c.columns)));
        EXPECT_TRUE(sheetHas("Leeg"));
        EXPECT_EQ(sheet("MemNo"), (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(sheet("Points"), c.points);
        EXPECT_EQ(sheet("Total"), c.total);
        EXPECT_EQ(sheet("Points0"), (std::vector<std::string>{"5", "1"}));
    }
}

// A member with points in a race that was not flown still gets a row, but its position stays
// blank. lastColumn is "1" even when there are no columns at all.
TEST_F(PointsSheetTest, NoFlownRaceLeavesNoColumnsAndNoPositions)
{
    addFlownRace("R1", "Normal Program Races", "N");
    addPoints("S", "A", "R1", 4);
    auto got = build(scheme("S"));
    EXPECT_EQ(got.columns, 0);
    EXPECT_EQ(got.lastColumn, "1");
    EXPECT_THAT(sheet("Position"), ElementsAre(""));

    // Listing the race does not make it flown. The single column is the extra one of the integer
    // layout.
    addListedRace("S", "R1");
    got = build(scheme("S"));
    EXPECT_EQ(got.columns, 1);
    EXPECT_EQ(got.lastColumn, "1");
}

TEST_F(PointsSheetTest, EqualScoresTakeConsecutivePositionsAndTheLastColumnIsReported)
{
    for (const char* race : {"R1", "R2", "R3"})
        addFlownRace(race);
    addPoints("S", "A", "R1", 3);
    addPoints("S", "B", "R1", 5);
    addPoints("S", "C", "R1", 1);
    addPoints("S", "C", "R2", 4);
    const auto got = build(scheme("S"));
    // The value matches the number in the field name and is not a count: C's score in R2 sits in
    // Points1, and R3, flown but without scores, does not move it.
    EXPECT_EQ(got.lastColumn, "1");
    EXPECT_EQ(sheet("Points"), (std::vector<std::string>{"5", "5", "3"}));
    EXPECT_EQ(sheet("Position"), (std::vector<std::string>{"1", "2", "3"}));
    // B has 5 and C has 1 + 4 = 5. Which of the two comes first is left open, so the test fixes
    // just A's place at the end.
    EXPECT_THAT(sheet("MemNo"), testing::UnorderedElementsAre("B", "C", "A"));
    EXPECT_EQ(sheet("MemNo").back(), "A");
}

// FirstA replaces the stored points: the best rated row gets N, the next N - 1, and so on,
// stopping at 0. N is row.places when that is above zero, otherwise the number of listed members.
TEST_F(PointsSheetTest, FirstARenumbersEachRaceFromN)
{
    struct Case {
        const char* what;
        long long places;
        int listedMembers;
        std::vector<std::string> points;   // R1's rows, best rating first
    };
    const Case cases[] = {
        {"four listed members", 0, 4, {"4", "3", "2", "1", "0", "0"}},
        {"places 2, more rows than N", 2, 4, {"2", "1", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        emptySchemeTables();
        addFlownRace("R1");
        for (int i = 0; i < c.listedMembers; ++i)
            addSchemeMember("F", "M" + std::to_string(i));
        // Six rows against four listed members take the count past zero. The ratings 100 down to
        // 95 fix the order, and the equal 99s show that the old points are overwritten.
        for (int i = 0; i < 6; ++i)
            addPoints("F", "M" + std::to_string(i), "R1", 99, 100.0 - i);
        auto row = scheme("F", "Points", "All", "FirstA");
        row.member = "SelectS";
        row.places = c.places;
        EXPECT_EQ(schemes::firstAPlaces(folder(), row), c.places > 0 ? c.places : c.listedMembers);
        build(row);
        // The renumbering is written back to the source table as well as reaching the sheet, so
        // both are compared.
        EXPECT_EQ(column("MainPointsRecord1", "Points", "UniDex4"), c.points);
        EXPECT_EQ(sheet("Points"), c.points);
    }
}

// A averages (12.5 + 7.25) / 2 = 9.875, because the zero in R3 is left out of the divisor. The
// lowest average takes position 1, so B with 3 leads and C with 11 is third. Z has no rating above
// zero, so its Points are blank and it comes last.
TEST_F(PointsSheetTest, SaploAveragesRatingsAboveZeroAndListsTheUnratedLast)
{
    for (const char* race : {"R1", "R2", "R3"})
        addFlownRace(race);
    addPoints("P", "A", "R1", 0, 12.5);
    addPoints("P", "A", "R2", 0, 7.25);
    addPoints("P", "A", "R3", 0, 0);
    addPoints("P", "B", "R1", 0, 3);
    addPoints("P", "Z", "R1", 0, 0);
    addPoints("P", "C", "R2", 0, 11);
    const auto got = build(scheme("P", "Saplo", "3"));
    EXPECT_TRUE(got.saplo);
    // A's zero rating in R3 is left out of the average but still counts as an entry, so the last
    // column is Points2.
    EXPECT_EQ(got.lastColumn, "2");
    EXPECT_EQ(sheet("MemNo", ""), (std::vector<std::string>{"A", "B", "C", "Z"}));
    EXPECT_EQ(sheet("Points", ""), (std::vector<std::string>{"9.875", "3", "11", ""}));
    EXPECT_EQ(sheet("Total", ""), (std::vector<std::string>{"9.875", "3", "11", ""}));
    EXPECT_EQ(sheet("Position", ""), (std::vector<std::string>{"2", "1", "3", "4"}));
    // A rating of zero shows as "0" and a missing row as blank: Z has the first in R1, C the
    // second.
    EXPECT_EQ(sheet("Points0", ""), (std::vector<std::string>{"12.5", "3", "", "0"}));
    EXPECT_EQ(sheet("Points1", ""), (std::vector<std::string>{"7.25", "", "11", ""}));
    EXPECT_EQ(sheet("Points2", ""), (std::vector<std::string>{"0", "", "", ""}));
}

// A race list otherwise brings integer columns, which would lose the .5 of this rating. Saplo
// keeps real values and still gets the extra column.
TEST_F(PointsSheetTest, SaploWithListedRacesKeepsRealValues)
{
    addFlownRace("R1");
    addListedRace("P", "R1");
    addPoints("P", "A", "R1", 0, 2.5);
    const auto got = build(scheme("P", "Saplo", "3"));
    EXPECT_TRUE(got.realValues);
    EXPECT_EQ(got.columns, 2);
    EXPECT_EQ(sheet("Points0", "Pon5"), (std::vector<std::string>{"2.5"}));
}

// Member names are cut to 19 characters and clubs to 12. B's points row has no club, so the one in
// its member record is used and cut the same way; C has neither and stays blank.
TEST_F(PointsSheetTest, MemberNamesAndClubsAreCut)
{
    addFlownRace("R1");
    addMember("B", "Royal Hartlepool Flyers");
    addPoints("S", "A", "R1", 2, 0, "Northern Counties Club", "", "Alexander Montgomery-Smith");
    addPoints("S", "B", "R1", 1, 0, "");
    addPoints("S", "C", "R1", 0, 0, "");
    build(scheme("S"));
    EXPECT_EQ(sheet("MemberName"), (std::vector<std::string>{"Alexander Montgomer", "Flyer B", "Flyer C"}));
    EXPECT_EQ(sheet("OrgName"), (std::vector<std::string>{"Northern Cou", "Royal Hartle", ""}));
}

TEST_F(PointsSheetTest, ClubSheetsHaveOneUniquelyKeyedRowPerClub)
{
    addFlownRace("R1");
    addFlownRace("R2", "Additional Program Races");
    for (const char* club : {"Kestrels North", "Kestrels South"}) {
        const std::string sub = std::string(club).substr(0, 15);
        // Character 9 is the first letter of the second word, so North scores 7 and South 3 in R1.
        addPoints("I", club, "R1", club[9] == 'N' ? 7 : 3, 0, club, sub);
        addPoints("I", club, "R2", 20, 0, club, sub);
    }
    addListedRace("I", "R1");
    addListedRace("I", "R2");
    build(scheme("I", "Inter1"));
    // Both names start with the same letters, so the key needs its number to keep the two rows
    // apart.
    EXPECT_EQ(sheet("MemNo"), (std::vector<std::string>{"Ke2", "Ke1"}));
    EXPECT_EQ(sheet("OrgName"), (std::vector<std::string>{"Kestrels North", "Kestrels South"}));
    EXPECT_EQ(sheet("MemberName"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(sheet("Points0"), (std::vector<std::string>{"7", "3"}));
    // The additional race is listed and has its column, but the full form leaves it blank and out
    // of Total on a club sheet. The plain form below fills in the 20.
    EXPECT_EQ(sheet("Points1"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(sheet("Total"), (std::vector<std::string>{"7", "3"}));

    build(scheme("I", "Inter1"), SheetForm::Plain);
    EXPECT_EQ(sheet("Points1"), (std::vector<std::string>{"20", "20"}));
}

}
