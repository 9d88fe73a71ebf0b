// The UPR category lists built from filled `MainPointsRecord1` rows.
#include "scheme_sheets_fixture.h"

#include "schemes/upr_lists.h"
#include "store/text_format.h"

#include <gmock/gmock.h>

namespace {

// Fills MainPointsRecord1 with rows under chosen sub names, builds one category's list from them
// and compares the list by member or in its own order. A build replaces the list of the one
// before, so a test can build several in turn, while the source rows stay and add up during a
// test. The members left out matter as much as those listed: they show which row counts and
// distances a category asks for.
class UprListsTest : public SchemeSheetsTest {
protected:
    // The defaults keep the tables below short: {"L2", 1} is a hen's row at 500 with one
    // nomination.
    struct Row {
        const char* memNo;
        double rating;
        double distance = 500;
        const char* sex = "H";
        long long nominations = 1;
    };
    void addRows(const std::string& subName, const std::vector<Row>& rows)
    {
        // Each row gets a race name of its own, so a member's rows count as different races.
        for (const Row& r : rows)
            addRow("MainPointsRecord1",
                   {{"MemNo", r.memNo}, {"RaceName", "R" + std::to_string(++m_race)}, {"SchemeName", "UPR"},
                    {"SchemeSubName", subName}, {"MemberName", std::string("Flyer ") + r.memNo},
                    {"UniRates", r.rating}, {"Distance", r.distance}, {"BirdSex", r.sex},
                    {"NomNumber", r.nominations}, {"OrgName", "Kestrels"}});
    }
    std::int64_t build(const char* award, const char* caption, const std::string& sex = "")
    {
        const auto* category = schemes::findUprCategory(award, caption);
        EXPECT_NE(category, nullptr);
        return schemes::buildUprList(folder(), "UPR", *category, sex);
    }
    // Reads in the order of the list's index, so this is the one to use when the order itself is
    // under test.
    std::vector<std::string> list(const char* field) const { return column(schemes::uprListTable, field, "SUniDex"); }
    std::map<std::string, std::string> byMember(const char* field) const
    {
        // Pairs two separate column reads by their index, which needs both in the same row order.
        // A member listed twice would show only once here, so the count returned by build() is
        // checked as well.
        std::map<std::string, std::string> values;
        const auto members = column(schemes::uprListTable, "MemNo");
        const auto fields = column(schemes::uprListTable, field);
        for (std::size_t i = 0; i < members.size(); ++i)
            values[members[i]] = fields[i];
        return values;
    }

private:
    // Runs on across calls of addRows, so rows of different sub names do not share a race name
    // either.
    int m_race = 0;
};

using Values = std::map<std::string, std::string>;

TEST_F(UprListsTest, LoftCountsEachMembersLowestRatingsAndItsOwnNominations)
{
    // Three rows are needed, so L2 with two is left out. L3's lowest three are 1, 2 and 5, and
    // their nominations are 1 + 1 + 7 = 9; the row rated 9 adds neither rating nor nomination.
    addRows("YoungLoft", {{"L1", 3, 400, "H", 2}, {"L1", 3, 500, "H", 2}, {"L1", 3, 600, "H", 2},
                          {"L2", 1}, {"L2", 1},
                          {"L3", 5, 500, "C", 7}, {"L3", 1, 500, "C", 1}, {"L3", 2, 500, "C", 1}, {"L3", 9}});
    EXPECT_EQ(build("Loft", "Young Bird"), 2);
    // The lowest mean leads: 8 / 3 for L3 comes before 3 for L1.
    EXPECT_EQ(list("MemNo"), (std::vector<std::string>{"L3", "L1"}));
    EXPECT_EQ(list("Position"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(list("RaceNumber"), (std::vector<std::string>{"3", "3"}));
    EXPECT_EQ(byMember("NomNumber"), (Values{{"L1", "6"}, {"L3", "9"}}));
    EXPECT_EQ(byMember("Distance"), (Values{{"L1", "500"}, {"L3", "500"}}));
    EXPECT_EQ(byMember("SchemeSubName"), (Values{{"L1", "Young Bird"}, {"L3", "Young Bird"}}));
    // The mean is not a whole number and is kept as text, so it is read back and compared with a
    // tolerance.
    EXPECT_NEAR(store::readNumberText(list("UniRates")[0]), 8.0 / 3, 1e-9);
}

TEST_F(UprListsTest, TeamSumsTheHighestScoresOfTheFirstNRowsAndNumbersHighestFirst)
{
    // Four scores count, so T1 drops its 10: 20 + 30 + 40 + 50 = 140.
    addRows("YoungTeam", {{"T1", 10, 0}, {"T1", 20, 0}, {"T1", 30, 0}, {"T1", 40, 0}, {"T1", 50, 0},
                          {"T2", 50}, {"T2", 50}, {"T2", 50}, {"T2", 50}});
    EXPECT_EQ(build("Team", "Young Bird"), 2);
    EXPECT_EQ(byMember("UniRates"), (Values{{"T1", "140"}, {"T2", "200"}}));
    // Here the highest total is first, the reverse of the loft list.
    EXPECT_EQ(byMember("Position"), (Values{{"T1", "2"}, {"T2", "1"}}));
    EXPECT_EQ(byMember("Distance"), (Values{{"T1", "0"}, {"T2", "500"}}));
    EXPECT_EQ(byMember("RaceNumber"), (Values{{"T1", "4"}, {"T2", "4"}}));
}

TEST_F(UprListsTest, AceTakesTheChosenSexAndReachesTheMinimumDistance)
{
    // The sex is that of the member's first row in rating order, highest first.
    addRows("YoungAce", {{"A1", 1, 300}, {"A1", 2, 300}, {"A1", 3, 300}, {"A1", 4, 400},
                         {"A2", 1, 400, "H"}, {"A2", 2, 400, "H"}, {"A2", 3, 400, "C"},
                         {"A3", 1, 300}, {"A3", 2, 300}, {"A3", 3, 300}});
    // Two rows count in the marathon, and M1's distance is their mean: (800 + 900) / 2 = 850. M2,
    // with 800 twice, is not listed.
    addRows("OldMarAce", {{"M1", 1, 800}, {"M1", 2, 900}, {"M1", 3, 700}, {"M2", 1, 800}, {"M2", 2, 800}});
    struct Case {
        const char* caption;
        const char* sex;
        Values ratings, distances;
    };
    const Case cases[] = {
        {"Young Bird", "H", {{"A1", "3"}}, {{"A1", "1000"}}},
        {"Young Bird", "C", {{"A2", "2"}}, {{"A2", "1200"}}},
        {"Old Bird Marathon", "H", {{"M1", "1.5"}}, {{"M1", "850"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + c.sex);
        build("Ace", c.caption, c.sex);
        EXPECT_EQ(byMember("UniRates"), c.ratings);
        EXPECT_EQ(byMember("Distance"), c.distances);
    }
}

TEST_F(UprListsTest, AnyDistanceNeedsBothPartsComplete)
{
    std::vector<Row> all, longer;
    // P3 differs from P1 only by its 300 in these rows, so distance alone keeps it out. P2 fails
    // on the other part, with one longer row where P1 has three.
    for (int i = 0; i < 5; ++i) {
        all.push_back({"P1", 10, 400});
        all.push_back({"P2", 10, 400});
        all.push_back({"P3", 10, 300});
    }
    for (int i = 0; i < 3; ++i) {
        longer.push_back({"P1", 20, 800});
        longer.push_back({"P3", 20, 800});
    }
    longer.push_back({"P2", 20, 800});
    addRows("OldAllTeam", all);
    addRows("OldLongTeam", longer);
    EXPECT_EQ(build("Team", "Old Bird Any Distance"), 1);
    // Both parts are added: 5 x 10 + 3 x 20 = 110, from 5 + 3 = 8 races.
    EXPECT_EQ(byMember("UniRates"), (Values{{"P1", "110"}}));
    EXPECT_EQ(byMember("RaceNumber"), (Values{{"P1", "8"}}));
    EXPECT_EQ(byMember("Position"), (Values{{"P1", "1"}}));

    // The team rows are still in the table, but the loft list reads other sub names and so leaves
    // P1 out.
    addRows("OldAllLoft", {{"Q1", 2, 500, "H", 3}, {"Q1", 4, 500, "H", 3}, {"Q1", 6, 500, "H", 3},
                           {"Q2", 1}, {"Q2", 1}, {"Q2", 1}});
    addRows("OldLongLoft", {{"Q1", 1, 800, "H", 5}, {"Q1", 3, 700, "H", 5}, {"Q2", 1, 600}, {"Q2", 1, 600}});
    EXPECT_EQ(build("Loft", "Old Bird Any Distance"), 1);
    // The two means are added: (2 + 4 + 6) / 3 = 4 and (1 + 3) / 2 = 2.
    EXPECT_EQ(byMember("UniRates"), (Values{{"Q1", "6"}}));
    EXPECT_EQ(byMember("NomNumber"), (Values{{"Q1", "81"}}));
    EXPECT_EQ(byMember("RaceNumber"), (Values{{"Q1", "5"}}));
}

TEST(UprCategories, EveryCategoryIsFoundByItsAwardAndCaption)
{
    // The loop needs a reference because addresses are compared. Two entries with the same award
    // and caption would fail here, as the search can return only one of them.
    for (const auto& category : schemes::uprCategories)
        EXPECT_EQ(schemes::findUprCategory(category.award, category.caption), &category);
    EXPECT_EQ(schemes::findUprCategory("Ace", "Old Bird Sprint"), nullptr);
}

}
