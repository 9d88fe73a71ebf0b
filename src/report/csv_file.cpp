// A blank field is an empty quoted value, so records keep their columns. The
// heading record has one field per detail element: the caption printed above
// it, or nothing where no caption stands over it.
#include "report/csv_file.h"

#include "report/band_lines.h"

#include <algorithm>

namespace report {

namespace {

std::vector<const RenderedText*> inReadingOrder(const RenderedBand& band)
{
    std::vector<const RenderedText*> texts;
    for (const TextLine& line : bandLines(band))
        texts.insert(texts.end(), line.begin(), line.end());
    return texts;
}

QString record(const std::vector<const RenderedText*>& texts)
{
    QStringList values;
    for (const RenderedText* t : texts)
        values << csvQuoted(t->text);
    return values.join(u',') + QStringLiteral("\r\n");
}

// Units two texts share across the page; a blank text still covers one unit.
int sharedWidth(const RenderedText& a, const RenderedText& b)
{
    const int aRight = a.rect.left() + std::max(a.rect.width(), 1);
    const int bRight = b.rect.left() + std::max(b.rect.width(), 1);
    return std::min(aRight, bRight) - std::max(a.rect.left(), b.rect.left());
}

// Each caption heads the field it overlaps most (the first on a tie); a field
// no caption overlaps, or whose caption heads another field, has an empty heading.
std::vector<const RenderedText*> headingsAbove(const std::vector<const RenderedText*>& captions,
                                               const std::vector<const RenderedText*>& fields)
{
    std::vector<const RenderedText*> headings(fields.size(), nullptr);
    for (const RenderedText* caption : captions) {
        int best = 0;
        std::size_t at = fields.size();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const int shared = sharedWidth(*caption, *fields[i]);
            if (shared > best && !headings[i]) {
                best = shared;
                at = i;
            }
        }
        if (at < fields.size())
            headings[at] = caption;
    }
    return headings;
}

QString headingRecord(const std::vector<const RenderedText*>& headings)
{
    QStringList values;
    for (const RenderedText* h : headings)
        values << csvQuoted(h ? h->text : QString());
    return values.join(u',') + QStringLiteral("\r\n");
}

}

QString csvQuoted(const QString& value)
{
    QString inner = value;
    inner.replace(u'"', QStringLiteral("\"\""));
    return u'"' + inner + u'"';
}

QString reportAsCsv(const RenderedReport& report)
{
    const RenderedBand* captions = nullptr;
    QString rows;
    bool headed = false;
    for (const RenderedPage& page : report.pages)
        for (const RenderedBand& band : page.bands) {
            if (band.kind == BandKind::ColumnHeader && !captions) {
                captions = &band;
            } else if (band.kind == BandKind::Detail) {
                const auto fields = inReadingOrder(band);
                if (!headed && captions)
                    rows += headingRecord(headingsAbove(inReadingOrder(*captions), fields));
                headed = true;
                rows += record(fields);
            }
        }
    if (!headed && captions)
        return record(inReadingOrder(*captions));
    return rows;
}

}
