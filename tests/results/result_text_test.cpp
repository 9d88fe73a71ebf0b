// The number texts of the result sheet on the examples they are defined by, and
// the sheet's writer emptying the sheet for each report.
#include "results/result_sheet.h"
#include "results/result_text.h"

#include "catalogue_folder.h"

#include <QLocale>

TEST(ResultText, FormsOfTheSheet)
{
    // A desktop that writes decimal commas changes nothing.
    const QLocale before;
    // The default locale belongs to the whole process. Under a German one a locale-aware
    // conversion would print 87,2500, so the expected decimal points hold only if these functions
    // ignore it. The checks below are non-fatal, so a mismatch still reaches the restore at the
    // end.
    QLocale::setDefault(QLocale(QLocale::German));
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {results::velocityText(87.25), "87.2500"},
        {results::velocityText(1234.5), "1234.5000"},
        {results::distanceText(5.2), "5.200"},
        {results::clockVarText(5), " 5"},
        {results::clockVarText(-3), "-3"},
        {results::clockVarText(0), " 0"},
        {results::boardColour("  Blue Chequer "), "Blue"},
        {results::boardColour("Red"), "Red"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want);
    // Rounded to two decimals as a number, not a text: 12.345678 goes up to 12.35.
    EXPECT_DOUBLE_EQ(results::payoutValue(12.345678), 12.35);
    QLocale::setDefault(before);
}

class ResultSheetTest : public CatalogueFolder {};

TEST_F(ResultSheetTest, EachReportStartsOnAnEmptySheetAndAFailedOneLeavesTheLastWhole)
{
    apply(race::Level::Division);
    results::SheetBird bird{"7", "Member 7", "A", "ZA", "2026", "123", 312.25, 1234.5, " Blue Chequer", "C",
                            4, -3, 0.5, 46000.25, "North Wing Club", "Eastern Union", {}, {}, {}};
    {
        // The sheet lives in its own scope, so it is gone before the columns are read back.
        results::ResultSheet sheet(folder());
        sheet.append(results::boardRow(bird, 1, "0:12", "Nom", race::Level::Division));
        sheet.heading(results::didNotMakeBoardHeading);
        sheet.append(results::loftsRow(bird, 5, race::Level::Division));
        sheet.append(results::failedRow("9", "Member 9"));
        sheet.commit();
    }
    // Rows come back in the order they were appended, with a heading taking a row of its own and
    // its text in the member name.
    EXPECT_EQ(column("RaceTemp", "MemberName"),
              (std::vector<std::string>{"Member 7", "LOFTS THAT DID NOT MAKE THE BOARD", "Member 7", "Member 9"}));
    EXPECT_EQ(column("RaceTemp", "Velocity"), (std::vector<std::string>{"1234.5000", "", "1234.5000", ""}));
    // A lofts row keeps the colour whole, as far as the field's 8 characters go.
    EXPECT_EQ(column("RaceTemp", "BirdColour"), (std::vector<std::string>{"Blue", "", "Blue Che", ""}));
    EXPECT_EQ(column("RaceTemp", "OrgName"), (std::vector<std::string>{"North Wing", "", "North Wing", ""}));
    EXPECT_EQ(column("RaceTemp", "ClockVar"), (std::vector<std::string>{"-3", "", "-3", ""}));
    // Only the board row is given the "0:12" text, so the lofts row of the same bird stays blank
    // here.
    EXPECT_EQ(column("RaceTemp", "NightTimeN"), (std::vector<std::string>{"0:12", "", "", ""}));

    {
        results::ResultSheet sheet(folder());
        sheet.heading(results::progressivePoolsHeading);
    }   // never committed
    // The heading was dropped with its sheet, and the four rows committed before it are still
    // there.
    EXPECT_EQ(rowCount("RaceTemp"), 4);

    results::ResultSheet separatePage(folder());
    separatePage.heading(results::normalPoolHeading("A"));
    separatePage.commit();
    // One row and not five: a commit replaces the rows of the last report instead of adding to
    // them.
    EXPECT_EQ(column("RaceTemp", "MemberName"), std::vector<std::string>{"NORMAL POOLS A"});
}
