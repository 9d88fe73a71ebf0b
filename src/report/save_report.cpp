// Picks the writer by format; the writers themselves know nothing about files.
// Every format is made whole in memory and put in place in one rename, so a save
// that fails (a full disk, most often) keeps the earlier file of that name.
#include "report/save_report.h"

#include "platform/whole_file_write.h"
#include "report/csv_file.h"
#include "report/errors.h"
#include "report/html_file.h"
#include "report/page_painter.h"
#include "report/text_file.h"
#include "store/write_failures.h"

namespace report {

namespace {

QByteArray reportBytes(const RenderedReport& report, SaveFormat format)
{
    switch (format) {
    case SaveFormat::Pdf: return reportAsPdf(report);
    case SaveFormat::Text: return reportAsText(report).toUtf8();
    case SaveFormat::Html: return reportAsHtml(report).toUtf8();
    case SaveFormat::Csv: return reportAsCsv(report).toUtf8();
    }
    return {};
}

}

std::vector<SaveChoice> saveChoices(SaveFormats formats)
{
    const SaveChoice all[] = {
        {SaveFormat::Pdf, QStringLiteral("PDF file (*.pdf)"), QStringLiteral("pdf")},
        {SaveFormat::Text, QStringLiteral("Text file (*.txt)"), QStringLiteral("txt")},
        {SaveFormat::Html, QStringLiteral("HTML file (*.htm)"), QStringLiteral("htm")},
        {SaveFormat::Csv, QStringLiteral("Comma-separated file (*.csv)"), QStringLiteral("csv")},
    };
    std::vector<SaveChoice> out;
    for (const SaveChoice& c : all)
        if (c.format == SaveFormat::Pdf || formats.testFlag(c.format))
            out.push_back(c);
    return out;
}

void saveReport(const RenderedReport& report, SaveFormat format, const QString& path)
{
    const std::string file = path.toStdString();
    const std::string cannotWrite = "Cannot write " + file;
    const QByteArray bytes = reportBytes(report, format);
    // A PDF has a page at the least: no bytes means it was not made.
    if (format == SaveFormat::Pdf && bytes.isEmpty())
        throw ReportError(cannotWrite);
    if (const std::error_code ec = platform::writeWholeFile(file, {bytes.constData(), std::size_t(bytes.size())}))
        throw ReportError(store::fileWriteFailure(file, ec, cannotWrite));
}

}
