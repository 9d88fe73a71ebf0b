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
    doc.blocks.push_back(platform::DocxParagraph{"Group2: Rock & Roll <Champions>", 14, true});
    doc.blocks.push_back(platform::DocxTable{{{"Flyer", "Points1"}, {"Smith \"Jr\"", "50.75"}, {"Jones"}}, true});
    ASSERT_EQ(platform::writeDocx(path, doc), std::nullopt);

    const testsupport::ReadDocx read = testsupport::readDocx(path);
    ASSERT_TRUE(read.opened);
    EXPECT_TRUE(read.landscape);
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
    ASSERT_EQ(platform::writeDocx(path, first), std::nullopt);

    platform::DocxDocument doc;
    doc.blocks.push_back(platform::DocxTable{{{"a", "b"}}, false});
    ASSERT_EQ(platform::writeDocx(path, doc), std::nullopt);
    const testsupport::ReadDocx read = testsupport::readDocx(path);
    ASSERT_TRUE(read.opened);
    EXPECT_FALSE(read.landscape);
    EXPECT_TRUE(read.paragraphs.empty());
    EXPECT_THAT(read.tableRows, ElementsAre(ElementsAre("a", "b")));
    EXPECT_FALSE(read.firstRowShaded);
}

TEST(DocxWriter, UnwritablePlaceIsSaidAndLeavesNothing)
{
    testsupport::TempFolder folder;
    const std::string path = folder.str() + "/missing/Out.docx";
    EXPECT_EQ(platform::writeDocx(path, {}), "Cannot create file " + path);
    EXPECT_FALSE(platform::fileExists(path));
}

}
