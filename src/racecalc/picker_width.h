// A date picker wide enough for the longest date it shows. The date's own room is
// the line edit's measure (ui::editWidthToShow); what is the picker's alone is the
// room its calendar button and frame keep beside that edit.
#pragma once
#include <QString>

class QDateEdit;

namespace racecalc {

// The picker at least as wide as it must be to show `widest` whole in its edit, so a
// layout short of room takes the room from wider neighbours.
void widenPickerToShow(QDateEdit& picker, const QString& widest);

}
