// The scheme pages the export window writes: the points page's race columns
// (the last six flown, oldest first), the whole-number points, the page without
// races, the best birds and the one-bird average, and a column count that is no
// number.
#include "open_organisation.h"

#include "file_bytes.h"
#include "results/scheme_pages.h"
#include "store/table.h"
#include "temp_folder.h"
#include "written_rows.h"

#include <filesystem>

namespace {

using resultstest::crlf;
using resultstest::T0;

}

// Each test fills the tables a page is made from, writes the page as Spring.htm into a temporary
// folder of its own, and compares the whole file with the expected lines.
class SchemePages : public testsupport::OpenOrganisation {
protected:
    void SetUp() override
    {
        open(race::Level::Division);
        addRow("FixList", {{"OrgName", "Highveld"}});
    }
    // `PointTemp3` as the scheme result view makes it, with nine points columns.
    void pointsSheet(const std::vector<testsupport::FieldValues>& rows)
    {
        store::TableDef def{"PointTemp3",
                            {{"MemNo", store::FieldType::String, 10},
                             {"MemberName", store::FieldType::String, 35},
                             {"OrgName", store::FieldType::String, 30},
                             {"Position", store::FieldType::Integer, 0},
                             {"Total", store::FieldType::Float, 0}},
                            {}};
        // Adds Points1 to Points9 behind the five fixed fields. Nine matches the default column
        // count passed by write.
        for (int i = 1; i <= 9; ++i)
            def.fields.push_back({"Points" + std::to_string(i), store::FieldType::Float, 0});
        def.indexes.push_back({"Pon3", "Total", false, false, true, ""});
        store::Table(folder(), "PointTemp3").createTable(def);
        for (const auto& row : rows)
            addRow("PointTemp3", row);
    }
    // Makes the given number of flown races plus one unflown race, which must not turn up as a
    // column.
    void races(int count)
    {
        for (int i = 1; i <= count; ++i) {
            // The names run past six characters on purpose: "Race1xyz" has to appear in the page
            // heading cut to "Race1x".
            addRace("Race" + std::to_string(i) + "xyz", "Y", {}, false);
            store::Table programme(folder(), "RaceMap1");
            programme.open();
            ASSERT_TRUE(programme.findKey({"Race" + std::to_string(i) + "xyz"}));
            programme.edit();
            // Dates run backwards from 29 April for race 1 to 21 April for race 9, so the order by
            // date is the reverse of the order of adding. The day is 30 - i, which limits the
            // count to 29.
            programme.setDateTime("RaceDate", store::encodeDate(2026, 4, 30 - i));   // the first race is the newest
            programme.post();
        }
        addRace("Unflown", "N", {}, false);
    }
    // An empty result means the page was written; otherwise it holds the message. The column count
    // is passed as text, which lets a test hand over something that is not a number.
    std::optional<std::string> write(results::SchemePageKind kind, const std::string& columns = "9")
    {
        return results::writeSchemePage(folder(), m_out.str(), m_level, {kind, "Spring", false, columns, "Spring Points"});
    }
    std::string page() const { return testsupport::readBytes(m_out / "Spring.htm"); }
    std::vector<std::string> start() const
    {
        // "Highveld" comes from the row added to FixList, and "Spring Points" is the title passed
        // by write.
        return {"<HTML>", "<BODY>", "<H2><B><CENTER>Highveld</CENTER></B></H2>", "<H1><CENTER>Spring Points</CENTER></H1>"};
    }
    // Puts the expected lines between the fixed start and the closing tags. The page is read as
    // bytes, so the line ends must match as well.
    std::string withStartAndEnd(std::vector<std::string> lines) const
    {
        std::vector<std::string> all = start();
        all.insert(all.end(), lines.begin(), lines.end());
        for (const char* end : {"</TABLE>", "</BODY>", "</HTML>"})
            all.push_back(end);
        return crlf(all);
    }
    testsupport::TempFolder m_out;
};

TEST_F(SchemePages, PointsPageShowsTheLastSixFlownRacesOldestFirst)
{
    // Three more flown races than the page has room for: the oldest, 9, 8 and 7, must drop out.
    races(9);
    testsupport::FieldValues row{{"MemNo", "1"}, {"MemberName", "Smith & Sons"}, {"OrgName", "Kestrels"},
                                 {"Position", 1}, {"Total", 42.5}};
    // Every column gets a different value, so a shifted column would show. The halves also tell
    // the rounding rules apart: 4.5 must give 5 and the total 42.5 must give 43, where rounding to
    // even would give 4 and 42.
    for (int i = 1; i <= 9; ++i)
        row.emplace_back("Points" + std::to_string(i), i + 0.5);   // halves go away from zero
    pointsSheet({row});
    EXPECT_FALSE(write(results::SchemePageKind::Points));
    // Races 9..1 by date; the last six are races 6 down to 1, read as "Race6x"...
    // With N = 9 their columns are Points3 to Points8.
    EXPECT_EQ(page(), withStartAndEnd(
                          {T0, "<TR>",
                           "<TH>Pos</TH><TH>Name</TH><TH>Organisation</TH><TH>Race6x</TH><TH>Race5x</TH>"
                           "<TH>Race4x</TH><TH>Race3x</TH><TH>Race2x</TH><TH>Race1x</TH><TH>Total</TH>",
                           "</TR>", "<TR>",
                           "<TD align=\"center\">1</TD><TD>Smith &amp; Sons</TD><TD>Kestrels</TD>"
                           "<TD align=\"center\">4</TD><TD align=\"center\">5</TD><TD align=\"center\">6</TD>"
                           "<TD align=\"center\">7</TD><TD align=\"center\">8</TD><TD align=\"center\">9</TD>"
                           "<TD align=\"center\">43</TD>",
                           "</TR>"}));
}

TEST_F(SchemePages, APointsPageWithoutFlownRacesHasBareRows)
{
    // Opens again at club level, in place of the division level from SetUp, and adds the
    // organisation's name again for the page heading.
    open(race::Level::Club);
    addRow("FixList", {{"OrgName", "Highveld"}});
    addRace("Unflown", "N", {}, false);
    pointsSheet({{{"MemNo", "1"}, {"Position", 1}}, {{"MemNo", "2"}, {"Position", 2}}});
    EXPECT_FALSE(write(results::SchemePageKind::Points));
    // Three bare pairs: one for the heading row and one for each of the two members. The positions
    // are not printed either.
    EXPECT_EQ(page(), withStartAndEnd({T0, "<TR>", "</TR>", "<TR>", "</TR>", "<TR>", "</TR>"}));
}

TEST_F(SchemePages, AColumnCountThatIsNoNumberWritesNoPage)
{
    races(2);
    pointsSheet({});
    // An earlier page is put in place first, so the last check shows that a refused count leaves
    // the existing file as it was.
    testsupport::writeBytes(m_out / "Spring.htm", "old");
    // "6a" starts with a digit, so a conversion that stops at the first bad character would accept
    // it as 6. The whole text has to be a number.
    EXPECT_EQ(write(results::SchemePageKind::Points, "6a"), "'6a' is not a valid integer value");
    EXPECT_EQ(page(), "old");
}

TEST_F(SchemePages, BestBirdsAndTheOneBirdAverage)
{
    // This page is made from BestTemp, so no points sheet is set up.
    addRow("BestTemp", {{"Position", 1}, {"MemberName", "Jones"}, {"Organisation", "Kestrels"}, {"Year", "2026"},
                        {"Letters", "ZA"}, {"RingNo", "123"}, {"ScoreNo", 4}, {"Points", 90}});
    EXPECT_FALSE(write(results::SchemePageKind::BestBirds));
    EXPECT_EQ(page(), withStartAndEnd(
                          {T0, "<TR>",
                           "<TH>Pos</TH><TH>Name</TH><TH>Organisation</TH><TH>Year</TH><TH>Letters</TH>"
                           "<TH>RingNo</TH><TH>Score No</TH><TH>Points</TH>",
                           "</TR>", "<TR>",
                           "<TD align=\"center\">1</TD><TD>Jones</TD><TD>Kestrels</TD><TD align=\"center\">2026</TD>"
                           "<TD align=\"center\">ZA</TD><TD align=\"center\">123</TD><TD align=\"center\">4</TD>"
                           "<TD align=\"center\">90</TD>",
                           "</TR>"}));

    // Position 2 is added before position 1, yet the page must list 1 first, so the order comes
    // from the position and not from the order of adding.
    addRow("BestTemp1", {{"Position", 2}, {"MemberName", "Brown"}, {"Organisation", "Falcons"}, {"WinTime", "00:01:10"},
                         {"Points", 1234.5}, {"Part", "A"}});
    // The blank winning time must still give an empty cell, or the average would move one column
    // to the left.
    addRow("BestTemp1", {{"Position", 1}, {"MemberName", "Adams"}, {"Organisation", "Kestrels"}, {"WinTime", ""},
                         {"Points", 1300.25}, {"Part", "A"}});
    // Written under the same file name, so this page has to replace the best birds page
    // completely. Unlike the points page it keeps decimals: 1300.25 and 1234.5 are not rounded.
    EXPECT_FALSE(write(results::SchemePageKind::BirdAverage));
    EXPECT_EQ(page(), withStartAndEnd(
                          {T0, "<TR>", "<TH>Pos</TH><TH>Name</TH><TH>Organisation</TH><TH>To Win</TH><TH>Bird Average</TH>",
                           "</TR>", "<TR>",
                           "<TD align=\"center\">1</TD><TD>Adams</TD><TD>Kestrels</TD><TD align=\"center\"></TD>"
                           "<TD align=\"center\">1300.25</TD>",
                           "</TR>", "<TR>",
                           "<TD align=\"center\">2</TD><TD>Brown</TD><TD>Falcons</TD><TD align=\"center\">00:01:10</TD>"
                           "<TD align=\"center\">1234.5</TD>",
                           "</TR>"}));
}
