// Room for what a control shows where the UI library gives no measure of it: a
// date box kept wide enough for the longest date it shows, and the width a grid
// takes to show all its columns side by side.
#pragma once
#include <QString>

class QDateEdit;

namespace ui {
class DataGrid;
}

namespace racecalc {

// The picker at least as wide as it must be to show `widest` whole, so a layout
// short of room takes the room from wider neighbours.
void fitWidthTo(QDateEdit* picker, const QString& widest);

// The px the grid takes to show all its columns side by side as they are now
// wide, with room for its frame and a scroll bar down its side.
int widthShowingAllColumns(const ui::DataGrid& grid);

}
