/*
 * Lays out the averages report once, at construction; FormShow() then only names the table and
 * index for the inherited preview.
 */
#include "TBestBird1Window.h"

#include "ranked_list_reports.h"
#include "ranked_lists.h"

TBestBird1Window::TBestBird1Window(std::string database, QWidget* parent)
    : SchemeReportWindow(std::move(database), parent)
{
    setObjectName(QStringLiteral("BestBird1Window"));
    schemes::layOutAverages(report());
}

void TBestBird1Window::FormShow() { previewList(schemes::averageListTable, "Best1Dex"); }
