#include "TBestBird1Window.h"

#include "organisation/organisation_facts.h"
#include "ranked_list_reports.h"
#include "ranked_lists.h"
#include "ui/shared_values.h"

TBestBird1Window::TBestBird1Window(std::string database, QWidget* parent)
    : SchemeReportWindow(std::move(database), parent)
{
    setObjectName(QStringLiteral("BestBird1Window"));
    schemes::layOutAverages(report());
}

void TBestBird1Window::FormShow()
{
    schemes::setTitleLines(report(), organisation::fixedOrganisationName(database()), ui::shared().selectedSchemeName);
    schemes::showClubColumn(report(), ui::shared().organisationLevel != "Club");
    previewRows(schemes::averageListTable, "Best1Dex");
}
