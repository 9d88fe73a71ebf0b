// The width a grid takes to show every column side by side, so a window can make
// room for its grids instead of leaving columns behind a sideways scroll.
#pragma once

class QTableView;

namespace ui {

// The px the grid takes to show all its columns side by side as they are now
// wide: its frame, a shown row header and a vertical scroll bar's room included,
// the last whether the bar shows or not, so more rows never take a column's room.
int widthShowingAllColumns(const QTableView& grid);

}
