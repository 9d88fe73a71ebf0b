// How wide a line edit must be to show a text whole, frame and margins included,
// so a window can give an edit room for the widest value it holds in the common
// case instead of a guessed number of pixels.
#pragma once
#include <QLineEdit>
#include <QString>

namespace ui {

// The edit's width (px) at which `text` shows from its first character to its
// last, with a character's room to spare for the cursor.
int editWidthToShow(const QLineEdit& edit, const QString& text);

// Makes the edit at least that wide for `text`; a layout then never squeezes it below.
void widenToShow(QLineEdit& edit, const QString& text);

}
