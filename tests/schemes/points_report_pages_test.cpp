// The points report's pages: which race or "Total" each of the twelve cells shows.
#include "scheme_sheets_fixture.h"

#include "schemes/points_report_pages.h"

#include <gmock/gmock.h>

namespace {

// Races "Race01", "Race02", ..; those in `counted` (1-based) take columns.
std::vector<schemes::ReportRace> races(int flown, const std::vector<int>& counted)
{
    // Races are numbered in the order flown. A race missing from `counted` is still in the list,
    // as one without a column.
    std::vector<schemes::ReportRace> all;
    for (int i = 1; i <= flown; ++i)
        all.push_back({(i < 10 ? "Race0" : "Race") + std::to_string(i),
                       std::find(counted.begin(), counted.end(), i) != counted.end()});
    return all;
}

// `from` up to `n`, both included; `upTo(5)` gives 1 to 5, and `n` below `from` an empty list.
std::vector<int> upTo(int n, int from = 1)
{
    std::vector<int> numbers;
    for (int i = from; i <= n; ++i)
        numbers.push_back(i);
    return numbers;
}

// "Race/Points0 .. Total/Total" over the cells that show something.
std::string described(const schemes::ReportPage& page)
{
    std::string text;
    for (const auto& slot : page.cells) {
        // A cell without a heading must hold the empty field. The check sits here so that each
        // described page is tested for it, and a failure does not stop the description.
        if (slot.heading.empty()) {
            EXPECT_EQ(slot.field, schemes::emptySlotField);
            continue;
        }
        text += (text.empty() ? "" : " ") + slot.heading + "/" + slot.field;
    }
    return text;
}

// The text `described` gives for these columns followed by the total. The heading is "Race"
// throughout, as "Race01" is cut to four characters.
std::string columns(int from, int to)
{
    std::string text;
    for (int k = from; k <= to; ++k)
        text += "Race/Points" + std::to_string(k) + " ";
    return text + "Total/Total";
}

TEST(PointsReportPages, SlotsFillPageByPage)
{
    struct Case {
        const char* what;
        std::vector<schemes::ReportRace> flown;
        bool list, lastSix;
        std::int64_t lastColumn;
        std::vector<std::string> pages;
        std::int64_t next;
    };
    // Cuts " Total/Total", with its leading space, off the end: a page whose twelve cells are all
    // races.
    const std::string twelve = columns(0, 11).substr(0, columns(0, 11).size() - std::string(" Total/Total").size());
    // With a list a page takes eleven races and keeps its last cell for the total, so 15 races
    // split into 0 to 10 and 11 to 14. Without one, twelve races fill the page and the total moves
    // to the next. "Last six" ends at the last column: 8 gives 3 to 8, while 4 starts at 0.
    // Columns number the counted races, so the fifth race flown is column 3 in the listed case.
    const Case cases[] = {
        {"five races, one page", races(5, upTo(5)), false, false, 4, {columns(0, 4)}, 5},
        {"15 listed among 20 flown", races(20, {1, 2, 3, 5, 6, 7, 9, 10, 11, 13, 14, 15, 17, 18, 19}), true, false,
         14, {columns(0, 10), columns(11, 14)}, 15},
        {"12 normal races: a page of races, then Total alone", races(12, upTo(12)), false, false, 11,
         {twelve, "Total/Total"}, 12},
        {"14 normal races", races(14, upTo(14)), false, false, 13, {twelve, columns(12, 13)}, 14},
        {"last six of nine", races(9, upTo(9)), false, true, 8, {columns(3, 8)}, 9},
        {"last six of five", races(5, upTo(5)), false, true, 4, {columns(0, 4)}, 5},
        {"no counted race", races(3, {}), false, false, 1, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto plan = schemes::planPointsReport(c.flown, c.list, c.lastSix, c.lastColumn);
        std::vector<std::string> pages;
        for (const auto& page : plan.pages)
            pages.push_back(described(page));
        EXPECT_EQ(pages, c.pages);
        EXPECT_EQ(plan.nextColumn, c.next);
    }
}

TEST(PointsReportPages, HeadingsAreTheFirstFourCharacters)
{
    // "Ely" is shorter than four characters and stays whole; "Berwick" and "Bergen" first differ
    // in the fourth.
    const auto plan = schemes::planPointsReport({{"Ely", true}, {"Berwick", true}, {"Bergen", true}}, true, false, 2);
    ASSERT_EQ(plan.pages.size(), 1u);
    EXPECT_EQ(described(plan.pages[0]), "Ely/Points0 Berw/Points1 Berg/Points2 Total/Total");
}

class PointsReportRacesTest : public SchemeSheetsTest {};

TEST_F(PointsReportRacesTest, CountedRacesFollowTheListOrTheRaceType)
{
    addFlownRace("R1");
    addFlownRace("R2", "Additional Program Races");
    addFlownRace("R3", "Normal Program Races", "N");
    // Starts as true to show that the call itself sets it, here to false because the scheme has no
    // listed race.
    bool list = true;
    auto got = schemes::reportRaces(folder(), "S", list);
    EXPECT_FALSE(list);
    // R3, marked "N", is left out altogether. The size must hold before the elements are read.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_TRUE(got[0].counted);
    EXPECT_FALSE(got[1].counted);

    // One listed race turns the choice round: R2 counts despite its type, and R1 no longer does.
    addListedRace("S", "R2");
    got = schemes::reportRaces(folder(), "S", list);
    EXPECT_TRUE(list);
    EXPECT_FALSE(got[0].counted);
    EXPECT_TRUE(got[1].counted);
}

}
