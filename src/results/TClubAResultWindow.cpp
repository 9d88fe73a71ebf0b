/*
 * Gives the separate page's base class its label names, and the window its name and title.
 */
#include "TClubAResultWindow.h"

TClubAResultWindow::TClubAResultWindow(std::string database, QWidget* parent)
    : SeparatePageWindow(std::move(database), {"QRLabel15", "QRLabel16", "QRLabel8", "QRLabel13", false}, parent)
{
    setObjectName(QStringLiteral("ClubAResultWindow"));
    setWindowTitle(QStringLiteral("Club Race Result"));
}
