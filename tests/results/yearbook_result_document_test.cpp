// The year book's result document read back from its .docx file: the package,
// the title, per race the heading, counts and a table in velocity order, and the
// imported rows consumed only by a document that was written.
#include "catalogue/organisation_alias.h"
#include "docx_reading.h"
#include "open_organisation.h"
#include "results/yearbook_result_document.h"
#include "temp_folder.h"

#include <gmock/gmock.h>

#include <filesystem>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using testsupport::ReadDocx;
using Rows = std::vector<std::vector<std::string>>;

// One imported bird as a test states it. The members are filled in order, so most rows stop after
// the velocity and take the default flyer and date; a row that needs its own date must give the
// flyer too.
struct Result {
    std::string club, race, band;
    int position;
    double velocity;
    std::string flyer = "J Smith";
    // Month first: the other date used below, 04/18/2026, has no other reading.
    std::string date = "04/11/2026";
};

class YearbookResultDocument : public testsupport::OpenOrganisation {
protected:
    void add(const std::vector<Result>& rows)
    {
        for (const auto& r : rows)
            addRow("OldBirdResult", {{"Clubname", r.club},
                                     {"RaceName", r.race},
                                     {"BandNo", r.band},
                                     {"Divname", "North"},
                                     {"Distance", 312.5},
                                     {"RaceDate", r.date},
                                     {"LoftNo", 14},
                                     {"BirdNo", 120},
                                     {"Position", r.position},
                                     {"Flyer", r.flyer},
                                     {"Velocity", r.velocity}});
    }

    // Writes the document at the level and reads it back.
    ReadDocx written(race::Level level)
    {
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot
        // stand in a function that returns one. After a failed write the reading still runs, so
        // callers check doc.opened or the number of tables before they index.
        const auto outcome = results::writeYearbookResultDocument({catalogue::organisationAlias, level}, path());
        EXPECT_TRUE(outcome.written) << outcome.message;
        return testsupport::readDocx(path());
    }
    std::string path() const { return (m_out / "Results.docx").string(); }

    testsupport::TempFolder m_out;
};

// Paragraph texts in document order. Table cells are not among them; they are compared through
// doc.tables.
std::vector<std::string> texts(const ReadDocx& doc)
{
    std::vector<std::string> out;
    for (const auto& p : doc.paragraphs)
        out.push_back(p.text);
    return out;
}

const std::vector<std::string> titles = {"Position", "Flyer", "BandNo", "Velocity"};

TEST_F(YearbookResultDocument, EachRaceHasItsHeadingCountsAndTableAndTheRowsAreConsumed)
{
    open(race::Level::Club);
    // The rows go in as positions 2, 1, 3, so the table is right only if it was sorted. Race1
    // comes before Inland by date but after it by name, which tells date order from name order.
    // The flyer with & and < > must be escaped in the XML and come back as typed.
    add({{"Eagles", "Race1", "26ZA502", 2, 1300.456},
         {"Eagles", "Race1", "99ABC501", 1, 1400.25},
         {"Eagles", "Race1", "26ZA503", 3, 1200, "A & B <Co>"},
         {"Eagles", "Inland", "26ZA601", 1, 1250.5, "J Smith", "04/18/2026"}});

    const ReadDocx doc = written(race::Level::Club);
    ASSERT_TRUE(doc.opened);
    EXPECT_THAT(doc.parts, ElementsAre("[Content_Types].xml", "_rels/.rels", "docProps/core.xml",
                                       "word/_rels/document.xml.rels", "word/document.xml", "word/styles.xml"));
    EXPECT_THAT(doc.malformedParts, IsEmpty());
    EXPECT_THAT(doc.untypedParts, IsEmpty());
    EXPECT_THAT(doc.unrelatedParts, IsEmpty());
    EXPECT_EQ(doc.defaultFont, "Times New Roman");
    EXPECT_EQ(doc.defaultPointSize, 10);
    EXPECT_FALSE(doc.landscape);

    // Races in date order; the title is the level's name of the first row.
    EXPECT_THAT(texts(doc), ElementsAre("Eagles", "RACE1    312.5 Km   04/11/2026", "Lofts: 14    Birds: 120",
                                        "INLAND    312.5 Km   04/18/2026", "Lofts: 14    Birds: 120"));
    const auto& title = doc.paragraphs[0];
    EXPECT_EQ(title.pointSize, 14);
    EXPECT_TRUE(title.bold);
    const auto& heading = doc.paragraphs[1];
    // Fatal, since both runs are indexed next. The race name is a bold run of its own and the
    // distance and date follow in a plain one.
    ASSERT_EQ(heading.runs.size(), 2u);
    EXPECT_EQ(heading.runs[0].text, "RACE1");
    EXPECT_TRUE(heading.runs[0].bold);
    EXPECT_FALSE(heading.runs[1].bold);
    EXPECT_EQ(heading.runs[1].pointSize, 12);
    EXPECT_EQ(doc.paragraphs[2].pointSize, 12);
    EXPECT_FALSE(doc.paragraphs[2].bold);
    // Paragraphs and tables are read into separate lists, so this is what shows the order between
    // them: the first race's table stands before the second race's heading.
    EXPECT_EQ(doc.paragraphs[3].tablesBefore, 1);

    ASSERT_EQ(doc.tables.size(), 2u);
    // Velocities are rounded to two decimals and padded: 1300.456 gives 1300.46 and 1200 gives
    // 1200.00.
    EXPECT_THAT(doc.tables[0].rows,
                ElementsAre(titles, ElementsAre("1", "J Smith", "99ABC501", "1400.25"),
                            ElementsAre("2", "J Smith", "26ZA502", "1300.46"),
                            ElementsAre("3", "A & B <Co>", "26ZA503", "1200.00")));
    EXPECT_THAT(doc.tables[0].widths, ElementsAre(30, 150, 120, 90));
    EXPECT_THAT(doc.tables[1].rows, ElementsAre(titles, ElementsAre("1", "J Smith", "26ZA601", "1250.50")));
    EXPECT_TRUE(doc.firstRowShaded);

    EXPECT_EQ(rowCount("OldBirdResult"), 0);
    // The grid is left with the last race's birds.
    EXPECT_THAT(column("Wordgrid", "BandNo"), ElementsAre("26ZA601"));
}

TEST_F(YearbookResultDocument, ARaceOfSeveralClubsIsOneTableInVelocityOrder)
{
    struct Case {
        const char* what;
        race::Level level;
        std::vector<Result> rows;
        std::string title;
        Rows table;   // without the titles
    };
    // In the first case the Hawks bird at 1350 must come ahead of both Eagles birds, 1300 and
    // 1200, in one table, so clubs neither split nor group the race. In the second both positions
    // are 0 and cannot decide the order, so 1400 precedes 1300 by velocity alone.
    const Case cases[] = {
        {"two clubs at division level",
         race::Level::Division,
         {{"Eagles", "Race1", "26ZA1", 2, 1300}, {"Hawks", "Race1", "26HK1", 1, 1350}, {"Eagles", "Race1", "26ZA2", 3, 1200}},
         "North",
         {{"1", "J Smith", "26HK1", "1350.00"}, {"2", "J Smith", "26ZA1", "1300.00"}, {"3", "J Smith", "26ZA2", "1200.00"}}},
        {"two birds without a position",
         race::Level::Club,
         {{"Eagles", "Race1", "26ZA1", 0, 1300}, {"Eagles", "Race1", "26ZA2", 0, 1400}},
         "Eagles",
         {{"0", "J Smith", "26ZA2", "1400.00"}, {"0", "J Smith", "26ZA1", "1300.00"}}},
    };
    // Both cases write to the same path, so the second document takes the place of the first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        open(c.level);
        add(c.rows);
        const ReadDocx doc = written(c.level);
        ASSERT_EQ(doc.tables.size(), 1u);
        Rows want = {titles};
        want.insert(want.end(), c.table.begin(), c.table.end());
        EXPECT_EQ(doc.tables[0].rows, want);
        EXPECT_EQ(texts(doc).front(), c.title);
    }
}

TEST_F(YearbookResultDocument, NoResultsGiveAnEmptyTitleAlone)
{
    // No row is added, so there is no club to take a title from. The write must still succeed and
    // leave a file that opens, with no paragraph or table read back.
    open(race::Level::Club);
    const ReadDocx doc = written(race::Level::Club);
    ASSERT_TRUE(doc.opened);
    EXPECT_THAT(doc.paragraphs, IsEmpty());
    EXPECT_THAT(doc.tables, IsEmpty());
}

TEST_F(YearbookResultDocument, AFailedWriteKeepsTheImportedRowsAndNamesTheFile)
{
    open(race::Level::Club);
    add({{"Eagles", "Race1", "26ZA1", 1, 1300}});
    // The folder "missing" is never made, so the file cannot be created there.
    const std::string nowhere = (m_out / "missing" / "Results.docx").string();
    const auto outcome = results::writeYearbookResultDocument({catalogue::organisationAlias, race::Level::Club}, nowhere);
    EXPECT_FALSE(outcome.written);
    EXPECT_EQ(outcome.message, "Cannot create file " + nowhere + ": the folder " + (m_out / "missing").string()
                                   + " does not exist.");
    // The row is still there, so the same results can be written again to another place.
    EXPECT_EQ(rowCount("OldBirdResult"), 1);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
}

}
