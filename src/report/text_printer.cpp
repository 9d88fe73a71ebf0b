// Lines are measured on the device itself, so wrapping matches what is printed.
#include "report/text_printer.h"

#include "report/text_metrics.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace report {

// Prints lines down the page, wrapped to the width between the margins. Each line is measured and
// drawn with the same font and flags, and y carries the position on from line to line and back to
// the top on a new page. The QFont overload converts its font and ends here.
bool printLines(QPagedPaintDevice& device, const QStringList& lines, const Font& font,
                double marginMm)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // 25.4 mm make an inch: at 600 dots per inch, 12.7 mm come to 300 dots.
    const double dotsPerMm = device.logicalDpiY() / 25.4;
    const double margin = marginMm * dotsPerMm;
    const QRectF page(0, 0, device.width(), device.height());
    const QRectF area = page.adjusted(margin, margin, -margin, -margin);

    // The device's own dots: scale 1 would be layout units, so convert.
    painter.setFont(deviceFont(font, device.logicalDpiY() / kUnitsPerInch, device));
    const QFontMetricsF metrics(painter.font(), &device);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;

    double y = area.top();
    for (const QString& line : lines) {
        // Empty text has no height, so a blank stands in to keep the empty line's space.
        const QString text = line.isEmpty() ? QStringLiteral(" ") : line;
        const double height =
            metrics.boundingRect(QRectF(0, 0, area.width(), 1e9), flags, text).height();
        // A line already at the top stays there, since another page would give it no more room.
        if (y + height > area.bottom() && y > area.top()) {
            device.newPage();
            y = area.top();
        }
        painter.drawText(QRectF(area.left(), y, area.width(), height), flags, text);
        y += height;
    }
    return painter.end();
}

bool printLines(QPagedPaintDevice& device, const QStringList& lines, const QFont& font)
{
    // pointSizeF() is -1 for a font sized in pixels; 10 points are used then.
    const Font printed{font.family(), font.pointSizeF() > 0 ? font.pointSizeF() : 10.0, font.bold(), font.italic()};
    return printLines(device, lines, printed);
}

}
