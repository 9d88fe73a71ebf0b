#include "TVasteOpsitWindow.h"

TVasteOpsitWindow::TVasteOpsitWindow(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VasteOpsitWindow"));
    setWindowTitle(QStringLiteral("Fixed Information"));
}
