/*
 * Prints the distances of one picked member: a showing asks for the member, has the distances
 * worked out into a table and previews that table.
 */
#include "TMemberPrintWindow.h"

#include "results/register_prints.h"

TMemberPrintWindow::TMemberPrintWindow(std::string database, QWidget* parent)
    : RegisterPrintWindow(std::move(database), "MemberPrintWindow", 18, parent), QuickRep1(report())
{
    addColumns({
        {"QRLabel1", "", "QRDBText1", {"RaceName"}, 0, 220},
        {"QRLabel2", "", "QRDBText2", {"Distance"}, 240, 120},
    });
}

void TMemberPrintWindow::FormShow()
{
    const std::string memNo = pickMember();
    if (memNo.empty())
        return;
    // Must run before preview(), which reads the table filled here; the name it returns goes into
    // the title.
    const std::string name = results::fillMemberDistances(database(), memNo);
    report().element("QRLabel1").text = QStringLiteral("Race Station");
    report().element("QRLabel2").text = QStringLiteral("Distance");
    preview("Distances for " + name, results::memberDistancesTable);
}
