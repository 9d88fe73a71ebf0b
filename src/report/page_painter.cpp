// Positions scale with the device; fonts are sized per device rather than by a
// painter transform, so glyphs are hinted for the size they really have.
#include "report/page_painter.h"

#include "report/errors.h"
#include "report/text_metrics.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>

namespace report {

namespace {

// Draws the pages of a rendered report through QPainter, on whatever device the painter is open
// on. paintPage does the drawing for every target here: pageImage calls it on a white QImage,
// reportAsPdf calls it once per page on a PDF writer, and writePng saves what pageImage returns.
// The two callers differ in the scale they pass, which is the device's dots per inch divided by
// kUnitsPerInch.
Qt::Alignment qtAlign(Align a)
{
    switch (a) {
    case Align::Left: return Qt::AlignLeft;
    case Align::Center: return Qt::AlignHCenter;
    case Align::Right: return Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

QRectF scaled(const QRect& r, double scale)
{
    return QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
}

std::string fileError(const QString& path) { return "Cannot write " + path.toStdString(); }

}

void paintPage(QPainter& painter, const RenderedPage& page, double scale)
{
    // The painter must already be active, as its device is needed to make the fonts.
    const QPaintDevice& device = *painter.device();
    for (const RenderedBand& band : page.bands) {
        for (const RenderedText& t : band.texts) {
            if (t.text.isEmpty())
                continue;
            painter.setFont(deviceFont(t.font, scale, device));
            painter.setPen(t.colour);
            // The rectangle anchors the text but does not limit it: with TextDontClip a text wider
            // than its rectangle runs past the edge instead of being cut.
            painter.drawText(scaled(t.rect, scale),
                             qtAlign(t.align) | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine,
                             t.text);
        }
    }
}

QImage pageImage(const RenderedReport& report, int page, double dpi)
{
    const double scale = dpi / kUnitsPerInch;
    QImage image(static_cast<int>(std::lround(report.pageSize.width() * scale)),
                 static_cast<int>(std::lround(report.pageSize.height() * scale)),
                 QImage::Format_RGB32);
    // An inch is 0.0254 m, so 96 dpi gives 96 / 0.0254 = 3779.5, rounded to 3780.
    const int dotsPerMetre = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A page the report does not have, negative numbers included, ends in std::out_of_range from
    // at().
    paintPage(painter, report.pages.at(static_cast<std::size_t>(page)), scale);
    return image;
}

QByteArray reportAsPdf(const RenderedReport& report)
{
    QBuffer bytes;
    bytes.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&bytes);
    pdf.setTitle(report.title);
    pdf.setCreator(QStringLiteral("Pavorin"));
    const QSizeF points(report.pageSize.width() * 72.0 / kUnitsPerInch,
                        report.pageSize.height() * 72.0 / kUnitsPerInch);
    pdf.setPageSize(QPageSize(points, QPageSize::Point));
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&pdf))
        return {};
    const double scale = pdf.resolution() / kUnitsPerInch;
    for (int i = 0; i < report.pageCount(); ++i) {
        // The writer is already on its first page after begin, so a new one is asked for only
        // between pages.
        if (i > 0)
            pdf.newPage();
        paintPage(painter, report.pages[static_cast<std::size_t>(i)], scale);
    }
    // Ending the painter completes the PDF, so the buffer is read only afterwards.
    if (!painter.end())
        return {};
    return bytes.data();
}

void writePng(const RenderedReport& report, int page, const QString& path, double dpi)
{
    if (!pageImage(report, page, dpi).save(path, "PNG"))
        throw ReportError(fileError(path));
}

}
