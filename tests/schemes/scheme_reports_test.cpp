// The scheme result reports rendered headless on the recorder: which race or
// "Total" heads each of the points report's twelve cells on every page and what
// the cells print, the name and club columns by award and level, the title lines,
// and the list reports' columns, formats and order.
#include "scheme_sheets_fixture.h"

#include "catalogue/organisation_alias.h"
#include "previewed.h"
#include "schemes/TBestBird1Window.h"
#include "schemes/TBestBirdWindow.h"
#include "schemes/TSchemeNorWindow.h"
#include "schemes/TUPRResultWindow.h"
#include "schemes/points_sheet.h"
#include "ui/flag_label.h"
#include "ui/shared_values.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// The number is padded to two digits so that names sort as their numbers do: "Ra05-Spring" comes
// before "Ra12-Spring". The first four characters, "Ra05", are what a cell heading shows.
std::string raceName(int i) { return std::string(i < 10 ? "Ra0" : "Ra") + std::to_string(i) + "-Spring"; }

// The twelve cell headings of a preview, blanks kept: "Ra01,Ra02,Total,,..".
std::string cellHeadings(const report::RenderedReport& r)
{
    std::string text;
    for (int i = 1; i <= 12; ++i) {
        // A caption that was not rendered becomes "?", so a missing cell cannot pass for a blank
        // one.
        const report::RenderedText* caption = r.find("Race" + std::to_string(i) + "Caption");
        text += (i > 1 ? "," : "") + (caption ? caption->text.toStdString() : std::string("?"));
    }
    return text;
}

// The expected text for cellHeadings. Races, Total and blanks must add up to twelve: headings({13,
// 14}, true, 9) is "Ra13,Ra14,Total" and nine empty cells.
std::string headings(std::initializer_list<int> races, bool total, int blanks)
{
    std::string text;
    for (int i : races)
        text += raceName(i).substr(0, 4) + ",";
    if (total)
        text += "Total,";
    // Each cell so far ends in a comma and a blank is a comma alone. Dropping the last one leaves
    // the eleven separators that cellHeadings writes.
    text += std::string(static_cast<std::size_t>(blanks), ',');
    return text.substr(0, text.size() - 1);
}

class SchemeReports : public SchemeSheetsTest {
protected:
    void SetUp() override
    {
        SchemeSheetsTest::SetUp();
        testsupport::previewed().clear();
        // These values are shared by the whole program, so they are set afresh for each test and a
        // test that changes the award or level does not affect the next.
        ui::shared().selectedSchemeName = "Spring";
        ui::shared().selectedSchemeAward = "Points";
        ui::shared().organisationLevel = "Club";
    }

    // Races 1..n flown in date order; member A scores i in race i, B scores 1.
    void flyRaces(int n, const std::vector<int>& listed = {})
    {
        // Since A's points equal the race's number, a printed cell tells which race it came from.
        // B's constant 1 keeps B below A once there are two races.
        for (int i = 1; i <= n; ++i) {
            addFlownRace(raceName(i));
            addPoints("Spring", "A", raceName(i), i);
            addPoints("Spring", "B", raceName(i), 1, 0, "Hawks");
        }
        for (int i : listed)
            addListedRace("Spring", raceName(i));
    }

    // Builds the sheet as the results window does and previews the report.
    std::int64_t showPointsReport(bool lastSix, const std::string& award = "Points")
    {
        const auto built = schemes::buildPointsSheet(folder(), scheme("Spring", award), schemes::SheetForm::Full);
        // The report takes its form and its last column from these two labels, so both are filled
        // before FormShow. The value returned is the number the next column would take.
        m_points.Label1->setValue(built.saplo ? QStringLiteral("Saplo") : QString());
        m_points.Label2->setValue(QString::fromStdString(built.lastColumn));
        return m_points.FormShow(lastSix);
    }

    const std::vector<report::RenderedReport>& reports() const { return testsupport::previewed().reports(); }

    TSchemeNorWindow m_points{catalogue::organisationAlias};
};

TEST_F(SchemeReports, PointsReportCellsRunPageByPage)
{
    struct Case {
        const char* what;
        int flown;
        std::vector<int> listed;
        bool lastSix;
        std::vector<std::string> pages;
        std::int64_t next;                // what the results window's Label77 gets
        std::vector<QString> firstCells;  // member A's first cell on each page
    };
    // Numbers are left out on purpose: the twelfth listed race is 16, so a cell showing 16 follows
    // the list, and one showing 12 would follow the column's position.
    const std::vector<int> fifteen = {1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, 16, 17, 18, 20};
    // Listed races go eleven to a page with a Total on each: 15 races make 11 + Total, then 4 +
    // Total. Normal races fill all twelve cells and Total comes once, after the last race, so 12
    // races need a second page for it alone. `next` is the number of races counted in all.
    const Case cases[] = {
        {"five races: Total in the sixth cell", 5, {}, false, {headings({1, 2, 3, 4, 5}, true, 6)}, 5, {}},
        {"15 listed among 20 flown: numbers run on",
         20,
         fifteen,
         false,
         {headings({1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14}, true, 0), headings({16, 17, 18, 20}, true, 7)},
         15,
         {"1", "16"}},
        {"12 normal races: a page of races, then Total alone",
         12,
         {},
         false,
         {headings({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false, 0), headings({}, true, 11)},
         12,
         {}},
        {"14 normal races: Total in the third cell of page 2",
         14,
         {},
         false,
         {headings({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, false, 0), headings({13, 14}, true, 9)},
         14,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Tables and recorder are both emptied, or the races and pages of the case before would be
        // counted again.
        emptySchemeTables();
        testsupport::previewed().clear();
        flyRaces(c.flown, c.listed);
        EXPECT_EQ(showPointsReport(c.lastSix), c.next);
        std::vector<std::string> pages;
        for (const auto& r : reports())
            pages.push_back(cellHeadings(r));
        EXPECT_THAT(pages, ElementsAreArray(c.pages));
        // Bounded by both sizes, so a missing page is reported by the comparison above and not by
        // reading past the end. Cases with no `firstCells` skip this check.
        for (std::size_t p = 0; p < c.firstCells.size() && p < reports().size(); ++p)
            EXPECT_EQ(reports()[p].texts("Race1Text").value(0), c.firstCells[p]) << "page " << p + 1;
    }
}

TEST_F(SchemeReports, LastSixOfNineRacesNumberFromTheLastColumnLessFive)
{
    flyRaces(9, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The sheet is built directly instead of through showPointsReport, which would set Label2 from
    // the sheet; this test needs it to be "9".
    schemes::buildPointsSheet(folder(), scheme("Spring"), schemes::SheetForm::Full);
    m_points.Label2->setValue(QStringLiteral("9"));
    // The first column is 9 - 5 = 4, so the six cells read Points4 to Points9 and the next number
    // is 10.
    EXPECT_EQ(m_points.FormShow(true), 10);
    ASSERT_EQ(reports().size(), 1U);
    EXPECT_EQ(cellHeadings(reports()[0]), headings({4, 5, 6, 7, 8, 9}, true, 5));
    // Points4 holds the fifth race: the columns follow the last written, not the races.
    EXPECT_EQ(reports()[0].texts("Race1Text").value(0), "5");
}

TEST_F(SchemeReports, NameAndClubColumnsFollowTheAwardAndTheLevel)
{
    struct Case {
        const char* what;
        const char* award;
        const char* level;
        QString nameHeading, clubHeading, name, club;
    };
    // Only the combine level changes the club heading to "FedName". With "Inter1" the name column
    // prints the organisation, and the club column has neither heading nor text.
    const Case cases[] = {
        {"members at a club", "Points", "Club", "Members/Flyers", "ClubName", "Flyer A", "Kestrels"},
        {"members at a federation", "Points", "Fedd", "Members/Flyers", "ClubName", "Flyer A", "Kestrels"},
        {"members at a combine", "Points", "Comb", "Members/Flyers", "FedName", "Flyer A", "Kestrels"},
        {"inter-club: organisations named, club column empty", "Inter1", "Club", "Organisation", "", "Kestrels", ""},
    };
    flyRaces(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::previewed().clear();
        // The award is given twice: here for the report, and through showPointsReport for the
        // scheme row from which the sheet is built.
        ui::shared().selectedSchemeAward = c.award;
        ui::shared().organisationLevel = c.level;
        showPointsReport(false, c.award);
        const report::RenderedReport& r = testsupport::previewed().last();
        EXPECT_EQ(r.texts("NameCaption").value(0), c.nameHeading);
        // value(0) gives an empty string when nothing was printed, so an empty expectation accepts
        // both a blank text and one left out.
        EXPECT_EQ(r.texts("OrgCaption").value(0), c.clubHeading);
        EXPECT_EQ(r.texts("NameText").value(0), c.name);
        EXPECT_EQ(r.texts("OrgText").value(0), c.club);
    }
}

TEST_F(SchemeReports, PointsReportTitlesItsPagesAndOffersItsFiles)
{
    setOrgName("Highveld Union");
    flyRaces(3);
    showPointsReport(false);
    const report::RenderedReport& r = testsupport::previewed().last();
    EXPECT_EQ(r.texts("OrgLabel"), QStringList{"Highveld Union"});
    EXPECT_EQ(r.texts("TitleLabel"), QStringList{"Spring"});
    // Only the presence of the date is checked, since its text changes from day to day.
    EXPECT_EQ(r.texts("PrintDate").size(), 1);
    // A has 1 + 2 + 3 = 6 points and B has 3.
    EXPECT_EQ(r.texts("NameText"), (QStringList{"Flyer A", "Flyer B"}));   // most points first
    EXPECT_EQ(r.saveFormats, report::SaveFormat::Pdf | report::SaveFormat::Text | report::SaveFormat::Html |
                                 report::SaveFormat::Csv);
}

TEST_F(SchemeReports, NoCountedRaceShowsNoPage)
{
    // The race is flown and has points, yet its type "Hot Spot" keeps it out of the count. With
    // nothing counted, FormShow returns 0 and previews no report.
    addFlownRace("Hotrace", "Hot Spot");
    addPoints("Spring", "A", "Hotrace", 3);
    EXPECT_EQ(showPointsReport(false), 0);
    EXPECT_TRUE(reports().empty());
}

TEST_F(SchemeReports, ListReportsPrintTheirColumnsInTheirFormats)
{
    addRow("BestTemp", {{"MemberName", "Flyer A"}, {"Year", "24"}, {"Letters", "ZA"}, {"RingNo", "1234"},
                        {"Points", 40LL}, {"Organisation", "Kestrels"}, {"Position", 1LL}, {"Sex", "C"}});
    addRow("BestTemp1", {{"MemberName", "Flyer A"}, {"Points", 1200.0}, {"Organisation", "Kestrels"},
                         {"Position", 1LL}, {"WinTime", "0:00"}, {"Part", "Y"}});
    addRow("BestTemp1", {{"MemberName", "Flyer B"}, {"Points", 1192.05}, {"Organisation", "Hawks"},
                         {"Position", 2LL}, {"WinTime", "2:30"}, {"Part", "Y"}});
    addRow("PointTemp", {{"MemNo", "A"}, {"RaceName", "R"}, {"SchemeName", "Spring"}, {"MemberName", "Flyer A"},
                         {"OrgName", "Kestrels"}, {"UniRates", 12.5}, {"Distance", 250.0}, {"RaceNumber", 3LL},
                         {"Position", 1LL}});

    TBestBirdWindow best(catalogue::organisationAlias);
    best.FormShow();
    // Copied, because the later FormShow calls add reports to the recorder and a reference into
    // its list might not survive that.
    const report::RenderedReport birds = testsupport::previewed().last();
    // One printed text is put together from three fields: Year, Letters and RingNo.
    EXPECT_EQ(birds.texts("RingText"), QStringList{"24 ZA 1234"});
    EXPECT_EQ(birds.texts("PointsText"), QStringList{"40"});
    EXPECT_EQ(birds.saveFormats, report::SaveFormat::Pdf | report::SaveFormat::Text | report::SaveFormat::Html);

    TBestBird1Window averages(catalogue::organisationAlias);
    averages.FormShow();
    const report::RenderedReport average = testsupport::previewed().last();
    // Averages print with four decimals, so 1192.05 becomes "1192.0500", while the best birds'
    // points above print as a whole number.
    EXPECT_EQ(average.texts("PointsText"), (QStringList{"1200.0000", "1192.0500"}));
    EXPECT_EQ(average.texts("WinTimeText"), (QStringList{"0:00", "2:30"}));

    ui::shared().selectedSchemeAward = "Ace";
    ui::shared().selectedAwardCategory = "Young Bird";
    TUPRResultWindow upr(catalogue::organisationAlias);
    upr.FormShow();
    const report::RenderedReport union_ = testsupport::previewed().last();
    // The category is appended to the scheme's name in the title, and unlike the points report
    // this one has no organisation line.
    EXPECT_EQ(union_.texts("TitleLabel"), QStringList{"Spring Young Bird"});
    EXPECT_TRUE(union_.texts("OrgLabel").isEmpty());
    // The rating keeps its fraction, and the distance 250.0 prints without one.
    EXPECT_EQ(union_.texts("PointsText"), QStringList{"12.5"});
    EXPECT_EQ(union_.texts("DistanceText"), QStringList{"250"});
    EXPECT_EQ(union_.texts("RacesText"), QStringList{"3"});
    EXPECT_EQ(union_.saveFormats, report::SaveFormat::Pdf);
}

TEST_F(SchemeReports, ListReportsLeaveTheClubColumnEmptyAtClubLevelAndStillPrintWhenEmpty)
{
    for (const char* level : {"Club", "Fedd"}) {
        SCOPED_TRACE(level);
        ui::shared().organisationLevel = level;
        const bool shown = std::string(level) != "Club";
        TBestBirdWindow best(catalogue::organisationAlias);
        best.FormShow();
        const report::RenderedReport& birds = testsupport::previewed().last();
        // At club level the caption is absent altogether, not blank, hence a count of 0. The
        // tables have no rows here, and the page still comes out with its title and no detail
        // line.
        EXPECT_EQ(birds.texts("ClubCaption").size(), shown ? 1 : 0);
        EXPECT_EQ(birds.texts("TitleLabel"), QStringList{"Spring"});
        EXPECT_EQ(birds.detailCount(0), 0);
        TBestBird1Window averages(catalogue::organisationAlias);
        averages.FormShow();
        EXPECT_EQ(testsupport::previewed().last().texts("ClubCaption").size(), shown ? 1 : 0);
    }
}

TEST_F(SchemeReports, UnionListsPrintInTheirOwnOrder)
{
    struct Row {
        const char* memNo;
        double rating;
        long long nominations;
    };
    // Ratings and nominations rank the members differently, so each award's order can come from
    // one sort only.
    const Row rows[] = {{"A", 30, 2}, {"B", 10, 1}, {"C", 20, 3}};
    for (const Row& r : rows)
        addRow("PointTemp", {{"MemNo", r.memNo}, {"RaceName", "R"}, {"SchemeName", "Spring"},
                             {"MemberName", std::string("Flyer ") + r.memNo}, {"UniRates", r.rating},
                             {"NomNumber", r.nominations}});
    struct Case {
        const char* award;
        QStringList names;
    };
    // Ace runs by rising rating: 10, 20, 30. Loft runs by rising nominations: 1, 2, 3. Team runs
    // by falling rating: 30, 20, 10.
    const Case cases[] = {
        {"Ace", {"Flyer B", "Flyer C", "Flyer A"}},
        {"Loft", {"Flyer B", "Flyer A", "Flyer C"}},
        {"Team", {"Flyer A", "Flyer C", "Flyer B"}},
    };
    // One window serves all the cases, so the award has to be read again at each FormShow.
    TUPRResultWindow upr(catalogue::organisationAlias);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.award);
        ui::shared().selectedSchemeAward = c.award;
        upr.FormShow();
        EXPECT_EQ(testsupport::previewed().last().texts("NameText"), c.names);
    }
}

}
