/*
 * Sets out the columns of a list once, at construction, and at each showing binds the list's table
 * to the gathered rows for as long as the preview lasts.
 */
#include "TFirstThreeWindow.h"

#include "list_columns.h"
#include "store/bound_table.h"

TFirstThreeWindow::TFirstThreeWindow(std::string database, QWidget* parent)
    : results::ReportForm(std::move(database), "FirstThreeWindow", QStringLiteral("First 3 positions in all races flown"),
                          parent)
{
    report::Band& title = report().band(report::BandKind::Title);
    title.height = 40;
    results::centredHeading(title, "QRSysData1", 6, 14, true);

    // The two numbers of a column are its left edge and width, with 5 units between columns: Race
    // ends at 0 + 120 = 120 and Flyer starts at 125.
    results::addListColumns(report(), {
        {"Race", "Race Name", {"RaceName"}, 0, 120},
        {"Flyer", "Flyer", {"MemberName"}, 125, 135},
        {"Ring", "Ring Band No", {"Year", "Letters", "RingNo"}, 265, 115},
        {"Pos", "Pos", {"Position"}, 385, 35},
        {"Velocity", "Velocity", {"Velocity"}, 425, 70, "####.##00"},
        {"Distance", "Distance", {"Distance"}, 500, 65, "####.#00"},
        {"Birds", "Birds", {"ClubPigeons"}, 570, 55},
        {"Flyers", "Flyers", {"ClubMembers"}, 630, 55},
    });
}

void TFirstThreeWindow::FormShow()
{
    const store::BoundTable bound(MasterTable, database(), "RaceTemp3", "Racc");
    report().preview();
}
