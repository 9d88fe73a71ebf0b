// Printing goes through a real QPrinter set to write a PDF file, so the page
// range and the copies can be read back from what came out.
#include "report_fixture.h"

#include "report/print_report.h"
#include "report/text_printer.h"

#include <QPageRanges>
#include <QPdfWriter>
#include <QPrinter>

namespace {

using namespace reporttest;

// The footer's "Page n" of every printed sheet, in order.
QStringList printedPages(const QString& pdf)
{
    // Gives an empty list when pdftotext is absent, and an empty entry for a sheet without a page
    // number, so the sheet count still holds.
    QStringList out;
    const auto text = pdfText(pdf);
    if (!text)
        return out;
    for (const QString& page : text->split(u'\f', Qt::SkipEmptyParts)) {
        const qsizetype at = page.indexOf(u"Page ");
        // Six characters are "Page " and one digit, so this suits reports of up to nine pages:
        // "Page 12" would be read as "Page 1".
        out << (at < 0 ? QString() : page.mid(at, 6));
    }
    return out;
}

using Printing = ReportTest;

TEST_F(Printing, PrintsTheChosenPagesAsManyTimesAsAsked)
{
    // Without the tool printedPages returns nothing, which would look like a printing failure, so
    // the test is skipped first.
    if (!havePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    const report::RenderedReport r = renderSample(numberedRows(30));   // 4 pages
    ASSERT_EQ(r.pageCount(), 4);

    struct Case {
        const char* what;
        // Pages count from 1. A `from` of 0 sets no range, which prints the whole report.
        int from, to, copies;
        bool collate;
        QStringList want;
    };
    const Case cases[] = {
        {"all pages", 0, 0, 1, true, {"Page 1", "Page 2", "Page 3", "Page 4"}},
        {"pages 2 to 3, twice, collated", 2, 3, 2, true, {"Page 2", "Page 3", "Page 2", "Page 3"}},
        {"page 4, twice, uncollated", 4, 4, 2, false, {"Page 4", "Page 4"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case writes a file of its own, so no case can read back another's pages.
        const QString pdf = QString::fromStdString(path("print" + std::to_string(++n) + ".pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        report::preparePrinter(printer, r);
        if (c.from > 0) {
            QPageRanges ranges;
            ranges.addRange(c.from, c.to);
            printer.setPageRanges(ranges);
        }
        printer.setCopyCount(c.copies);
        printer.setCollateCopies(c.collate);
        ASSERT_TRUE(report::printReport(r, printer));
        EXPECT_EQ(printedPages(pdf), c.want);
    }
}

TEST(TextPrinter, LinesRunOntoFurtherPagesInOrder)
{
    testsupport::TempFolder folder;
    const QString pdf = QString::fromStdString((folder / "help.pdf").string());
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("Help line %1").arg(i, 3, 10, QLatin1Char('0'));
    lines[10] = QString();
    lines[20] = QStringLiteral("A long line ") + QStringLiteral("that wraps ").repeated(30) + QStringLiteral("END");
    {
        // The block ends the writer's life, which finishes the PDF before pdftotext reads it.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A4));
        ASSERT_TRUE(report::printLines(writer, lines, report::Font{QStringLiteral("Arial"), 10, false, false}));
    }
    const auto text = pdfText(pdf);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    const QStringList pages = text->split(u'\f', Qt::SkipEmptyParts);
    EXPECT_GE(pages.size(), 2);
    // Each search starts where the last line was found, so a line printed out of order is not
    // found and fails the test.
    qsizetype at = 0;
    for (const QString& line : lines) {
        // An empty text would match anywhere, and the long line is broken up by wrapping, so
        // neither can be looked up whole. The END check below covers the long line's tail.
        if (line.isEmpty() || line.startsWith(u"A long"))
            continue;
        const qsizetype found = text->indexOf(line, at);
        ASSERT_GE(found, 0) << line.toStdString();
        at = found;
    }
    EXPECT_TRUE(text->contains(u"END"));
    EXPECT_FALSE(pages.first().contains(u"Help line 120"));
}

}
