// Room for what a window shows: a grid kept as wide as its columns,
// so no column waits behind a sideways scroll, a drop-down list as wide as its
// entries, and a wrapped caption as tall as its lines, which a layout otherwise
// sizes for one line.
#pragma once

class QComboBox;
class QLabel;
class QWidget;

namespace ui {

class DataGrid;

// From now on the grid is never narrower than its columns together, with room for
// the vertical scroll bar whether shown or not; as columns widen to what they hold,
// the grid and its window widen with them.
void widenToColumns(DataGrid& grid);
// From now on the drop-down list is never narrower than its longest entry.
void widenToEntries(QComboBox& list);

// widenToColumns for every grid of the window, widenToEntries for every drop-down list.
void makeRoomForContents(QWidget& window);

// The caption, word-wrapped, is given the width of its text shared over `lines`
// lines at the least and the height those lines take there, so the window never
// squeezes it to fewer.
void keepWrappedWhole(QLabel& caption, int lines);

}
