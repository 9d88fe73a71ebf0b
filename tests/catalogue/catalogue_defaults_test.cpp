// The rows the catalogue writes into the tables it creates: exact texts, in the
// order the tables give them back.
#include "catalogue_folder.h"

#include <algorithm>
#include <ctime>

namespace {

// Takes its argument by value, so the constant lists below keep their written order. The
// comparison is by character code: a space sorts before a letter, which puts "North Province" and
// "North West" ahead of "Northern Cape".
std::vector<std::string> sorted(std::vector<std::string> v)
{
    std::sort(v.begin(), v.end());
    return v;
}

const std::vector<std::string> kSouthAfrica = {"Western Cape", "Eastern Cape", "Northern Cape", "Freestate", "Gauteng",
                                               "Mapumalanga", "Natal", "North West", "North Province"};
const std::vector<std::string> kCanada = {"Newfoundland", "Nova Scotia", "Prince Edward Island", "New Brunswick",
                                          "Quebec", "Ontario", "Manitoba", "Saskatchewan", "Alberta",
                                          "British Columbia"};

}

TEST_F(CatalogueFolder, LookupListsInTheirOrder)
{
    apply();
    struct Case { const char* table; const char* field; std::vector<std::string> rows; };
    const Case cases[] = {
        {"ProvList", "Province", sorted(kSouthAfrica)},   // keyed: key order
        {"TypeList", "RaceType", {"Normal Program Races", "Additional Program Races", "Special Races"}},
        {"NomType", "NomsType",
         {"Normal Nomination", "Average 1st 2 birds Clocked", "Average 1st 2 birds Nominated",
          "UPR Team Competition", "UPR Ace Competition", "UPR Loft Competition"}},
        {"NomLevel", "NomsLevel",
         {"Club", "Division/Group", "Federation/Union", "Fed/Union Combine", "Provincial/State", "National", "World"}},
        {"Options", "Option",
         {"Get Member/Flyer", "Select Clock Detail", "Select Nominations", "Select a New Race",
          "Release Detail for Race", "Add New Clock Detail", "Add/Delete Nomination", "Change Clock Variation",
          "Change Clock Detail", "Re-Calculate Race", "Import Electronic Clocks", "Show Nomination Result",
          "Show Race Result", "Add Club Bird Restriction", "Failed to Ring Out"}},
        {"BreakPoint", "RaceName", {"BreakPoint Race Point"}},
        {"FixList", "OrgName", {}},
    };
    // The checks here are non-fatal, so a wrong table is reported under its own name and the later
    // ones are still compared. FixList has an empty list on purpose: the table must exist and hold
    // no row.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        EXPECT_EQ(column(c.table, c.field), c.rows);
    }
    store::Table breakPoint(folder(), "BreakPoint");
    breakPoint.open();
    // The single BreakPoint row has a name but no position. The test asks for null, since a
    // coordinate of 0 would be a real place.
    for (const char* f : {"Lat1", "Lat2", "Lat3", "Long1", "Long2", "Long3"})
        EXPECT_TRUE(breakPoint.isNull(f)) << f;
}

TEST_F(CatalogueFolder, ProvincesFollowTheCountryOnlyAtCreation)
{
    // Country 0 gives the Canadian list. The second run passes 1 over the same folder and must
    // leave those rows alone, because the list is written when the table is created and not on
    // later runs.
    apply(race::Level::Club, 0);
    EXPECT_EQ(column("ProvList", "Province"), sorted(kCanada));
    apply(race::Level::Club, 1);
    EXPECT_EQ(column("ProvList", "Province"), sorted(kCanada));
}

TEST_F(CatalogueFolder, PositionRangesCutToTwentyCharacters)
{
    apply();
    const auto ranges = column("SecondList", "PositionRange");
    // A fatal check, because the cases below index up to ranges[49]. Row n covers positions
    // 10(n-1)+1 to 10n, so row 50 ends at 500.
    ASSERT_EQ(ranges.size(), 50u);
    struct Case { std::size_t row; const char* text; };
    // "1st to 10th Position" is exactly 20 characters and stays whole. "11th to 20th Position" has
    // 21 and loses its last letter, "91st to 100th Position" has 22 and loses two, and the
    // three-digit ranges have 23 and lose three.
    const Case cases[] = {
        {1, "1st to 10th Position"},   {2, "11th to 20th Positio"}, {3, "21st to 30th Positio"},
        {10, "91st to 100th Positi"},  {11, "101st to 110th Posit"}, {12, "111st to 120th Posit"},
        {50, "491st to 500th Posit"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ranges[c.row - 1], c.text) << "row " << c.row;
    const auto numbers = column("SecondList", "Number");
    EXPECT_EQ(numbers.front(), "1");
    EXPECT_EQ(numbers.back(), "50");
    for (const auto& points : column("SecondList", "Points"))
        EXPECT_EQ(points, "");
}

TEST_F(CatalogueFolder, SinglePositions)
{
    apply();
    const auto positions = column("SpecialList", "Position");
    // One hundred numbered rows and the closing "Last Position", which carries number 101. The
    // rows come back in numeric order: sorted as text, "10 Position" would follow directly after
    // "1 Position" and positions[9] would differ.
    ASSERT_EQ(positions.size(), 101u);
    EXPECT_EQ(positions[0], "1 Position");
    EXPECT_EQ(positions[9], "10 Position");
    EXPECT_EQ(positions[99], "100 Position");
    EXPECT_EQ(positions[100], "Last Position");
    EXPECT_EQ(column("SpecialList", "Number").back(), "101");
    for (const auto& points : column("SpecialList", "Points"))
        EXPECT_EQ(points, "");
}

TEST_F(CatalogueFolder, BirdGroupsMoveOnWithTheYear)
{
    struct Group { const char* name; const char* field; std::string contents; };
    // Contents are derived from the year given. For 2026 they are "<2025" for Old Birds, "2025"
    // for Year Old Birds, "2026" for Babies and "2024" for 2 Year Old Birds; the two sex groups do
    // not depend on the year.
    auto groupsOf = [](int y) {
        return std::vector<Group>{{"Old Birds", "Year", "<" + std::to_string(y - 1)},
                                  {"Year Old Birds", "Year", std::to_string(y - 1)},
                                  {"Babies", "Year", std::to_string(y)},
                                  {"2 Year Old Birds", "Year", std::to_string(y - 2)},
                                  {"Cocks", "BirdSex", "C"},
                                  {"Hens", "BirdSex", "H"}};
    };
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900. This is the year expected when the catalogue is given 0.
    const int thisYear = local.tm_year + 1900;
    struct Case { int given; int year; };
    // The three runs share one folder, so the second and third meet a filled BirdGroup. The count
    // must stay at 6 while the contents change, which shows that the rows are updated and not
    // added again.
    for (const Case c : {Case{2026, 2026}, Case{2027, 2027}, Case{0, thisYear}}) {
        SCOPED_TRACE(c.year);
        apply(race::Level::Club, 1, c.given);
        EXPECT_EQ(rowCount("BirdGroup"), 6);
        store::Table groups(folder(), "BirdGroup");
        groups.open();
        for (const auto& g : groupsOf(c.year)) {
            // Fatal, since the two reads below take their values from the row this search stops
            // on.
            ASSERT_TRUE(groups.findKey({std::string(g.name)})) << g.name;
            EXPECT_EQ(groups.asString("SpesField"), g.field);
            EXPECT_EQ(groups.asString("Contents"), g.contents);
        }
    }
}
