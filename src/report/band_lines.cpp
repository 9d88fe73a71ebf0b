// Groups by top first, then orders each line by its left edges.
#include "report/band_lines.h"

#include <algorithm>

namespace report {

// The lines hold pointers into the band's texts, so the band must outlive them unchanged.
std::vector<TextLine> bandLines(const RenderedBand& band)
{
    TextLine byTop;
    for (const RenderedText& t : band.texts)
        byTop.push_back(&t);
    std::stable_sort(byTop.begin(), byTop.end(), [](const RenderedText* a, const RenderedText* b) {
        return a->rect.top() < b->rect.top();
    });

    std::vector<TextLine> lines;
    int lineTop = 0, lineHeight = 0;
    for (const RenderedText* t : byTop) {
        // Half the height is rounded up: for a line at top 100 with height 15, a text at 107 joins
        // and one at 108 starts a new line.
        if (lines.empty() || t->rect.top() >= lineTop + (lineHeight + 1) / 2) {
            lines.emplace_back();
            // The top stays that of the line's first text, while the height grows with its
            // tallest.
            lineTop = t->rect.top();
            lineHeight = 0;
        }
        lines.back().push_back(t);
        lineHeight = std::max(lineHeight, t->rect.height());
    }
    for (TextLine& line : lines)
        std::stable_sort(line.begin(), line.end(), [](const RenderedText* a, const RenderedText* b) {
            return a->rect.left() < b->rect.left();
        });
    return lines;
}

}
