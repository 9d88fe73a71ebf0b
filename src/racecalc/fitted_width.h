// Room for what a control shows: a line edit or date box kept at least as wide as
// the widest value it holds in the common case, so a layout short of room takes it
// from wider neighbours instead of scrolling the value out of sight; and grid
// columns no wider than what they hold, so a grid's columns fit it side by side.
#pragma once
#include <QString>

class QDateEdit;
class QLineEdit;

namespace ui {
class DataGrid;
}

namespace racecalc {

void fitWidthTo(QLineEdit* edit, const QString& widest);
void fitWidthTo(QDateEdit* picker, const QString& widest);

// The grid's columns start from nothing instead of the header's default width and
// grow to their headings and values as the grid's rows are next read.
void startColumnsNarrow(ui::DataGrid* grid);
// The px the grid takes to show all its columns side by side as they are now
// wide, with room for its frame and a scroll bar down its side.
int widthShowingAllColumns(const ui::DataGrid& grid);

}
