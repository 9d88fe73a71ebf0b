// What a user reaches as one control, for the checks of what covers or cuts it:
// a widget with no child widget inside it, or a grid, list, memo, spin box or
// drop-down list whole, whose parts go with it. A scroll area is none: its content is.
#pragma once

class QWidget;

namespace ui {

// Which children make a widget a container rather than a control: all of them,
// or only those shown now (a panel whose controls are all hidden is then one).
enum class ChildrenCounted { All, Shown };

bool isControl(const QWidget& w, ChildrenCounted counted);

}
