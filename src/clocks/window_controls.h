// Controls the clock data window and the race calculation's windows build alike:
// named line edits of a given length, grids bound to a data source, captions over
// their fields, a control's text or field colour, drive and folder lists, and a
// signal wired to a window's handler. Only window code includes it.
#pragma once
#include "clock_window_panels.h"

#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/file_lists.h"
#include "ui/guard.h"
#include "ui/shared_values.h"

#include <QColor>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

#include <utility>
#include <vector>

namespace clocks {

// A line edit named `name`; a `maxLength` of 0 leaves its length free.
inline QLineEdit* lineEdit(QWidget* parent, const char* name, int maxLength = 0)
{
    auto* edit = ui::named<QLineEdit>(parent, name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

// An empty label named `name` for a handler to fill, bold when asked.
inline QLabel* namedLabel(QWidget* parent, const char* name, bool bold = false)
{
    QLabel* label = makeLabel(parent, QString(), bold);
    label->setObjectName(QLatin1String(name));
    return label;
}

// A grid named `name` showing these columns of the source.
inline ui::DataGrid* boundGrid(QWidget* parent, const char* name, ui::DataSource* source,
                               std::vector<ui::GridColumn> columns)
{
    auto* grid = ui::named<ui::DataGrid>(parent, name);
    grid->bind(source, std::move(columns));
    return grid;
}

// The same, picking one whole row at a time.
inline ui::DataGrid* rowGrid(QWidget* parent, const char* name, ui::DataSource* source,
                             std::vector<ui::GridColumn> columns)
{
    ui::DataGrid* grid = boundGrid(parent, name, source, std::move(columns));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    return grid;
}

// Captions over their fields, left to right, in `row` and the row under it.
inline void addCaptioned(QGridLayout* grid, int row, QWidget* parent,
                         const std::vector<std::pair<const char*, QWidget*>>& fields)
{
    int column = 0;
    for (const auto& [caption, field] : fields) {
        grid->addWidget(makeLabel(parent, QString::fromUtf8(caption)), row, column);
        grid->addWidget(field, row + 1, column++);
    }
}

inline void setTextColour(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::WindowText, colour);
    control->setPalette(palette);
}

// The signal runs the window's handler, guarded.
template <class Window, class Sender, class Signal>
void connectHandler(Window* window, Sender* sender, Signal signal, void (Window::*handler)())
{
    QObject::connect(sender, signal, window, ui::guard([window, handler] { (window->*handler)(); }));
}

}
