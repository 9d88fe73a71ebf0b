/*
 * Documents built in memory are written as .docx packages into a temporary folder and read back
 * through a separate reader, so the checks fall on what ends up in the file. Text, tables, page
 * orientation, fonts and the package's parts are compared with what was put in. The last test
 * instead expects the write to be refused. Each test has its own folder and shares no state with
 * the others.
 */
#include "docx_reading.h"
#include "temp_folder.h"

#include "platform/docx_writer.h"
#include "platform/folders.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

TEST(DocxWriter, WritesWhatAWordProcessorReadsBack)
{
    testsupport::TempFolder folder;
    const std::string path = folder.str() + "/Champions.docx";
    platform::DocxDocument doc;
    doc.landscape = true;
    // The ampersand and angle brackets are XML markup characters: written unescaped, they would
    // break the document part or come back as something other than this text.
    doc.blocks.push_back(platform::DocxParagraph{"Group2: Rock & Roll <Champions>", 14, true});
    doc.blocks.push_back(platform::DocxTable{{{"Flyer", "Points1"}, {"Smith \"Jr\"", "50.75"}, {"Jones"}}, true});
    ASSERT_EQ(platform::writeDocx(path, doc), std::error_code());

    const testsupport::ReadDocx read = testsupport::readDocx(path);
    ASSERT_TRUE(read.opened);
    EXPECT_TRUE(read.landscape);
    // An ASSERT, since a failed EXPECT would go on to index an empty vector below.
    ASSERT_EQ(read.paragraphs.size(), 1u);
    EXPECT_EQ(read.paragraphs[0].text, "Group2: Rock & Roll <Champions>");
    EXPECT_EQ(read.paragraphs[0].pointSize, 14);
    EXPECT_TRUE(read.paragraphs[0].bold);
    // A short row is padded to the table's width.
    EXPECT_THAT(read.tableRows, ElementsAre(ElementsAre("Flyer", "Points1"), ElementsAre("Smith \"Jr\"", "50.75"),
                                            ElementsAre("Jones", "")));
    EXPECT_TRUE(read.firstRowShaded);
    EXPECT_TRUE(read.firstRowRepeats);
}

TEST(DocxWriter, PortraitPlainTableAndReplacedFile)
{
    testsupport::TempFolder folder;
    const std::string path = folder.str() + "/Plain.docx";
    platform::DocxDocument first;
    first.blocks.push_back(platform::DocxParagraph{"old", 0, false});
    ASSERT_EQ(platform::writeDocx(path, first), std::error_code());

    platform::DocxDocument doc;
    // The same path is written again, now without a paragraph, so "old" turning up in the reading
    // would mean the earlier content survived.
    doc.blocks.push_back(platform::DocxTable{{{"a", "b"}}, false});
    ASSERT_EQ(platform::writeDocx(path, doc), std::error_code());
    const testsupport::ReadDocx read = testsupport::readDocx(path);
    ASSERT_TRUE(read.opened);
    EXPECT_FALSE(read.landscape);
    EXPECT_TRUE(read.paragraphs.empty());
    EXPECT_THAT(read.tableRows, ElementsAre(ElementsAre("a", "b")));
    EXPECT_FALSE(read.firstRowShaded);
}

TEST(DocxWriter, PackageNamesEveryPartAndKeepsFontRunsTabsAndWidths)
{
    testsupport::TempFolder folder;
    const std::string path = folder.str() + "/Lists.docx";
    platform::DocxDocument doc;
    doc.fontName = "Times New Roman";
    doc.pointSize = 10;
    // The \x01 has to end its literal, as a hex escape takes in every hex digit after it: "\x01a"
    // would be one character, 0x1a.
    doc.blocks.push_back(platform::DocxParagraph{"RACE1", 12, true, {{"\t312 Km\x01", false}}});
    doc.blocks.push_back(platform::DocxTable{{{"Position", "Flyer"}, {"1", "\tSmith"}}, true, {30, 150}});
    ASSERT_EQ(platform::writeDocx(path, doc), std::error_code());

    const testsupport::ReadDocx read = testsupport::readDocx(path);
    ASSERT_TRUE(read.opened);
    // Matches the exact list in this order, so a part added to or dropped from the package fails
    // here until the list is changed too.
    EXPECT_THAT(read.parts, ElementsAre("[Content_Types].xml", "_rels/.rels", "docProps/core.xml",
                                        "word/_rels/document.xml.rels", "word/document.xml", "word/styles.xml"));
    EXPECT_TRUE(read.malformedParts.empty());
    EXPECT_TRUE(read.untypedParts.empty());
    EXPECT_TRUE(read.unrelatedParts.empty());
    EXPECT_EQ(read.defaultFont, "Times New Roman");
    EXPECT_EQ(read.defaultPointSize, 10);
    ASSERT_EQ(read.paragraphs.size(), 1u);
    // A tab stays a tab; a control character XML cannot hold is dropped.
    EXPECT_EQ(read.paragraphs[0].text, "RACE1\t312 Km");
    ASSERT_EQ(read.paragraphs[0].runs.size(), 2u);
    EXPECT_TRUE(read.paragraphs[0].runs[0].bold);
    EXPECT_FALSE(read.paragraphs[0].runs[1].bold);
    // The run gives only its text and boldness, so its size comes from the paragraph's 12, not the
    // document's 10.
    EXPECT_EQ(read.paragraphs[0].runs[1].pointSize, 12);
    ASSERT_EQ(read.tables.size(), 1u);
    EXPECT_THAT(read.tables[0].widths, ElementsAre(30, 150));
    EXPECT_THAT(read.tableRows, ElementsAre(ElementsAre("Position", "Flyer"), ElementsAre("1", "\tSmith")));
    // Written under a temporary name that does not stay behind.
    EXPECT_THAT(platform::folderEntries(folder.str()), ElementsAre("Lists.docx"));
}

TEST(DocxWriter, UnwritablePlaceIsSaidAndLeavesNothing)
{
    testsupport::TempFolder folder;
    const std::string path = folder.str() + "/missing/Out.docx";
    // The folder "missing" is never made: the writer must report that, not create it.
    EXPECT_EQ(platform::writeDocx(path, {}), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(platform::fileExists(path));
}

}
