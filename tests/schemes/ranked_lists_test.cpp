// The best-bird and average lists built from filled tables.
#include "scheme_sheets_fixture.h"

#include "schemes/ranked_lists.h"
#include "store/text_format.h"

#include <gmock/gmock.h>

using schemes::BestBirdSource;

namespace {

class RankedListsTest : public SchemeSheetsTest {
protected:
    void addBird(const char* table, const std::string& member, const std::string& ring, long long points) const
    {
        addRow(table, {{"SchemeName", "Best Birds"}, {"MemberName", member}, {"Letters", "GB"}, {"Year", "2025"},
                       {"RingNo", ring}, {"Points", points}, {"Organisation", "Kestrels"}, {"ScoreNo", 2},
                       {"Sex", "H"}, {"Colour", "BC"}});
    }
    // The flying time goes into NomNumber, in seconds. The club name is built from the member
    // number so that a test can tell whose row an average took it from.
    void addFlight(const std::string& scheme, const std::string& memNo, const std::string& race, double distance,
                   long long seconds) const
    {
        addRow("MainPointsRecord1", {{"MemNo", memNo}, {"RaceName", race}, {"SchemeName", scheme},
                                     {"SchemeSubName", ""}, {"Distance", distance}, {"NomNumber", seconds},
                                     {"OrgName", "Club " + memNo}});
    }
};

// Birds are added out of points order, so the ranking has to come from the build. The cases share
// the source tables and compare the whole list, so rows left from an earlier build would fail the
// next case.
TEST_F(RankedListsTest, BestBirdsComeFromTheTableTheSourceNames)
{
    addBird("BestBird4", "Ann", "1", 30);
    addBird("BestBird4", "Bob", "2", 50);
    addBird("BestBird4", "Cid", "3", 10);
    addBird("BestBird3", "Dee", "4", 40);
    addBird("BestBird3", "Eve", "5", 20);
    struct Case {
        const char* what;
        std::int64_t count;
        BestBirdSource source;
        const char* placeVar;
        std::vector<std::string> names;
    };
    // The ring source reads BestBird3, except that a placeVar of 25% sends it to BestBird4, the
    // table the flyer source uses. A count above the number of birds gives them all; a count of 2
    // drops Cid.
    const Case cases[] = {
        {"count 0", 0, BestBirdSource::Bird, "10%", {}},
        {"by ring", 9, BestBirdSource::Bird, "10%", {"Dee", "Eve"}},
        {"by ring under 25% reads the member table", 9, BestBirdSource::Bird, "25%", {"Bob", "Ann", "Cid"}},
        {"flyer, cut at the count", 2, BestBirdSource::Flyer, "10%", {"Bob", "Ann"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto row = scheme("Best Birds", "Points", "Best");
        row.placeVar = c.placeVar;
        EXPECT_EQ(schemes::buildBestBirdList(folder(), row, c.count, c.source),
                  static_cast<std::int64_t>(c.names.size()));
        EXPECT_EQ(column(schemes::bestBirdListTable, "MemberName"), c.names);
        std::vector<std::string> positions;
        for (std::size_t i = 1; i <= c.names.size(); ++i)
            positions.push_back(std::to_string(i));
        EXPECT_EQ(column(schemes::bestBirdListTable, "Position"), positions);
    }
    // Each() also passes on an empty column; these checks mean something because the last case
    // leaves two rows in the list.
    EXPECT_THAT(column(schemes::bestBirdListTable, "Colour"), testing::Each("BC"));
    EXPECT_THAT(column(schemes::bestBirdListTable, "ScoreNo"), testing::Each("2"));
}

// The leader covers 30000000 in 25000 seconds, or 1200 a second. A distance of 27000000 would take
// 22500 at that rate, so 22650 is 150 seconds behind, or 2.5 minutes. For 24000000 the time is
// 20000, so 19850 gives -2.5.
TEST(AverageToWin, MinutesAgainstTheLeader)
{
    struct Case {
        double distance, time, minutes;
    };
    const Case cases[] = {
        {30000000, 25000, 0},     {27000000, 22650, 2.5},  {30000000, 25195, 3.25}, {30000000, 25210, 3.5},
        {30000000, 25240, 4},     {24000000, 19850, -2.5}, {30600000, 24850, 650.0 / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(schemes::averageToWinMinutes(c.distance, c.time, 30000000, 25000), c.minutes, 1e-9);
    }
}

// Points are total distance / total seconds. Takers come first, best average on top, then the
// heading and the members with part N. Numbering skips the row without an average and the heading,
// then runs on, so Di Dogwood is 5.
TEST_F(RankedListsTest, AveragesRankTakersFirstThenTheMembersWhoMissedARace)
{
    const struct {
        const char* memNo;
        const char* name;
        const char* part;
        double distance;
        long long seconds;
    } members[] = {
        {"M1", "Alan Ash", "Y", 18000000, 15000}, {"M2", "Bea Birch", "Y", 27000000, 22650},
        {"M3", "Cal Cedar", "Y", 30000000, 25195}, {"M4", "Di Dogwood", "N", 24000000, 21000},
        {"M5", "Ed Elm", "N", 20000000, 16000},    {"M6", "Fay Fir", "N", 0, -1},
        {"M7", "Gus Gum", "Y", 100, 0},            {"M8", "Alan Ash", "Y", 30000000, 25000},
    };
    for (const auto& m : members) {
        addSchemeMember("Averages", m.memNo, m.part, m.name);
        if (m.seconds >= 0)
            addFlight("Averages", m.memNo, "R1", m.distance, m.seconds);
    }
    // M1's two flights add up to 30000000 in 25000 seconds, which ties it with M8 at 1200. They
    // also share a name, so one of the two rows carries the member number.
    addFlight("Averages", "M1", "R2", 12000000, 10000);
    schemes::buildAverageList(folder(), scheme("Averages", "Points", "Best1"));

    const char* index = "Best1Dex";
    EXPECT_EQ(column(schemes::averageListTable, "MemberName", index),
              (std::vector<std::string>{"Alan Ash (M8)", "Alan Ash", "Bea Birch", "Cal Cedar", "Gus Gum",
                                        schemes::missedRaceHeading, "Di Dogwood", "Ed Elm"}));
    EXPECT_EQ(column(schemes::averageListTable, "Position", index),
              (std::vector<std::string>{"1", "2", "3", "4", "", "", "5", "6"}));
    // The gap to the leader as minutes and seconds: Di Dogwood needs 21000 against 20000, which is
    // 1000 seconds or 16:40.
    EXPECT_EQ(column(schemes::averageListTable, "WinTime", index),
              (std::vector<std::string>{"0:00", "0:00", "2:30", "3:15", "", "", "16:40", "-11:07"}));
    EXPECT_EQ(column(schemes::averageListTable, "Part", index),
              (std::vector<std::string>{"Y", "Y", "Y", "Y", "Y", "N", "N", "N"}));
    const auto points = column(schemes::averageListTable, "Points", index);
    EXPECT_DOUBLE_EQ(store::readNumberText(points[1]), 1200.0);
    EXPECT_EQ(points[4], "");
    EXPECT_DOUBLE_EQ(store::readNumberText(points[5]), 0.0);
    // Averages of members who missed a race are stored negative, which keeps them below the
    // heading's 0. It also puts -1142.86 ahead of -1250, so Di Dogwood comes before Ed Elm.
    EXPECT_NEAR(store::readNumberText(points[7]), -1250.0, 1e-9);
    EXPECT_EQ(column(schemes::averageListTable, "Organisation", index)[1], "Club M1");
}

// The heading depends on a scheme member having part N, not on there being rows to put under it:
// W2 has no flight and is not listed, yet the heading appears.
TEST_F(RankedListsTest, AMemberWhoMissedARaceWithoutRowsStillBringsTheHeading)
{
    addSchemeMember("W", "W1", "Y");
    addSchemeMember("W", "W2", "N");
    addFlight("W", "W1", "R1", 1000, 10);
    schemes::buildAverageList(folder(), scheme("W"));
    EXPECT_EQ(column(schemes::averageListTable, "MemberName", "Best1Dex"),
              (std::vector<std::string>{"Flyer W1", schemes::missedRaceHeading}));
}

}
