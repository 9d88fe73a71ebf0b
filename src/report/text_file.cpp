// Columns are counted from the left margin, so they start at column 0.
#include "report/text_file.h"

#include "report/band_lines.h"

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// Turns rendered pages into rows of characters: bandLines splits each band into lines, and
// lineText pads each text out to the column that column() rounds from its layout units.
int column(int units, double unitsPerColumn)
{
    return static_cast<int>(std::lround(units / unitsPerColumn));
}

QString lineText(const TextLine& line, int leftMargin, double unitsPerColumn)
{
    QString out;
    for (const RenderedText* t : line) {
        if (t->text.isEmpty())
            continue;
        const int length = static_cast<int>(t->text.size());
        int start = column(t->rect.left() - leftMargin, unitsPerColumn);
        // The end is rounded, then the length taken off: a right edge 300 units in gives column 50
        // at 6 units each, so 7 characters start at 43.
        if (t->align == Align::Right)
            start = column(t->rect.left() + t->rect.width() - leftMargin, unitsPerColumn) - length;
        else if (t->align == Align::Center)
            start = column(t->rect.center().x() - leftMargin, unitsPerColumn) - length / 2;
        // Keeps the padding count from going negative: after 10 characters, a text due at column 8
        // starts at 11.
        const int earliest = out.isEmpty() ? 0 : static_cast<int>(out.size()) + 1;
        start = std::max(start, earliest);
        out += QString(start - out.size(), u' ') + t->text;
    }
    return out;
}

}

QString reportAsText(const RenderedReport& report, double unitsPerColumn)
{
    QString out;
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        if (p > 0)
            out += u'\n';
        for (const RenderedBand& band : report.pages[p].bands)
            for (const TextLine& line : bandLines(band)) {
                const QString text = lineText(line, report.margins.left(), unitsPerColumn);
                // A line whose texts are all empty adds no row.
                if (!text.isEmpty())
                    out += text + u'\n';
            }
    }
    return out;
}

}
