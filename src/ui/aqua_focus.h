// The field that has the focus turns aqua and gets its own colour back when left.
// Installed once per window; fields added later are covered by calling it again.
#pragma once
#include <QColor>
#include <initializer_list>

class QWidget;

namespace ui {

inline QColor aqua() { return QColor(0, 255, 255); }

// A field that stays aqua, focused or not (a read-only help text, a menu grid).
void setAlwaysAqua(QWidget* field);

// Covers every edit, combo box, spin box, list, grid and text area inside the window.
void installAquaFocus(QWidget* window);
// Covers these fields only, for a window where the others keep their colour.
void installAquaFocus(std::initializer_list<QWidget*> fields);

}
