#include "TKlubLysWindow.h"

TKlubLysWindow::TKlubLysWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("KlubLysWindow"));
    setWindowTitle(QStringLiteral("Update Club Register"));
}
