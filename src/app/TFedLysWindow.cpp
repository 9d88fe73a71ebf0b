#include "TFedLysWindow.h"

TFedLysWindow::TFedLysWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FedLysWindow"));
    setWindowTitle(QStringLiteral("Capture of Feds/Unions of Combine"));
}
