/*
 * Lays out the best-bird report once, at construction; FormShow() passes an empty index name along
 * with the table to preview.
 */
#include "TBestBirdWindow.h"

#include "ranked_list_reports.h"
#include "ranked_lists.h"

TBestBirdWindow::TBestBirdWindow(std::string database, QWidget* parent)
    : SchemeReportWindow(std::move(database), parent)
{
    setObjectName(QStringLiteral("BestBirdWindow"));
    schemes::layOutBestBirds(report());
}

void TBestBirdWindow::FormShow() { previewList(schemes::bestBirdListTable, ""); }
