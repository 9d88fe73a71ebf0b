// Measuring against an image of a fixed resolution keeps layout independent of
// the screen the preview happens to be on. The resolution is a printer's: at 96
// dpi the font's pixel size is rounded (10 pt to 13 px), so texts measured there
// come out some 3 % narrower than a PDF or a printer paints them.
#include "report/text_metrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>

#include <cmath>
#include <deque>
#include <utility>

namespace report {

namespace {

// Device pixels per layout unit when measuring.
constexpr double kMeasureScale = 16.0;

const QImage& layoutDevice()
{
    static const QImage image = [] {
        QImage img(1, 1, QImage::Format_RGB32);
        const int dotsPerMetre = static_cast<int>(std::lround(kUnitsPerInch * kMeasureScale / 0.0254));
        img.setDotsPerMeterX(dotsPerMetre);
        img.setDotsPerMeterY(dotsPerMetre);
        return img;
    }();
    return image;
}

// A report uses a handful of fonts over thousands of texts: their metrics are
// kept rather than set up again for every text (in a deque, so none moves).
const QFontMetricsF& layoutMetrics(const Font& font)
{
    static std::deque<std::pair<Font, QFontMetricsF>> known;
    for (const auto& [f, metrics] : known)
        if (f == font)
            return metrics;
    const QImage& device = layoutDevice();
    return known.emplace_back(font, QFontMetricsF(deviceFont(font, kMeasureScale, device), &device)).second;
}

// Arial's ten digits are 1139/2048 of an em each; a font with Arial's metrics
// (Liberation Sans, Arimo) lays them out within a hair of that.
bool measuresAsArial()
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(200);
    arial.setHintingPreference(QFont::PreferNoHinting);
    const double digits = QFontMetricsF(arial).horizontalAdvance(QStringLiteral("0123456789"));
    const double expected = 200.0 * 10 * 1139 / 2048;
    return std::abs(digits - expected) < expected * 0.01;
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

bool arialHasItsMetrics()
{
    static const bool has = [] {
        const bool ok = measuresAsArial();
        if (!ok)
            qWarning("No font with Arial's widths (fonts-liberation2 provides one): "
                     "report texts are cut or shrunk to their places");
        return ok;
    }();
    return has;
}

int textWidth(const Font& font, const QString& text)
{
    return static_cast<int>(std::ceil(layoutMetrics(font).horizontalAdvance(text) / kMeasureScale));
}

int lineHeight(const Font& font)
{
    return static_cast<int>(std::ceil(layoutMetrics(font).height() / kMeasureScale));
}

}
