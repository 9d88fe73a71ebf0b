#include "TBestBirdWindow.h"

#include "organisation/organisation_facts.h"
#include "ranked_list_reports.h"
#include "ranked_lists.h"
#include "ui/shared_values.h"

TBestBirdWindow::TBestBirdWindow(std::string database, QWidget* parent)
    : SchemeReportWindow(std::move(database), parent)
{
    setObjectName(QStringLiteral("BestBirdWindow"));
    schemes::layOutBestBirds(report());
}

void TBestBirdWindow::FormShow()
{
    schemes::setTitleLines(report(), organisation::fixedOrganisationName(database()), ui::shared().selectedSchemeName);
    schemes::showClubColumn(report(), ui::shared().organisationLevel != "Club");
    previewRows(schemes::bestBirdListTable, "");
}
