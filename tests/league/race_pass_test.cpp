// The first half of the step: places in velocity order, co-efficients, the
// distance bands, the rows that take no place, and which races a mode takes.
#include "league_fixture.h"

#include "league/TRedevCalcWindow.h"
#include "store/errors.h"
#include "catalogue/race_file.h"
#include "store/table.h"

#include <algorithm>

namespace {

using P = LeagueTest::Performance;

// Works on its own copy and keeps the order of the rows that stay.
std::vector<P> ofRace(std::vector<P> rows, const std::string& race)
{
    rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const P& p) { return p.race != race; }), rows.end());
    return rows;
}

}

TEST_F(LeagueTest, EachRingTakesTheNextPlaceAndEveryBandItsDistanceFallsIn)
{
    auto bird = [](const char* ring, double velocity, std::optional<double> distance) {
        return Bird{ring, velocity, distance, 40};
    };
    addRace("R1", "Y",
            {bird("A", 1500, 350), bird("B", 1400, 450), bird("C", 1300, 99.9), bird("D", 1200, std::nullopt),
             bird("E", 1100, 550), bird("F", 1000, 400.01), bird("G", 900, 600.01), bird("H", 800, 50),
             bird("I", 700, 50), bird("J", 600, 700)});
    runStep("Yes");
    EXPECT_EQ(performances("RedevShort"), (std::vector<P>{{"A", "R1", 1, 25, ""}}));
    // The flags are the sums': a lone race in two bands counts in the lower one.
    EXPECT_EQ(performances("RedevMiddle"),
              (std::vector<P>{{"A", "R1", 1, 25, "S"}, {"B", "R1", 2, 50, ""}, {"E", "R1", 5, 125, ""},
                              {"F", "R1", 6, 150, ""}}));
    EXPECT_EQ(performances("RedevLong"),
              (std::vector<P>{{"E", "R1", 5, 125, "M"}, {"G", "R1", 7, 175, ""}, {"J", "R1", 10, 250, ""}}));

    // What a performance copies from its race row.
    store::Table middle(folder(), "RedevMiddle");
    middle.open();
    // The key values go in the order letters, year, ring, race.
    ASSERT_TRUE(middle.findKey({std::string("ZA"), std::string("2024"), std::string("B"), std::string("R1")}));
    EXPECT_EQ(middle.asString("MemberName"), "J Smith");
    EXPECT_EQ(middle.asString("ClubName"), "Kestrels");
    EXPECT_EQ(middle.asString("BirdSex"), "C");
    EXPECT_EQ(middle.asFloat("Distance"), 450);
    EXPECT_EQ(middle.asInteger("ClubMembers"), 6);
    EXPECT_EQ(middle.asInteger("ClubPigeons"), 40);
    EXPECT_EQ(middle.asDateTime("ReleaseDate"), store::encodeDate(2026, 4, 11));
}

// The co-efficient is place * 1000 / birds, with no upper limit: third of 2 birds gives 1500. A
// count of 0 or none gives 200 at every place, so there is no division by zero.
TEST_F(LeagueTest, CoefficientsComeFromTheRaceBirdCount)
{
    struct Case {
        const char* race;
        std::optional<long long> pigeons;
        std::vector<double> want;
    };
    const Case cases[] = {
        {"Forty", 40, {25, 50, 75}},
        {"Two", 2, {500, 1000, 1500}},   // placed beyond the count: above 1000
        {"Zero", 0, {200, 200, 200}},
        {"Empty", std::nullopt, {200, 200, 200}},
        {"Thirds", 3, {1000.0 / 3, 2000.0 / 3, 1000}},   // stored unrounded
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.race);
        // The same three rings fly every race, all at 200, which is in Short only. Ring order is
        // therefore also place order when the co-efficients are collected below.
        addRace(c.race, "Y",
                {{"1", 1500, 200, c.pigeons}, {"2", 1400, 200, c.pigeons}, {"3", 1300, 200, c.pigeons}});
    }
    runStep("Yes");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.race);
        std::vector<double> got;
        for (const auto& p : ofRace(performances("RedevShort"), c.race))
            got.push_back(p.coefficient);
        EXPECT_EQ(got, c.want);
    }
}

// Were every row placed, the failed row and the one without a year would be first and second by
// velocity, and the one without letters would stand between A and C. A still gets place 1 and C
// place 2, so none of the three used up a place.
TEST_F(LeagueTest, RowsWithoutACompleteRingAreDeletedAndFailedRowsTakeNoPlace)
{
    Bird noYear{"X", 2000, 200, 10};
    noYear.year = "";
    // Its letters, year and ring are all filled in, so it does not count as incomplete and is not
    // deleted. With no distance it could not show up in a band anyway; only A's place 1 proves it
    // was skipped.
    Bird failed{"NoRing", 1000000, std::nullopt, 10};
    failed.letters = "NoRing";
    failed.year = "No";
    Bird noLetters{"B", 1400, 200, 10};
    noLetters.letters = "";
    addRace("R1", "N", {noYear, failed, {"A", 1500, 200, 10}, noLetters, {"C", 1300, 200, 10}});
    runStep("No");
    EXPECT_EQ(performances("RedevShort"), (std::vector<P>{{"A", "R1", 1, 100, ""}, {"C", "R1", 2, 200, ""}}));
    // The failed member's row stays in the race; the two without a ring are gone.
    std::vector<std::string> left = column("R1", "RingNo");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"A", "C", "NoRing"}));
}

// Stored rows are matched by ring and race. After C arrives as the fastest bird it gets place 1
// from the new order, while A keeps its own 1 and B its 2, so two birds share a place in the
// table.
TEST_F(LeagueTest, AStoredPerformanceIsNeverRecomputed)
{
    addRace("R1", "N", {{"A", 1500, 200, 10}, {"B", 1400, 200, 10}});
    runStep("No");
    const std::vector<P> first{{"A", "R1", 1, 100, ""}, {"B", "R1", 2, 200, ""}};
    ASSERT_EQ(performances("RedevShort"), first);
    runStep("No");
    EXPECT_EQ(performances("RedevShort"), first);

    // The race recalculated with a faster bird: only the new pair is added.
    addRow("R1", {{"MemNo", "9"}, {"Letters", "ZA"}, {"Year", "2024"}, {"RingNo", "C"}, {"Velocity", 1600.0},
                  {"Distance", 200.0}, {"ClubPigeons", std::int64_t{10}}});
    runStep("No");
    EXPECT_EQ(performances("RedevShort"),
              (std::vector<P>{{"A", "R1", 1, 100, ""}, {"B", "R1", 2, 200, ""}, {"C", "R1", 1, 100, ""}}));
}

// The mode is compared with the race's Flown text letter for letter: "no" and "YES" take nothing,
// and neither does the shortened "Y".
TEST_F(LeagueTest, TheModePicksTheRacesItsTextNamesExactly)
{
    addRace("Open", "N", {{"1", 1500, 200, 10}});
    addRace("Settled", "Y", {{"2", 1500, 200, 10}});
    addRace("Unflown", "", {{"3", 1500, 200, 10}});
    struct Case {
        const char* mode;
        std::vector<std::string> rings;
    };
    const Case cases[] = {
        {"No", {"1"}}, {"Yes", {"2"}}, {"no", {}}, {"YES", {}}, {"", {}}, {"Y", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        // Performances outlive a run, so without this the ring from the "No" case would turn up in
        // each later one.
        store::Table(folder(), "RedevShort").emptyTable();
        runStep(c.mode);
        std::vector<std::string> rings;
        for (const auto& p : performances("RedevShort"))
            rings.push_back(p.ringNo);
        EXPECT_EQ(rings, c.rings);
        // Whatever the mode, the sums follow the performances.
        EXPECT_EQ(rowCount("RedevShortSum"), static_cast<std::int64_t>(c.rings.size()));
    }
}

TEST_F(LeagueTest, AnyOtherModeStillRebuildsTheSums)
{
    addPerformance("RedevShort", "1", "Earlier", 30);
    addRace("Open", "N", {{"2", 1500, 200, 10}});
    addRow("RedevShortSum", {{"RingNo", "99"}});
    // The lower-case mode leaves the race Open alone, but the sum row of ring 99, which has no
    // performance behind it, still has to go. Ring 1 gets a score of 1 and a ScoreP of 100 - 1 =
    // 99.
    runStep("no");
    EXPECT_EQ(performances("RedevShort").size(), 1u);
    EXPECT_EQ(sums("RedevShortSum"), (std::vector<Sum>{{"1", 30, 1, 99, 1, 1}}));
}

// The two races without a file come before Charlie by name, so its row shows that the run goes on
// past them instead of stopping.
TEST_F(LeagueTest, ARaceWithoutItsFileIsPassedOver)
{
    addRace("Alpha", "Y", {}, false);
    addRace("Bravo/2", "Y", {}, false);   // a name no file can carry
    addRace("Charlie", "Y", {{"1", 1500, 200, 10}});
    runStep("Yes");
    EXPECT_EQ(performances("RedevShort"), (std::vector<P>{{"1", "Charlie", 1, 100, ""}}));
    EXPECT_EQ(rowCount("RedevShortSum"), 1);
}

TEST_F(LeagueTest, AFailingRaceLeavesTheRacesBeforeItAndTheSumsAsTheyWere)
{
    addRace("Alpha", "Y", {{"1", 1500, 200, 10}});
    addRace("Bravo", "Y", {{"2", 1500, 200, 10}, {"3", 1400, 700, 10}});
    addPerformance("RedevShort", "9", "Last Season", 10);
    // Takes neither race and only builds the sum for ring 9, the state the failing run is compared
    // with.
    runStep("");
    const auto sumsBefore = sums("RedevShortSum");
    ASSERT_EQ(sumsBefore.size(), 1u);

    // A long table that cannot take a co-efficient: Bravo fails at its long bird.
    recreateWithout("RedevLong", "ClubEfficient", "LongBird");

    // Only Bravo needs the long table, for its bird at 700. Alpha could have been stored by
    // itself, so its absence below shows that the races of one run are kept or dropped together.
    EXPECT_THROW(runStep("Yes"), store::EngineError);
    std::vector<std::string> races;
    for (const auto& p : performances("RedevShort"))
        races.push_back(p.race);
    EXPECT_EQ(races, (std::vector<std::string>{"Last Season"}));   // none of Alpha, none of Bravo
    EXPECT_EQ(sums("RedevShortSum"), sumsBefore);
}

// setMode does no more than put the mode's text in the hidden label, and FormClick runs the step
// with it. The results are read straight after the click, so the step must have finished when
// FormClick returns. The second click adds the settled race to the open one already stored, which
// makes two rows.
TEST_F(LeagueTest, TheWorkerWindowRunsTheStepInTheModeItsLabelHolds)
{
    addRace("Open", "N", {{"1", 1500, 200, 10}});
    addRace("Settled", "Y", {{"2", 1500, 200, 10}});
    TRedevCalcWindow worker(folder());
    EXPECT_EQ(worker.objectName(), "RedevCalcWindow");
    EXPECT_FALSE(worker.Label1->isVisible());
    worker.setMode(RedevRaces::Open);
    EXPECT_EQ(worker.Label1->text(), "No");
    worker.FormClick();
    EXPECT_EQ(performances("RedevShort"), (std::vector<P>{{"1", "Open", 1, 100, ""}}));
    worker.setMode(RedevRaces::Settled);
    EXPECT_EQ(worker.Label1->text(), "Yes");
    worker.FormClick();
    EXPECT_EQ(performances("RedevShort").size(), 2u);
}
