// A report as rendered: pages of placed bands holding resolved texts at page
// positions in layout units. It is the one thing the preview shows, the printer
// prints, the writers save and tests inspect; it no longer needs the data.
#pragma once
#include "report/band.h"

#include <QFlags>
#include <QRect>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace report {

// The formats a report may be saved in from its preview; PDF is always offered.
enum class SaveFormat { Pdf = 0x1, Text = 0x2, Html = 0x4, Csv = 0x8 };
Q_DECLARE_FLAGS(SaveFormats, SaveFormat)
Q_DECLARE_OPERATORS_FOR_FLAGS(SaveFormats)

struct RenderedText {
    std::string name;   // the element's name
    QString text;       // may be empty: a blank field still holds its place
    QRect rect;         // on the page, layout units
    QRect painted;      // what its text covers inside rect, empty for a blank text
    Align align = Align::Left;
    Font font;
    QColor colour = Qt::black;
};

struct RenderedBand {
    BandKind kind = BandKind::Detail;
    QRect rect;         // on the page, layout units
    int row = -1;       // detail bands: the row's number from 0
    std::vector<RenderedText> texts;
};

struct RenderedPage {
    std::vector<RenderedBand> bands;   // top to bottom
};

struct RenderedReport {
    QString title;
    QSize pageSize;            // layout units
    QMargins margins;          // layout units
    SaveFormats saveFormats = SaveFormat::Pdf;
    std::vector<RenderedPage> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // Every text of the named element, page by page, top to bottom.
    QStringList texts(const std::string& elementName) const;
    // The first placed text of the element; nullptr when it printed nowhere.
    const RenderedText* find(const std::string& elementName) const;
    // Detail bands on one page (0-based).
    int detailCount(int page) const;
};

}
