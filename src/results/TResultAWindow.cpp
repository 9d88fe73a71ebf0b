/*
 * Gives the shared separate-page window its four label names, object name and title.
 */
#include "TResultAWindow.h"

TResultAWindow::TResultAWindow(std::string database, QWidget* parent)
    : SeparatePageWindow(std::move(database), {"QRLabel8", "QRLabel13", "QRLabel15", "QRLabel16", true}, parent)
{
    setObjectName(QStringLiteral("ResultAWindow"));
    setWindowTitle(QStringLiteral("Race Result"));
}
