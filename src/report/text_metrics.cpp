// Measuring against a 96-dpi image keeps layout independent of the screen the
// preview happens to be on.
#include "report/text_metrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>

#include <cmath>

namespace report {

namespace {

const QImage& layoutDevice()
{
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = static_cast<int>(std::lround(kUnitsPerInch / 0.0254));
        img.setDotsPerMeterX(dotsPerMetre);
        img.setDotsPerMeterY(dotsPerMetre);
        return img;
    }();
    return image;
}

QFontMetricsF layoutMetrics(const Font& font)
{
    const QImage& device = layoutDevice();
    return QFontMetricsF(deviceFont(font, 1.0, device), &device);
}

}

QFont deviceFont(const Font& font, double scale, const QPaintDevice& device)
{
    QFont f(font.family);
    f.setPointSizeF(font.points * scale * kUnitsPerInch / device.logicalDpiY());
    f.setBold(font.bold);
    f.setItalic(font.italic);
    return f;
}

int textWidth(const Font& font, const QString& text)
{
    return static_cast<int>(std::ceil(layoutMetrics(font).horizontalAdvance(text)));
}

int lineHeight(const Font& font)
{
    return static_cast<int>(std::ceil(layoutMetrics(font).height()));
}

}
