/*
 * Lays out the member register on an A4 page and previews it. The constructor builds the bold
 * header labels, still without text, and the detail fields; each showing then writes the captions
 * into those labels and opens the preview. Both steps reach the labels through the same name
 * table.
 */
#include "TQRListForm.h"

#include "organisation/organisation_facts.h"
#include "results/register_prints.h"

#include <iterator>
#include <string>

namespace {

// Column lefts and widths across an A4 page inside its margins, in caption order.
// The telephone columns are as wide as their bold captions.
constexpr int columnLeft[] = {0, 57, 214, 376, 484, 592};
// Each column ends 2 short of the next one's left: 57 + 155 = 212, before 214.
constexpr int columnWidth[] = {55, 155, 160, 106, 106, 106};
constexpr const char* captionNames[] = {"QRLabel1", "QRLabel3", "QRLabel4", "QRLabel5", "QRLabel6", "QRLabel7"};
constexpr int columns = static_cast<int>(std::size(captionNames));
constexpr int lineHeight = 16;

}

TQRListForm::TQRListForm(std::string database, QWidget* parent)
    : RegisterPrintWindow(std::move(database), "QRListForm", results::memberRegisterLines * lineHeight + 6, parent),
      MemberShowWindow(report())
{
    report::Band& header = report().band(report::BandKind::ColumnHeader);
    for (int c = 0; c < columns; ++c)
        header.addLabel(captionNames[c], {}, columnLeft[c], 4, columnWidth[c]).font.bold = true;

    report::Band& detail = report().band(report::BandKind::Detail);
    // Counts across all lines and columns, so the order of the cells decides their names, from
    // QRDBText1 on.
    int n = 0;
    for (const results::RegisterCell& cell : results::memberRegisterCells())
        detail.addField("QRDBText" + std::to_string(++n), cell.fields, columnLeft[cell.column],
                        2 + cell.line * lineHeight, columnWidth[cell.column]);
}

void TQRListForm::FormShow()
{
    // Must hold at least six captions, in column order: the loop indexes it unchecked.
    const std::vector<std::string>& captions = results::memberRegisterCaptions();
    for (int c = 0; c < columns; ++c)
        report().element(captionNames[c]).text = QString::fromStdString(captions[c]);
    preview("Member/Flyer Register for " + organisation::fixedOrganisationName(database()), "MembersList1");
}
