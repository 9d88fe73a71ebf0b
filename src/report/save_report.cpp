// Picks the writer by format; the writers themselves know nothing about files.
#include "report/save_report.h"

#include "report/csv_file.h"
#include "report/errors.h"
#include "report/html_file.h"
#include "report/page_painter.h"
#include "report/text_file.h"

#include <QSaveFile>

namespace report {

namespace {

void writeUtf8(const QString& path, const QString& text)
{
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw ReportError("Cannot write " + path.toStdString());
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
    switch (format) {
    case SaveFormat::Pdf: writePdf(report, path); return;
    case SaveFormat::Text: writeUtf8(path, reportAsText(report)); return;
    case SaveFormat::Html: writeUtf8(path, reportAsHtml(report)); return;
    case SaveFormat::Csv: writeUtf8(path, reportAsCsv(report)); return;
    }
}

}
