// The level reports on the user's path: a race picked, places and a note typed
// in the print options, "Print Normal Race Result" (or a scheme picked), and the
// report previewed with its captions, its columns and its save formats.
#include "results_fixture.h"

#include "file_bytes.h"
#include "previewed.h"
#include "read_only_marks.h"
#include "report/rendered.h"
#include "report/save_report.h"
#include "results/TRaceNomSelectWindow.h"
#include "results/print_dispatch.h"
#include "store/table.h"
#include "store/text_format.h"
#include "ui/data_grid.h"
#include "window_test.h"

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRadioButton>

#include <algorithm>

using testsupport::click;
using testsupport::type;

// Drives the print options as a user would and reads the previewed report. raceWithClock stores a
// race with two timed birds and one failed loft, the tests pick it and fill in the options, and
// shown gives the last preview. Previews and messages pile up between prints, so tests that print
// in a loop clear them at the start of each round.
class ResultReports : public ResultsTest {
protected:
    void SetUp() override { testsupport::previewed().clear(); }

    // Member 1 wins with 1500 and member 2 follows with 1400. Both birds get the clock times, the
    // night time and the release that the report's captions print; the fixture's own race rows do
    // not set them here.
    void raceWithClock(race::Level level)
    {
        openAt(level, true);
        addSettledRace("Race", {{"1", "A", 1500, "Kestrels"}, {"2", "B", 1400, "Kestrels"}}, 2, 2);
        for (const std::string ring : {"A", "B"}) {
            store::Table race(folder(), "Race");
            race.open();
            const std::string memNo = ring == "A" ? "1" : "2";
            // The key is member, letters, year and ring together. A failure here leaves this
            // helper but not the test that called it.
            ASSERT_TRUE(race.findKey({memNo, std::string("ZA"), std::string("2026"), ring}));
            race.edit();
            race.setString("FedName", "Highveld Federation");
            race.setString("NightTimeN", "08:30:00");
            race.setDateTime("StartClockDateTime", *store::parseDateTime("06/01/2026 05:00:00"));
            race.setDateTime("EndClockDateTime", *store::parseDateTime("06/02/2026 18:00:00"));
            race.setDateTime("ReleaseTime", *store::parseTime("07:15:00"));
            race.post();
        }
        // The loft that failed to ring out. Its velocity is far above the two real ones, yet the
        // reports put it under its own heading at the end and give it no position.
        addRow("Race", {{"MemNo", "3"}, {"Letters", "NoRing"}, {"Year", "No"}, {"RingNo", "NoRing"},
                        {"MemberName", "Member 3"}, {"Velocity", 1000000.0}});
        store::Table fixed(folder(), "FixList");
        fixed.open();
        // Changes the first row instead of adding one. The organisation is now "Kestrels Club"
        // while the birds still say "Kestrels", so a caption shows which of the two it took.
        fixed.first();
        fixed.edit();
        fixed.setString("OrgName", "Kestrels Club");
        fixed.setString("RaceSec", "J. Smith");
        fixed.setString("SecTel", "555 0101");
        fixed.post();
    }

    void printNormal(const QString& places, const QString& note)
    {
        // The pick brings up the options, so it has to come before the typing; BitBtn1 then prints
        // with what the fields hold.
        pick("Race");
        type(options(), "PlaceEdit", places);
        type(options(), "Edit1", note);
        click(options(), "BitBtn1");
    }
    // Refers into the store of previews, so it is to be taken after the print and not kept across
    // a clear.
    const report::RenderedReport& shown() { return testsupport::previewed().last(); }
};

TEST_F(ResultReports, ClubReportPrintsTheBoardTheFailedLoftsAndTheCaptions)
{
    struct Case { const char* what; bool clockDetail; };
    const Case cases[] = {
        {"clock detail", true},
        {"no clock detail: the labels are white on the white page, so nothing prints", false},
    };
    // Stored once, so the second case prints a race that has already been printed.
    raceWithClock(race::Level::Club);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::previewed().clear();
        pick("Race");
        // The second case leaves the button alone. As its labels do not print, it also shows that
        // the choice made in the first case is not carried over to the next pick.
        if (c.clockDetail)
            click(options(), "RadioButton1");
        type(options(), "PlaceEdit", "5");
        type(options(), "Edit1", "Next race from Beaufort West");
        click(options(), "BitBtn1");

        const report::RenderedReport& r = shown();
        EXPECT_EQ(r.title, "Race");
        EXPECT_EQ(r.texts("QRLabel7"), QStringList{"Kestrels Club"});
        EXPECT_EQ(r.texts("QRLabel6"), QStringList{"J. Smith"});
        EXPECT_EQ(r.texts("QRLabel13"), QStringList{"Next race from Beaufort West"});
        EXPECT_EQ(r.texts("QRLabel16"), QStringList{"07:15:00"});
        EXPECT_EQ(r.texts("QRLabel26"), QStringList{"08:30:00"});
        for (const char* label : {"QRLabel22", "QRLabel23", "QRLabel24", "QRLabel25"}) {
            if (c.clockDetail) {
                // Stops before the next line would follow a null pointer.
                ASSERT_NE(r.find(label), nullptr) << label;
                EXPECT_EQ(r.find(label)->colour, QColor(Qt::black)) << label;
            } else {
                EXPECT_EQ(r.find(label), nullptr) << label;
            }
        }
        if (c.clockDetail) {
            EXPECT_EQ(r.texts("QRLabel24"), QStringList{"06/01/2026 05:00:00"});
        }
        // Two birds have positions; the two section headings and the failed loft are rows of the
        // same list with an empty one.
        EXPECT_EQ(r.texts("PosText"), (QStringList{"1", "2", "", "", ""}));
        EXPECT_EQ(r.texts("NameText"), (QStringList{"Member 1", "Member 2", "LOFTS THAT DID NOT MAKE THE BOARD",
                                                    "LOFTS THAT FAILED TO RING OUT", "Member 3"}));
        EXPECT_EQ(r.texts("QRDBText3").front(), "0:00");
        EXPECT_EQ(r.saveFormats, report::SaveFormat::Pdf | report::SaveFormat::Text | report::SaveFormat::Html
                                     | report::SaveFormat::Csv);
        // The print leaves no report window open behind the preview.
        EXPECT_FALSE(ui::windows()->byClass("TClubResultWindow")->isVisible());
    }
}

TEST_F(ResultReports, ARaceDateTypedWithATwoFigureYearPrintsInItsCentury)
{
    // No print: refused. Asked: the date moves the release the case before left,
    // and the move is agreed to.
    struct Case { const char* typed; const char* printed; bool asked; };
    // The order matters, since each accepted date is stored and the next case moves it. Two
    // figures are placed in a century, 26 in 2026 and 98 in 1998, but a year written as 0026 is
    // taken at its word and refused.
    const Case cases[] = {
        {"12/15/26", "12/15/2026", false},
        {"12/15/98", "12/15/1998", true},
        {"12/15/2026", "12/15/2026", true},
        {"2/3/26", "02/03/2026", true},
        {"12/15/0026", nullptr, false},
    };
    raceWithClock(race::Level::Club);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        testsupport::previewed().clear();
        m_messages.clear();
        // An answer is queued just for the cases that are asked, and the box is answered while the
        // click below is still running, so it must be ready beforehand.
        if (c.asked)
            m_messages.answer({true});
        pick("Race");
        type(options(), "PlaceEdit", "5");
        type(options(), "DatEdit", c.typed);
        click(options(), "BitBtn1");
        const auto texts = m_messages.texts();
        const bool refused = std::find(texts.begin(), texts.end(), results::badDateMessage) != texts.end();
        if (!c.printed) {
            EXPECT_TRUE(refused);
            EXPECT_TRUE(testsupport::previewed().reports().empty());
            // After a refusal the options stay open, so the user can correct the date.
            EXPECT_TRUE(options().isVisible());
            continue;
        }
        EXPECT_FALSE(refused);
        ASSERT_EQ(testsupport::previewed().reports().size(), 1u);
        EXPECT_EQ(shown().texts("RaceDateCaption"), QStringList{"Race Date:"});
        EXPECT_EQ(shown().texts("QRLabel5"), QStringList{c.printed});
    }
    // The date of the fourth case: the refused one after it has not changed the programme.
    EXPECT_EQ(column("RaceMap1", "RaceDate"), std::vector<std::string>{"02/03/2026"});
}

// A race file its owner marked read-only, with the race date in the programme and
// on its rows, is printed as it is stored: the print options show with nothing
// said and the result previews with the places the file holds; the file stays
// byte for byte as it was.
TEST_F(ResultReports, AMarkedRaceFileShowsItsPrintOptionsAndPrintsAsStored)
{
    raceWithClock(race::Level::Club);
    const double raceDay = *store::parseTypedDate("06/02/2026", 2026);
    store::Table programme(folder(), "RaceMap1");
    programme.open();
    ASSERT_TRUE(programme.findKey({std::string("Race")}));
    programme.edit();
    // The programme and the race's rows get the same day, so the print finds no release to move
    // and has no need to write.
    programme.setDateTime("RaceDate", raceDay);
    programme.post();
    programme.close();
    {
        store::Table race(folder(), "Race");
        race.open();
        for (race.first(); !race.eof(); race.next()) {
            race.edit();
            race.setDateTime("ReleaseDate", raceDay);
            // Date and time are numbers on one scale, so their sum is that day at the release
            // time.
            race.setDateTime("ReleaseDateTime", raceDay + race.asDateTime("ReleaseTime"));
            race.post();
        }
    }
    // Numbered once while writable, as its last print left it.
    printNormal("5", "");
    const std::string file = store::Table(folder(), "Race").filePath();
    // An empty answer means the mark was set; without it the rest would prove nothing.
    ASSERT_EQ(testsupport::markReadOnly(file, true), "");
    // Read after the first print, which may still write positions into the file.
    const std::string before = testsupport::readBytes(file);

    // Whatever else is said (the counts checked against the programme), no write is refused.
    const auto refusalTold = [&] {
        // Looks for the file's path or the word "read" in each message, so other messages may
        // appear without failing the test.
        const auto texts = m_messages.texts();
        return std::any_of(texts.begin(), texts.end(), [&](const std::string& text) {
            return text.find(file) != std::string::npos || text.find("read") != std::string::npos;
        });
    };
    // The first print left its own messages and preview, which would otherwise be counted below.
    m_messages.clear();
    testsupport::previewed().clear();
    pick("Race");
    // Checked here and again after the print, so a failure tells which of the two steps tried to
    // write.
    EXPECT_FALSE(refusalTold()) << testing::PrintToString(m_messages.texts());
    ASSERT_TRUE(options().isVisible());
    // The date is already filled in from what was stored, which is why the test does not type one.
    EXPECT_EQ(options().DatEdit->text(), "06/02/2026");
    type(options(), "PlaceEdit", "5");
    click(options(), "BitBtn1");
    EXPECT_FALSE(refusalTold()) << testing::PrintToString(m_messages.texts());
    ASSERT_EQ(testsupport::previewed().reports().size(), 1u);
    EXPECT_EQ(shown().texts("PosText"), (QStringList{"1", "2", "", "", ""}));
    EXPECT_EQ(shown().texts("NameText"), (QStringList{"Member 1", "Member 2", "LOFTS THAT DID NOT MAKE THE BOARD",
                                                      "LOFTS THAT FAILED TO RING OUT", "Member 3"}));
    EXPECT_EQ(shown().texts("QRLabel5"), QStringList{"06/02/2026"});
    // Compared inside EXPECT_TRUE so that a failure prints this sentence and not the bytes of two
    // files.
    EXPECT_TRUE(testsupport::readBytes(file) == before) << "the marked race file was written";
}

// The values of one comma-separated record; every value is quoted.
QStringList csvFields(const QString& record)
{
    QStringList fields;
    // Takes what stands between quotes, where a quote counts as part of the value if it is
    // doubled, up to a comma or the end. A value without quotes is not matched, so the record
    // comes out short and the count check in the test fails.
    static const QRegularExpression quoted(QStringLiteral(R"("((?:[^"]|"")*)\"(,|$))"));
    for (auto it = quoted.globalMatch(record); it.hasNext();)
        fields << it.next().captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return fields;
}

TEST_F(ResultReports, ClubReportSavedAsCsvHasAHeadingOverEveryValue)
{
    raceWithClock(race::Level::Club);
    printNormal("5", "");
    const QString path = QString::fromStdString(folder() + "/result.csv");
    report::saveReport(shown(), report::SaveFormat::Csv, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The break after the last record would otherwise give an empty seventh part.
    const QStringList records = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);

    ASSERT_EQ(records.size(), 6);   // headings, two birds, two section headings, the failed loft
    const QStringList headings = csvFields(records[0]);
    // Section headings and the failed loft fill the same number of columns as a bird, so a
    // spreadsheet keeps them in line.
    for (const QString& record : records)
        EXPECT_EQ(csvFields(record).size(), headings.size()) << record.toStdString();
    // Values are found by their heading, not by a fixed place; indexOf gives -1 for a heading that
    // is missing, which the next line stops on.
    const qsizetype ring = headings.indexOf(QStringLiteral("Ring/Band No"));
    ASSERT_GE(ring, 0);
    EXPECT_EQ(csvFields(records[1])[ring], QStringLiteral("2026 ZA A"));
    EXPECT_EQ(csvFields(records[1])[headings.indexOf(QStringLiteral("Member/Flyer Name"))], QStringLiteral("Member 1"));
    EXPECT_EQ(csvFields(records[1])[headings.indexOf(QStringLiteral("Velocity"))], QStringLiteral("1500.0000"));
    // The group letter after the name has no caption over it.
    EXPECT_EQ(headings.count(QString()), 1);
}

TEST_F(ResultReports, HigherReportsAskTheirQuestionsAndNameTheClubColumnByLevel)
{
    struct Case { race::Level level; const char* caption; const char* club; };
    // The division column shows the club on the bird's row. The combine column shows the
    // federation, with "Highveld Federation" cut to its first ten characters, "Highveld F".
    const Case cases[] = {
        {race::Level::Division, "Club Name", "Kestrels"},
        {race::Level::Combine, "Org Name", "Highveld F"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(race::levelCode(c.level));
        testsupport::previewed().clear();
        m_messages.clear();
        // Inside the loop because each level opens its own organisation; the scheme row has to be
        // added again for the same reason.
        raceWithClock(c.level);
        // Limits of 3 and 1 are there to be asked about. Each member has one bird in the race, so
        // agreeing to both drops nobody and positions 1 and 2 remain.
        addRow("SchemeRegister", {{"SchemeName", "MemberLimit"}, {"MemberLimit", 3}, {"NightLimit", 1}});
        // Queued before the print, one yes for each of the two questions that come up during it.
        m_messages.answer({true, true});
        printNormal("5", "");

        std::vector<std::string> questions;
        // Other kinds of message are passed over, so the comparison covers the questions and their
        // order.
        for (const auto& shownBox : m_messages.shown())
            if (shownBox.kind == testsupport::ScriptedMessages::Kind::Question)
                questions.push_back(shownBox.text);
        EXPECT_EQ(questions, (std::vector<std::string>{"Apply Member Limit on Results to Print?",
                                                       "Apply OVERNIGHT member bird Limits?"}));
        const report::RenderedReport& r = shown();
        EXPECT_EQ(r.texts("ClubLabel"), QStringList{c.caption});
        // The third row has no position. At these levels the list ends there, without the failed
        // lofts that the club report adds.
        EXPECT_EQ(r.texts("PosText"), (QStringList{"1", "2", ""}));
        EXPECT_EQ(r.texts("ClubT").front(), c.club);
        EXPECT_EQ(r.texts("QRLabel15"), QStringList{"07:15:00"});
        // The club report also offers CSV; these do not.
        EXPECT_EQ(r.saveFormats, report::SaveFormat::Pdf | report::SaveFormat::Text | report::SaveFormat::Html);
    }
}

TEST_F(ResultReports, SchemePickedPrintsTheSchemesBoard)
{
    raceWithClock(race::Level::Club);
    addRow("SchemeRegister", {{"SchemeName", "Only two"}, {"Member", "SelectS"}, {"PointBasis", "FirstN"}});
    // Member 2 alone belongs to the scheme, so the winner of the race must drop out of its board.
    addRow("SchemeMembers", {{"SchemeName", "Only two"}, {"MemNo", "2"}});
    pick("Race");
    type(options(), "PlaceEdit", "5");
    // Opens the list of schemes. Picking a row there starts the print, so BitBtn1 is not clicked
    // in this test.
    click(options(), "BitBtn9");
    testsupport::clickGridRow(options(), "DBGrid4", "Only two");

    const report::RenderedReport& r = shown();
    // Member 2 alone, first; no lofts section for a scheme of members.
    EXPECT_EQ(r.texts("NameText"), (QStringList{"Member 2", "LOFTS THAT FAILED TO RING OUT", "Member 3"}));
    // Member 2 was second in the race and is numbered 1 here: positions are counted among the
    // scheme's members.
    EXPECT_EQ(r.texts("PosText"), (QStringList{"1", "", ""}));
}
