#include "saved_cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace ui {

// The override stack keeps the cursor that was in use, so restoring pops back to it.
SavedCursor::SavedCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

SavedCursor::~SavedCursor() { QGuiApplication::restoreOverrideCursor(); }

}
