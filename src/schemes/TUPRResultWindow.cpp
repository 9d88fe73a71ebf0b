/*
 * Lays the report out once at construction and, on FormShow, titles it from the shared selection
 * and previews the UPR list through an index chosen by award, so the selection has to be set
 * before FormShow runs.
 */
#include "TUPRResultWindow.h"

#include "ranked_list_reports.h"
#include "ui/shared_values.h"
#include "upr_lists.h"

namespace {

// The list's own numbering decides the order, so positions read from the top.
const char* listOrder(const std::string& award)
{
    if (award == "Loft")
        return "SNomDex";
    if (award == "Team")
        return "SPUniDex";
    // Any other award text, an empty one included, takes this order.
    return "SUniDex";
}

}

TUPRResultWindow::TUPRResultWindow(std::string database, QWidget* parent)
    : SchemeReportWindow(std::move(database), parent)
{
    setObjectName(QStringLiteral("UPRResultWindow"));
    schemes::layOutUprResults(report());
}

void TUPRResultWindow::FormShow()
{
    const ui::SharedValues& shared = ui::shared();
    schemes::setTitleLines(report(), {}, shared.selectedSchemeName + " " + shared.selectedAwardCategory);
    previewRows(schemes::uprListTable, listOrder(shared.selectedSchemeAward));
}
