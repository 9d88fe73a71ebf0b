// Room for what a control shows where the UI library gives no measure of it: a
// date box kept wide enough for the longest date it shows.
#pragma once
#include <QString>

class QDateEdit;

namespace racecalc {

// The picker at least as wide as it must be to show `widest` whole, so a layout
// short of room takes the room from wider neighbours.
void fitWidthTo(QDateEdit* picker, const QString& widest);

}
