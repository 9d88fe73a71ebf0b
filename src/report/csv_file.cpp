// A blank field is an empty quoted value, so records keep their columns.
#include "report/csv_file.h"

#include "report/band_lines.h"

namespace report {

namespace {

QString record(const RenderedBand& band)
{
    QStringList values;
    for (const TextLine& line : bandLines(band))
        for (const RenderedText* t : line)
            values << csvQuoted(t->text);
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
    QString out;
    bool captions = false;
    for (const RenderedPage& page : report.pages)
        for (const RenderedBand& band : page.bands) {
            if (band.kind == BandKind::ColumnHeader && !captions) {
                out += record(band);
                captions = true;
            } else if (band.kind == BandKind::Detail) {
                out += record(band);
            }
        }
    return out;
}

}
