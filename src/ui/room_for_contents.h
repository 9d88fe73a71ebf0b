// Room for what a window shows: a drop-down list as wide as its entries, and a
// wrapped caption as tall as its lines, which a layout otherwise sizes for one
// line. Grids get none here: they scroll sideways, and a window's least size
// never follows the data it shows.
#pragma once

class QComboBox;
class QLabel;
class QWidget;

namespace ui {

// From now on the drop-down list is never narrower than its longest entry.
void widenToEntries(QComboBox& list);

// widenToEntries for every drop-down list of the window.
void makeRoomForContents(QWidget& window);

// The caption, word-wrapped, is given the width of its text shared over `lines`
// lines at the least and the height those lines take there, so the window never
// squeezes it to fewer.
void keepWrappedWhole(QLabel& caption, int lines);

}
