// Look-ups over a rendered report, for callers that check what was printed.
#include "report/rendered.h"

namespace report {

// Searches a rendered report by walking its pages, bands and texts in stored order. An element
// placed once per row is met once per row: texts gathers them all, blank ones included, while find
// stops at the first.
QStringList RenderedReport::texts(const std::string& elementName) const
{
    QStringList out;
    for (const RenderedPage& page : pages)
        for (const RenderedBand& band : page.bands)
            for (const RenderedText& t : band.texts)
                if (t.name == elementName)
                    out << t.text;
    return out;
}

// The pointer leads into this report's own vectors, so it holds only while the report lives
// unchanged.
const RenderedText* RenderedReport::find(const std::string& elementName) const
{
    for (const RenderedPage& page : pages)
        for (const RenderedBand& band : page.bands)
            for (const RenderedText& t : band.texts)
                if (t.name == elementName)
                    return &t;
    return nullptr;
}

int RenderedReport::detailCount(int page) const
{
    int n = 0;
    // at() throws std::out_of_range for a page that is not there.
    for (const RenderedBand& band : pages.at(static_cast<std::size_t>(page)).bands)
        if (band.kind == BandKind::Detail)
            ++n;
    return n;
}

}
