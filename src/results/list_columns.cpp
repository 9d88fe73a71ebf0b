/*
 * Lays out list columns by giving each caption and its detail text the same left edge and width,
 * so the two bands line up.
 */
#include "list_columns.h"

namespace results {

std::string columnText(const char* column) { return std::string(column) + "Text"; }

void addListColumns(report::Report& report, const std::vector<ListColumn>& columns)
{
    report::Band& header = report.band(report::BandKind::ColumnHeader);
    report::Band& detail = report.band(report::BandKind::Detail);
    header.height = 22;
    detail.height = 16;
    for (const ListColumn& c : columns) {
        report::Element& caption =
            header.addLabel(std::string(c.name) + "Caption", QString::fromUtf8(c.caption), c.left, 3, c.width);
        caption.font.bold = true;
        caption.font.points = 8;
        report::Element& text = detail.addField(columnText(c.name), c.fields, c.left, 1, c.width);
        text.font.points = 8;
        text.mask = QString::fromUtf8(c.mask);
        // A mask marks a number column, which is set right; the pointer must not be null, and ""
        // means no mask.
        if (*c.mask)
            text.align = report::Align::Right;
    }
}

}
