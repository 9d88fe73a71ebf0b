/*
 * Checks the swap of the province list between South Africa's names and Canada's. Each test
 * prepares ProvList, presses through swap() and compares the whole column, order included. A list
 * whose first name is neither country's must come back untouched, with run() returning false.
 */
#include "fixed_information_fixture.h"

#include "app/province_list.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> southAfrica{"Eastern Cape",  "Freestate",  "Gauteng",        "Mapumalanga", "Natal",
                                           "North Province", "North West", "Northern Cape", "Western Cape"};
const std::vector<std::string> canada{"Alberta",      "British Columbia", "Manitoba",  "New Brunswick",
                                      "Newfoundland", "Nova Scotia",      "Ontario",   "Prince Edward Island",
                                      "Quebec",       "Saskatchewan"};

class ProvinceListTest : public FixedInformationTest {
protected:
    // Opens ProvList anew for each press, so the second press has to judge by what the first one
    // stored.
    bool swap()
    {
        store::Table provinces(folder(), "ProvList");
        provinces.open();
        return app::ProvinceListSwap(provinces).run();
    }
    std::vector<std::string> provinces() const { return column("ProvList", "Province"); }
};

}

TEST_F(ProvinceListTest, EachPressSwitchesToTheOtherCountry)
{
    // The index picks the starting list, and first is what one press gives: index 1 starts from
    // South Africa, so first is Canada's.
    struct Case { const char* what; int countryIndex; std::vector<std::string> first, second; };
    const Case cases[] = {
        {"from South Africa", 1, canada, southAfrica},
        {"from Canada", 0, southAfrica, canada},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case ends on South Africa's list, so the files are removed before apply() sets
        // up the next country's.
        deleteTableFiles("ProvList");
        apply(race::Level::Club, c.countryIndex);
        EXPECT_TRUE(swap());
        EXPECT_EQ(provinces(), c.first);
        EXPECT_TRUE(swap());
        EXPECT_EQ(provinces(), c.second);
    }
}

TEST_F(ProvinceListTest, AListBeginningWithNeitherNameIsLeftAlone)
{
    const std::vector<std::vector<std::string>> lists{
        {"Atlantis", "Gauteng", "Zululand"},       // South African names, another first
        {"Eastern Cape Region", "Western Cape"},   // near the name is not the name
        {},
    };
    apply();
    for (const auto& list : lists) {
        SCOPED_TRACE(list.empty() ? "empty" : list.front());
        // Clears what apply() or the previous case left, so the case's own first name leads.
        store::Table(folder(), "ProvList").emptyTable();
        for (const auto& name : list)
            addRow("ProvList", {{"Province", name}});
        EXPECT_FALSE(swap());
        EXPECT_EQ(provinces(), list);
    }
}
