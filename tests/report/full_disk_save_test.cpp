// A report saved over an earlier file of the same name on a disk that runs out of
// room, in each format the program writes (the word processor's .docx with
// them): the earlier file stays whole or the new one takes its place whole,
// nothing is left beside it, and a save that failed says the disk is full.
#include "file_bytes.h"
#include "replacement_sweep.h"
#include "report_fixture.h"

#include "platform/docx_writer.h"
#include "report/errors.h"
#include "report/save_report.h"
#include "ui/docx_handoff.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using namespace reporttest;

platform::DocxDocument documentOf(const std::vector<SheetRow>& rows)
{
    platform::DocxTable table;
    table.rows.push_back({"Position", "Name", "Ring"});
    for (const SheetRow& row : rows)
        table.rows.push_back({std::to_string(*row.position), row.memberName, row.ringNo});
    platform::DocxDocument document;
    document.blocks.push_back(platform::DocxParagraph{"Kimberley", 14, true});
    document.blocks.push_back(std::move(table));
    return document;
}

using SavedOnAFullDisk = ReportTest;

TEST_F(SavedOnAFullDisk, TheEarlierFileStaysWholeOrTheNewOneTakesItsPlace)
{
    SKIP_WITHOUT_SMALL_DISKS();
    const std::vector<SheetRow> rows = numberedRows(20);
    const report::RenderedReport rendered = renderSample(rows);
    const platform::DocxDocument document = documentOf(rows);
    const auto saved = [&](report::SaveFormat format) {
        return [&, format](const std::string& path) {
            try {
                report::saveReport(rendered, format, QString::fromStdString(path));
                return std::string();
            } catch (const report::ReportError& e) {
                return std::string(e.what());
            }
        };
    };
    struct Case {
        const char* what;
        const char* name;
        std::function<std::string(const std::string&)> save;
        std::function<std::string(const std::string&)> compared = [](const std::string& bytes) { return bytes; };
    };
    const Case cases[] = {
        {"text", "Kimberley.txt", saved(report::SaveFormat::Text)},
        {"HTML", "Kimberley.htm", saved(report::SaveFormat::Html)},
        {"comma-separated", "Kimberley.csv", saved(report::SaveFormat::Csv)},
        {"PDF", "Kimberley.pdf", saved(report::SaveFormat::Pdf), withoutMoment},
        {"word processor", "Kimberley.docx",
         [&](const std::string& path) { return ui::docxFailure(path, platform::writeDocx(path, document)).value_or(""); },
         // The archive dates its parts: a whole one has the size it has.
         [](const std::string& bytes) { return std::to_string(bytes.size()); }},
    };
    // Fork with no table open.
    store::engine().closeAll();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string reference = path(c.name);
        ASSERT_EQ(c.save(reference), "");
        const auto run = testsupport::sweepReplacement(4 << 20, {.name = c.name,
                                                                 .earlier = std::string(6000, 'e'),
                                                                 .wanted = testsupport::readBytes(reference),
                                                                 .save = c.save,
                                                                 .compared = c.compared});
        ASSERT_TRUE(run.ran) << run.output;
        EXPECT_THAT(run.output, testing::MatchesRegex("E+N+"));
    }
}

}
