// The race result files byte for byte, written from a result sheet as the last
// report left it: fixed columns, quoted values, the page; the head with and
// without a programme row; escaping; safe file names; a failed write, and one on
// a full disk; and the figures of a result printed on a desktop with a decimal comma.
#include "open_organisation.h"

#include "file_bytes.h"
#include "race_report_fixture.h"
#include "replacement_sweep.h"
#include "results/result_files.h"
#include "scoped_locale.h"
#include "store/append_rows.h"
#include "store/engine.h"
#include "store/table.h"
#include "temp_folder.h"
#include "written_rows.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <regex>

namespace {

namespace fs = std::filesystem;
using testsupport::FieldValues;
using resultstest::crlf;
using resultstest::T0;

// The table tag around the release line of the page. It is compared byte for byte, so the repeated
// border attribute and the mixed quoting have to stay as they are.
const char* const T2 = "<TABLE border align=center cellSpacing=0 cellPadding=\"2\" width=\"100%\" border=0>";

}

// Seeds the result sheet, RaceTemp, and runs the file writer on it without building a report
// first. The sheet lives in the organisation's folder and the files go to a separate temporary
// one, so a listing of m_out shows exactly what a write left behind, including any stray copy.
class ResultFiles : public testsupport::OpenOrganisation {
protected:
    void SetUp() override
    {
        open(race::Level::Club);
        addRow("FixList", {{"OrgName", "Kestrels"}});
    }
    // Adds to what the sheet already holds and keeps the order given; a test that wants a fresh
    // sheet has to empty RaceTemp itself.
    void sheet(const std::vector<FieldValues>& rows)
    {
        for (const FieldValues& row : rows)
            addRow("RaceTemp", row);
    }
    results::RaceFilesOutcome write(const std::string& race, bool text, bool csv, bool html)
    {
        // The level is read at the time of the call, so a test that opens another organisation
        // gets that level's columns from the same helper.
        return results::writeRaceFiles({folder(), m_out.str(), race, m_level, text, csv, html}, {});
    }
    std::string file(const std::string& name) const { return testsupport::readBytes(m_out / name); }
    std::vector<std::string> outFiles() const
    {
        return m_out.fileNames();
    }
    static FieldValues firstBird()
    {
        // A row with its columns filled. Position must stay the first field, because the full-disk
        // test renumbers its copies by index. The release on this row is what the head of the
        // files prints, and NightTimeN is what comes out under "To Win".
        return {{"Position", 7},          {"MemberName", "Member One"},
                {"Year", "05"},           {"Letters", "ZA"},
                {"RingNo", "1234"},       {"BirdSex", "C"},
                {"BirdsShipped", 5},      {"Distance", "100.000"},
                {"ClockVar", " 0"},       {"BirdClockTime", "09:00:00"},
                {"NightTimeN", "00:00:00"}, {"Velocity", "1234.5678"},
                {"StateNom", "N1"},       {"ReleaseDateTime", "06/01/2026 07:00:00"},
                {"OrgName", "Kestrels"}};
    }
    testsupport::TempFolder m_out;
};

TEST_F(ResultFiles, ClubFilesByteForByte)
{
    addRace("Race", "Y", {}, false);
    store::Table programme(folder(), "RaceMap1");
    programme.open();
    // The edit below works on the record found here, so a missing programme row has to stop the
    // test.
    ASSERT_TRUE(programme.findKey({std::string("Race")}));
    programme.edit();
    programme.setInteger("Members", 12);
    programme.setInteger("Pigeons", 80);
    programme.post();
    programme.close();
    // One row for each kind of line: a full one, one with values too long for their columns, one
    // with little more than a name, and two text lines without a position. The missing position
    // and birds shipped print as 0, the other missing values as blanks.
    sheet({firstBird(),
           {{"Position", 12}, {"MemberName", "A Very Long Member Name"}, {"Year", "2026"}, {"Letters", "ABCDEFGHI"},
            {"RingNo", "1234567"}, {"BirdsShipped", 3}, {"Distance", "9.500"}, {"ClockVar", "-12"},
            {"Velocity", "987.0000"}},
           {{"Position", 123}, {"MemberName", "X"}},
           {{"MemberName", "LOFTS THAT DID NOT MAKE THE BOARD"}},
           {{"MemberName", "NORMAL POOLS ABCDEFGHIJ"}}});

    const auto outcome = write("Race", true, true, true);
    EXPECT_FALSE(outcome.problem);
    EXPECT_EQ(outcome.rows, 5);

    const std::string indent(20, ' ');
    // Names are cut or padded to 20 characters, letters and ring to 7 each, and the year is set
    // right in 4. So "ZA" and "1234" have eight spaces between them, while "ABCDEFGHI" loses two
    // letters and runs straight into "1234567". The lofts line keeps all its 33 characters, but
    // the pools line is cut at 20 like a name.
    EXPECT_EQ(file("Race.txt"),
              crlf({indent + "Kestrels", "", indent + "Race", "",
                    "Release Date Time: 06/01/2026 07:00:00              Members/Flyers: 12    Birds: 80", "",
                    "Pos    Fancier                   Bird Detail   Sex Ship Distance  Var Clock Time Velocity  Nom",
                    "  7   Member One             05 ZA        1234  C  5  100.000    0  09:00:00  1234.5678  N1",
                    " 12   A Very Long Member N 2026 ABCDEFG1234567     3  9.500  -12    987.0000  ",
                    "123   X                          0         ",
                    "  0   LOFTS THAT DID NOT MAKE THE BOARD       0         ",
                    "  0   NORMAL POOLS ABCDEFG       0         "}));
    // The padding of the text file stays inside the quotes, but the year does not stay the same:
    // "05" becomes "2005" here and in the page. A missing sex is one space, and each record has a
    // comma after its last value, which the heading line has not.
    EXPECT_EQ(file("Race.csv"),
              crlf({R"("","Kestrels")", "", R"("","Race")", "",
                    R"("Release: ","06/01/2026 07:00:00","Members: 12","","Birds: 80")", "",
                    R"("Pos","Fancier","Year","Letters","RingNo","Sex","Ship","Distance","Var","Clock Time","To Win","Velocity","Nom")",
                    R"("  7","Member One          ","2005","ZA     ","   1234","C","5","100.000","   0","09:00:00","00:00:00","1234.5678","N1",)",
                    R"(" 12","A Very Long Member N","2026","ABCDEFG","1234567"," ","3","9.500"," -12","","","987.0000","",)",
                    R"("123","X                   ","","",""," ","0","","","","","","",)",
                    R"("  0","LOFTS THAT DID NOT MAKE THE BOARD","","",""," ","0","","","","","","",)",
                    R"("  0","NORMAL POOLS ABCDEFG","","",""," ","0","","","","","","",)"}));
    // The page shares the cut and padded values with the CSV. Row tags open in lower case and
    // close in upper case, and the release has no space after its colon; the comparison is exact,
    // so such details count.
    EXPECT_EQ(file("Race.htm"),
              crlf({"<HTML>", "<BODY>", "<H2><B><CENTER>Kestrels</CENTER></B></H2>", "<H1><CENTER>Race</CENTER></H1>",
                    T2, "<TR>", "<TH>Release:06/01/2026 07:00:00</TH><TH>Members:12</TH><TH>Birds:80</TH>", "</TR>",
                    "</TABLE>", T0, "<TR>",
                    "<TH>Pos</TH><TH>Fancier</TH><TH>Bird Detail</TH><TH>Sex</TH><TH>Ship</TH><TH>Distance</TH>"
                    "<TH>Var</TH><TH>Clock Time</TH><TH>To Win</TH><TH>Velocity</TH><TH>Nom</TH>",
                    "</TR>", "<tr>",
                    R"(<TD align="center">  7</TD><TD>Member One          </TD><TD nowrap>2005ZA        1234</TD><TD align="center">C</TD><TD align="center">5</TD><TD align="center">100.000</TD><TD align="center">   0</TD><TD align="center">09:00:00</TD><TD>00:00:00</TD><TD align="center">1234.5678</TD><TD>N1</TD>)",
                    "</TR>", "<tr>",
                    R"(<TD align="center"> 12</TD><TD>A Very Long Member N</TD><TD nowrap>2026ABCDEFG1234567</TD><TD align="center"> </TD><TD align="center">3</TD><TD align="center">9.500</TD><TD align="center"> -12</TD><TD align="center"></TD><TD></TD><TD align="center">987.0000</TD><TD></TD>)",
                    "</TR>", "<tr>",
                    R"(<TD align="center">123</TD><TD>X                   </TD><TD nowrap></TD><TD align="center"> </TD><TD align="center">0</TD><TD align="center"></TD><TD align="center"></TD><TD align="center"></TD><TD></TD><TD align="center"></TD><TD></TD>)",
                    "</TR>", "<tr>",
                    R"(<TD align="center">  0</TD><TD>LOFTS THAT DID NOT MAKE THE BOARD</TD><TD nowrap></TD><TD align="center"> </TD><TD align="center">0</TD><TD align="center"></TD><TD align="center"></TD><TD align="center"></TD><TD></TD><TD align="center"></TD><TD></TD>)",
                    "</TR>", "<tr>",
                    R"(<TD align="center">  0</TD><TD>NORMAL POOLS ABCDEFG</TD><TD nowrap></TD><TD align="center"> </TD><TD align="center">0</TD><TD align="center"></TD><TD align="center"></TD><TD align="center"></TD><TD></TD><TD align="center"></TD><TD></TD>)",
                    "</TR>", "</TABLE>", "</BODY>", "</HTML>"}));
    // Also shows that no temporary file stays beside the three results.
    EXPECT_EQ(outFiles(), (std::vector<std::string>{"Race.csv", "Race.htm", "Race.txt"}));
}

TEST_F(ResultFiles, AboveAClubTheOrganisationHasAColumn)
{
    // SetUp has already opened a club; this second open raises the level that write passes on.
    open(race::Level::Division);
    addRow("FixList", {{"OrgName", "Highveld"}});
    sheet({firstBird()});
    EXPECT_FALSE(write("Race", true, true, true).problem);
    const auto line = [&](const std::string& name, int index) {
        const std::string bytes = file(name);
        std::size_t at = 0;
        for (int i = 0; i < index; ++i)
            at = bytes.find("\r\n", at) + 2;
        return bytes.substr(at, bytes.find("\r\n", at) - at);
    };
    EXPECT_EQ(line("Race.txt", 6),
              "Pos    Fancier             OrgName      Bird Detail     Sex Ship Distance  Var Clock Time Velocity Nom");
    // The column shows Kestrels, the name on the bird's own row, and not the Highveld stored as
    // the organisation just above.
    EXPECT_EQ(line("Race.txt", 7),
              "  7   Member One           Kestrels   05 ZA        1234  C  5  100.000    0  09:00:00  1234.5678  N1");
    EXPECT_EQ(line("Race.csv", 6),
              R"("Pos","Fancier","OrgName","Year","Letters","RingNo","Sex","Ship","Distance","Var","Clock Time","To Win","Velocity","Nom")");
    const std::string csvStart = R"("  7","Member One          ","Kestrels",)";
    // Compared up to the new column; the club test pins the values that follow it.
    EXPECT_EQ(line("Race.csv", 7).substr(0, csvStart.size()), csvStart);
    EXPECT_EQ(line("Race.htm", 11),
              "<TH>Pos</TH><TH>Fancier</TH><TH>OrgName</TH><TH>Bird Detail</TH><TH>Sex</TH><TH>Ship</TH>"
              "<TH>Distance</TH><TH>Var</TH><TH>Clock Time</TH><TH>To Win</TH><TH>Velocity</TH><TH>Nom</TH>");
    const std::string htmStart =
        R"(<TD align="center">  7</TD><TD>Member One          </TD><TD nowrap>Kestrels</TD><TD nowrap>2005)";
    EXPECT_EQ(line("Race.htm", 14).substr(0, htmStart.size()), htmStart);
}

TEST_F(ResultFiles, AnEmptySheetOfARaceWithoutProgrammeRowWritesTheHeadsOnly)
{
    // No race was added and the sheet is empty, yet both files are written. The release, members
    // and birds in the head are blank instead of 0.
    EXPECT_EQ(write("Race", true, true, false).rows, 0);
    const std::string indent(20, ' ');
    EXPECT_EQ(file("Race.txt"),
              crlf({indent + "Kestrels", "", indent + "Race", "",
                    "Release Date Time:               Members/Flyers:     Birds: ", "",
                    "Pos    Fancier                   Bird Detail   Sex Ship Distance  Var Clock Time Velocity  Nom"}));
    // Checked as a beginning, so the heading line after it is left to the other tests.
    const std::string csvHead =
        crlf({R"("","Kestrels")", "", R"("","Race")", "", R"("Release: ","","Members: ","","Birds: ")"});
    EXPECT_EQ(file("Race.csv").substr(0, csvHead.size()), csvHead);
    EXPECT_EQ(outFiles(), (std::vector<std::string>{"Race.csv", "Race.txt"}));
}

TEST_F(ResultFiles, ValuesAreEscapedQuotedAndWrittenInTheOldCodePage)
{
    FieldValues bird = firstBird();
    // Fields are found by name, so this does not depend on their order in firstBird.
    for (auto& [field, value] : bird)
        if (field == "MemberName")
            value = std::string("Smith & \"Sons\" <1>");
        else if (field == "StateNom")
            value = std::string("Caf\xC3\xA9 \xCE\xB1");   // e acute, Greek alpha
    // The accented e has a place in the single-byte code page, 0xE9. The alpha has none: it
    // becomes a question mark in the text and CSV files, and &#945; in the page, 945 being its
    // Unicode number.
    sheet({bird});
    addRow("FixList", {{"OrgName", "Ignored"}});   // only the first row names the organisation
    // The slash and the question mark cannot both stand in a file name, so each becomes an
    // underscore. The race name inside the page keeps them, as the last check shows.
    EXPECT_FALSE(write("A/B?C", true, true, true).problem);
    EXPECT_EQ(outFiles(), (std::vector<std::string>{"A_B_C.csv", "A_B_C.htm", "A_B_C.txt"}));
    const std::string txt = file("A_B_C.txt"), csv = file("A_B_C.csv"), htm = file("A_B_C.htm");
    EXPECT_NE(txt.find("  7   Smith & \"Sons\" <1>   "), std::string::npos);
    EXPECT_NE(txt.find("  Caf\xE9 ?\r\n"), std::string::npos);
    // Padding comes before escaping. The name has 18 characters and gets two spaces to reach 20;
    // doubling the quotes here, or writing &amp; in the page, does not use up any of that width.
    EXPECT_NE(csv.find(R"("  7","Smith & ""Sons"" <1>  ",)"), std::string::npos);
    EXPECT_NE(csv.find("\"Caf\xE9 ?\",\r\n"), std::string::npos);
    EXPECT_NE(htm.find("<TD>Smith &amp; &quot;Sons&quot; &lt;1&gt;  </TD>"), std::string::npos);
    EXPECT_NE(htm.find("<TD>Caf\xE9 &#945;</TD>"), std::string::npos);
    EXPECT_NE(htm.find("<H1><CENTER>A/B?C</CENTER></H1>"), std::string::npos);
}

TEST_F(ResultFiles, AFileThatCannotTakeItsPlaceLeavesTheEarlierFiles)
{
    sheet({firstBird()});
    testsupport::writeBytes(m_out / "Race.csv", "old");
    // A folder with a file in it stands where Race.txt should go, so that file can be written
    // aside but not put in place.
    fs::create_directory(m_out / "Race.txt");   // nothing can be renamed over it
    testsupport::writeBytes(m_out / "Race.txt" / "inside", "x");
    const auto outcome = write("Race", true, true, false);
    ASSERT_TRUE(outcome.problem);
    // The message has to carry the full path of the file that failed, so that the user knows which
    // one to look at.
    EXPECT_NE(outcome.problem->find((m_out / "Race.txt").string()), std::string::npos) << *outcome.problem;
    // The trouble was with the text file, yet the earlier CSV is untouched as well: the user is
    // not left with one new file beside an old one.
    EXPECT_EQ(file("Race.csv"), "old");
    EXPECT_EQ(outFiles(), (std::vector<std::string>{"Race.csv", "Race.txt"}));   // no copy left aside

    // An output folder that does not exist is reported as a problem instead of being created. The
    // fields left out of the request keep their defaults.
    const auto missing = results::writeRaceFiles({folder(), (m_out / "none").string(), "Race", m_level, true}, {});
    ASSERT_TRUE(missing.problem);
    EXPECT_NE(missing.problem->find("none"), std::string::npos);
}

TEST_F(ResultFiles, OnAFullDiskTheEarlierFileStaysWholeAndTheDiskIsNamedFull)
{
    // The test needs a disk small enough to fill; where none can be made it is skipped, not
    // failed.
    SKIP_WITHOUT_SMALL_DISKS();
    {
        // The block ends the transaction and the table's life before the first write, and the rows
        // go in as one unit.
        store::Table raceTemp(folder(), "RaceTemp");
        raceTemp.open();
        store::Transaction unit(raceTemp);
        // Each row prints as some ninety bytes, so 400 of them give a file of more than thirty
        // thousand bytes, and a disk can run out partway through it.
        std::vector<FieldValues> rows(400, firstBird());
        for (std::size_t n = 0; n < rows.size(); ++n)
            rows[n][0].second = static_cast<std::int64_t>(n + 1);   // the first field is the position
        store::appendRows(raceTemp, rows);
        unit.commit();
    }
    ASSERT_FALSE(write("Race", true, false, false).problem);
    // Written with room to spare, these bytes are the measure of a whole new file in the sweep
    // below.
    const std::string wanted = file("Race.txt");
    // Fork with no table open.
    store::engine().closeAll();

    // The sweep hands over the full path of the file, but the writer wants a folder and makes the
    // name itself from the race. An empty string stands for success.
    const auto written = [&](const std::string& at) {
        const std::string out = fs::path(at).parent_path().string();
        return results::writeRaceFiles({folder(), out, "Race", m_level, true}, {}).problem.value_or("");
    };
    const auto run = testsupport::sweepReplacement(
        4 << 20, {.name = "Race.txt", .earlier = "old", .wanted = wanted, .save = written});
    ASSERT_TRUE(run.ran) << run.output;
    // At least one E, then at least one N, and nothing else: both outcomes must occur, and an E
    // after the first N or any other letter fails the test.
    EXPECT_THAT(run.output, testing::MatchesRegex("E+N+"));
}

TEST_F(ResultFiles, ResultKeptBeforeASeparatePageIsWrittenAheadOfThePage)
{
    sheet({firstBird(), {{"Position", 12}, {"MemberName", "Member Two"}}});
    // Has to come before the sheet is emptied, since the kept rows are read from that same table.
    const results::KeptResult kept = results::keepResultSheet(folder());
    store::Table raceTemp(folder(), "RaceTemp");
    raceTemp.emptyTable();
    // The page's rows carry no release: the files' head takes the result's.
    sheet({{{"MemberName", "NOMINATION RESULT: AA"}}, {{"MemberName", "10.00 Member One"}}});

    results::RaceFilesRequest request{folder(), m_out.str(), "Race", m_level, true, true, false};
    // The request holds a pointer, so the kept result must live until the write is done.
    request.before = &kept;
    const auto outcome = results::writeRaceFiles(request, {});
    EXPECT_FALSE(outcome.problem);
    // Two kept rows and the two of the page; the count covers both parts.
    EXPECT_EQ(outcome.rows, 4);
    const std::string indent(20, ' ');
    // The kept rows come first with their positions, then the page's lines with 0. "NOMINATION
    // RESULT: AA" is 21 characters long and loses its last letter to the name column.
    EXPECT_EQ(file("Race.txt"),
              crlf({indent + "Kestrels", "", indent + "Race", "",
                    "Release Date Time: 06/01/2026 07:00:00              Members/Flyers:     Birds: ", "",
                    "Pos    Fancier                   Bird Detail   Sex Ship Distance  Var Clock Time Velocity  Nom",
                    "  7   Member One             05 ZA        1234  C  5  100.000    0  09:00:00  1234.5678  N1",
                    " 12   Member Two                 0         ",
                    "  0   NOMINATION RESULT: A       0         ",
                    "  0   10.00 Member One           0         "}));
    const std::string csv = file("Race.csv");
    const std::string csvRows = crlf({
        R"("  7","Member One          ","2005","ZA     ","   1234","C","5","100.000","   0","09:00:00","00:00:00","1234.5678","N1",)",
        R"(" 12","Member Two          ","","",""," ","0","","","","","","",)",
        R"("  0","NOMINATION RESULT: A","","",""," ","0","","","","","","",)",
        R"("  0","10.00 Member One    ","","",""," ","0","","","","","","",)"});
    // Without this a short file would make the subtraction below wrap round, as sizes are
    // unsigned.
    ASSERT_GE(csv.size(), csvRows.size());
    EXPECT_EQ(csv.substr(csv.size() - csvRows.size()), csvRows);

    // Nothing kept: the sheet alone, headed by its own first row.
    EXPECT_EQ(write("Race", true, false, false).rows, 2);
    // The first row of the sheet is now a page line without a release, so the head stays blank.
    EXPECT_NE(file("Race.txt").find("Release Date Time:               Members"), std::string::npos);
}

namespace {

// A CSV line's fields, quotes taken off; a comma inside quotes stays in its field.
std::vector<std::string> csvFields(const std::string& line)
{
    // Starts with one empty field, and each comma outside quotes opens another. A line ending in a
    // comma therefore gives one more, empty, field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Must be tested before the plain quote: inside a value two quotes mean one, and the
        // second is skipped. So "a ""b""" reads as a "b".
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += line[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::vector<std::string> crlfLines(const std::string& bytes)
{
    // Blank lines are kept, so the indexes match the file's lines. Whatever follows the last CRLF
    // is left out, and a file that ends with one gives no extra empty line.
    std::vector<std::string> lines;
    for (std::size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
        lines.push_back(bytes.substr(at, end - at));
    return lines;
}

// Takes its races and the building of the sheet from RaceReportTest and adds a folder for the
// files, so that the figures pass through both steps.
class CommaResultFiles : public RaceReportTest {
protected:
    testsupport::TempFolder m_out;
};

}

// The sheet built as the result prints and the files written from it on a desktop
// whose language writes "2,5": every figure keeps its point, so the CSV's
// columns hold what their headings say.
TEST_F(CommaResultFiles, FiguresKeepTheirPointOnACommaDesktop)
{
    const testsupport::CommaLocale locale;
    // A machine without such a locale cannot show the fault this test looks for, so it skips and
    // says why.
    if (!locale.taken())
        GTEST_SKIP() << locale.reason();
    open(race::Level::Club);
    addRow("FixList", {{"OrgName", "Kestrels"}});
    // Distances and velocities go in as numbers, not as ready text like in firstBird, so turning
    // them into text happens under the comma locale.
    race({bird("1", "A", 1270.3625, {{"Distance", 295.571}, {"BirdClockTime", "11:52:40"}}),
          bird("2", "B", 1229.0, {{"Distance", 287.687}, {"BirdClockTime", "11:54:05"}, {"ClockVar", -12}})});
    // Fills the sheet that the writer reads, so it has to succeed first.
    ASSERT_FALSE(build(5).problem);
    ASSERT_FALSE(results::writeRaceFiles({folder(), m_out.str(), "Race", m_level, true, true, true}, {}).problem);

    // Digit, comma, digit cannot come from the CSV's own separators, because those stand between
    // quotes.
    const std::regex commaFigure("[0-9],[0-9]");
    for (const char* name : {"Race.txt", "Race.csv", "Race.htm"}) {
        SCOPED_TRACE(name);
        const std::string bytes = testsupport::readBytes(m_out / name);
        for (const char* figure : {"295.571", "287.687", "1270.3625", "1229.0000"})
            EXPECT_NE(bytes.find(figure), std::string::npos) << figure << " in\n" << bytes;
        EXPECT_FALSE(std::regex_search(bytes, commaFigure)) << bytes;
    }

    const std::vector<std::string> lines = crlfLines(testsupport::readBytes(m_out / "Race.csv"));
    ASSERT_EQ(lines.size(), 10u);   // the head, the headings, two birds, the lofts off the board
    const std::vector<std::string> headings = csvFields(lines[6]);
    // Each record ends with a separator after its last value.
    for (std::size_t line = 7; line < lines.size(); ++line)
        EXPECT_EQ(csvFields(lines[line]).size(), headings.size() + 1) << lines[line];
    const auto cell = [&](std::size_t line, const std::string& heading) {
        const auto at = std::find(headings.begin(), headings.end(), heading);
        EXPECT_NE(at, headings.end()) << heading;
        const std::vector<std::string> fields = csvFields(lines.at(line));
        const auto column = static_cast<std::size_t>(at - headings.begin());
        return column < fields.size() ? fields[column] : std::string("<none>");
    };
    EXPECT_EQ(cell(7, "Distance"), "295.571");
    EXPECT_EQ(cell(7, "Velocity"), "1270.3625");
    EXPECT_EQ(cell(7, "Clock Time"), "11:52:40");
    EXPECT_EQ(cell(8, "Distance"), "287.687");
    EXPECT_EQ(cell(8, "Var"), " -12");
    EXPECT_EQ(cell(8, "Velocity"), "1229.0000");
}
