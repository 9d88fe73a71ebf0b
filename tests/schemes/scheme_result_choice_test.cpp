// What the results window does with a picked scheme, and the count panel's run.
#include "scheme_sheets_fixture.h"

#include "schemes/scheme_result_choice.h"
#include "schemes/upr_lists.h"
#include "store/errors.h"

#include <functional>

#include <gmock/gmock.h>

using schemes::SchemeResultKind;

namespace {

class SchemeResultChoiceTest : public SchemeSheetsTest {};

TEST(SchemeResultKind, ByNameBirdAndAward)
{
    struct Case {
        const char* name;
        const char* award;
        const char* bird;
        SchemeResultKind want;
    };
    // The name decides first: "UPR Awards" gives Awards though its award and bird are those of a
    // points scheme. The bird comes next, so "Averages" with award "Team" goes to the count panel
    // and not to the categories. The award settles the rest. "Best4" is no count mode, although
    // its text begins like one.
    const Case cases[] = {
        {"CRPU Awards", "", "", SchemeResultKind::Awards},
        {"UPR Awards", "Points", "All", SchemeResultKind::Awards},
        {"Hens", "Points", "BestHen", SchemeResultKind::Count},
        {"Averages", "Team", "Best1", SchemeResultKind::Count},
        {"Team", "Team", "All", SchemeResultKind::Categories},
        {"Loft", "Loft", "All", SchemeResultKind::Categories},
        {"Ace", "Ace", "All", SchemeResultKind::AceCategories},
        {"Points", "Points", "All", SchemeResultKind::PointsSheet},
        {"Clubs", "Inter2", "All", SchemeResultKind::PointsSheet},
        {"Saplo", "Saplo", "3", SchemeResultKind::PointsSheet},
        {"Nominated", "Points", "Best4", SchemeResultKind::PointsSheet},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        schemes::SchemeRow row;
        row.name = c.name;
        row.award = c.award;
        row.bird = c.bird;
        EXPECT_EQ(schemes::schemeResultKind(row), c.want);
    }
}

TEST(AwardButtons, SixAreForTheCrpuAwardsOnly)
{
    std::vector<std::string> crpuOnly, objects;
    for (const auto& button : schemes::awardButtons) {
        objects.push_back(button.object);
        if (button.crpuOnly)
            crpuOnly.push_back(button.object);
    }
    // Compared without regard to order, since the buttons' place in the list is not what is
    // tested.
    EXPECT_THAT(crpuOnly, testing::UnorderedElementsAre("BitBtn7", "BitBtn8", "BitBtn9", "BitBtn15", "BitBtn11",
                                                        "BitBtn22"));
    // std::unique drops only neighbouring duplicates, so the names are sorted first. An unchanged
    // end then means that no button is listed twice.
    std::sort(objects.begin(), objects.end());
    EXPECT_EQ(std::unique(objects.begin(), objects.end()), objects.end());
}

TEST_F(SchemeResultChoiceTest, TheCountIsReadBeforeAnythingIsBuilt)
{
    addRow("BestBird3", {{"SchemeName", "Hens"}, {"MemberName", "Ann"}, {"RingNo", "1"}, {"Points", 9}});
    // A leftover row serves as a marker: as long as it is there, the best bird list has not been
    // rebuilt.
    addRow("BestTemp", {{"MemberName", "left from before"}});
    addFlownRace("R1");
    addPoints("Points", "A", "R1", 4);
    const auto hens = scheme("Hens", "Points", "BestHen");
    const auto averages = scheme("Averages", "Points", "Best1");
    struct Case {
        const char* what;
        schemes::SchemeRow row;
        const char* count;
        std::variant<results::SchemePageKind, std::string> want;
    };
    // The order matters. The three refused counts come first, while the leftover row is still in
    // place; "best birds" then replaces it. A sign is refused as well as letters, and 0 is
    // accepted. The last scheme ignores its "x", as the plain rebuild needs no count.
    const Case cases[] = {
        {"letters", hens, "x", "'x' is not a valid integer value"},
        {"a minus sign", hens, "-1", "'-1' is not a valid integer value"},
        {"averages need a number too", averages, "", "'' is not a valid integer value"},
        {"best birds", hens, "3", results::SchemePageKind::BestBirds},
        {"averages", averages, "0", results::SchemePageKind::BirdAverage},
        {"another scheme takes the plain rebuild", scheme("Points"), "x", results::SchemePageKind::Points},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = schemes::runCountPanel(folder(), c.row, c.count, schemes::BestBirdSource::Bird);
        // The expectation holds either an error message or a page kind, and that choice selects
        // which side of the result is checked.
        if (const auto* message = std::get_if<std::string>(&c.want)) {
            ASSERT_TRUE(std::holds_alternative<std::string>(got));
            EXPECT_EQ(std::get<std::string>(got), *message);
            EXPECT_EQ(column(schemes::bestBirdListTable, "MemberName"), (std::vector<std::string>{"left from before"}));
        } else {
            ASSERT_TRUE(std::holds_alternative<schemes::CountRun>(got));
            const auto& run = std::get<schemes::CountRun>(got);
            EXPECT_EQ(run.page, std::get<results::SchemePageKind>(c.want));
            // A points sheet comes back only with the points page; the two bird lists leave it
            // empty.
            EXPECT_EQ(run.sheet.has_value(), run.page == results::SchemePageKind::Points);
        }
    }
    // Ann comes from the "best birds" case and is still there at the end, so neither the averages
    // nor the plain rebuild touched this list. The total 4 is A's only race.
    EXPECT_EQ(column(schemes::bestBirdListTable, "MemberName"), (std::vector<std::string>{"Ann"}));
    EXPECT_EQ(sheet("Total"), (std::vector<std::string>{"4"}));
}

TEST(SchemePageRequest, CarriesTheSchemeAndTheLastColumn)
{
    schemes::SchemeRow row;
    row.name = "Summer Points";
    row.race = "Selected";
    // The last column travels as text, and the scheme's name serves as both file name and title.
    // Only the race mode "Selected" limits the page to selected races; "All" does not.
    const auto request = schemes::schemePageRequest(results::SchemePageKind::Points, row, "14");
    EXPECT_EQ(request.kind, results::SchemePageKind::Points);
    EXPECT_EQ(request.baseName, "Summer Points");
    EXPECT_EQ(request.title, "Summer Points");
    EXPECT_TRUE(request.selectedRacesOnly);
    EXPECT_EQ(request.pointsColumns, "14");
    row.race = "All";
    EXPECT_FALSE(schemes::schemePageRequest(results::SchemePageKind::Points, row, "1").selectedRacesOnly);
}

}

namespace {

TEST_F(SchemeResultChoiceTest, ABuildThatFailsNamesTheScheme)
{
    // Removing these two tables is what makes the builds fail; the scheme itself is in order.
    deleteTableFiles("MainPointsRecord1");
    deleteTableFiles("BestBird3");
    // The builds are stored as callables so that each runs inside the try block below. The
    // averages case first lists a member, which gives its build someone to look up.
    const std::vector<std::pair<const char*, std::function<void()>>> builds = {
        {"points sheet", [&] { schemes::buildPointsSheet(folder(), scheme("Spring"), schemes::SheetForm::Full); }},
        {"best birds", [&] {
             schemes::buildBestBirdList(folder(), scheme("Spring", "Points", "Best"), 5, schemes::BestBirdSource::Bird);
         }},
        {"averages", [&] {
             addSchemeMember("Spring", "A");
             schemes::buildAverageList(folder(), scheme("Spring", "Points", "Best1"));
         }},
        {"upr list", [&] { schemes::buildUprList(folder(), "Spring", schemes::uprCategories[0]); }},
    };
    for (const auto& [what, build] : builds) {
        SCOPED_TRACE(what);
        try {
            build();
            // Reached only if the build did not throw. The failure is recorded and the loop goes
            // on to the next build.
            ADD_FAILURE() << "no error";
        } catch (const store::EngineError& error) {
            // Only the scheme's name in front is fixed, because the rest of the message depends on
            // which table could not be used.
            EXPECT_THAT(error.what(), testing::StartsWith("Spring: "));
        }
    }
}

}
