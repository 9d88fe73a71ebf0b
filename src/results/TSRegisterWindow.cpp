/*
 * Prints a bird register for a member chosen at the moment the window is shown. FormShow runs the
 * steps in a fixed order: pick the member, fill the birds table, then preview that table through
 * the columns added in the constructor.
 */
#include "TSRegisterWindow.h"

#include "results/register_prints.h"
#include "ui/shared_values.h"

TSRegisterWindow::TSRegisterWindow(std::string database, QWidget* parent)
    : RegisterPrintWindow(std::move(database), "SRegisterWindow", 18, parent), QuickRep1(report())
{
    addColumns({
        {"QRLabel1", "Year", "QRDBText1", {"Year"}, 0, 60},
        {"QRLabel2", "Letters", "QRDBText2", {"Letters"}, 70, 110},
        {"QRLabel3", "RingNo", "QRDBText3", {"RingNo"}, 190, 100},
        {"QRLabel4", "Colour", "QRDBText4", {"Colour"}, 300, 120},
        {"QRLabel5", "Sex", "QRDBText5", {"Sex"}, 430, 40},
    });
}

void TSRegisterWindow::FormShow()
{
    const std::string memNo = pickMember();
    if (memNo.empty())
        return;
    // A member without birds is titled by the name the picker showed.
    const std::string name =
        results::fillMemberBirds(database(), memNo).value_or(ui::shared().selectedMemberName);
    // The preview reads the table that fillMemberBirds has just filled, so it must stay after that
    // call.
    preview("Bird Register for " + name, results::memberBirdsTable);
}
