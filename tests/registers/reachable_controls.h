// Which controls of a shown window a user cannot get at: a control lies whole
// inside every widget around it up to the window, unless a scroll area on the way
// brings it into view by scrolling.
#pragma once
#include <QString>
#include <QStringList>

class QWidget;

namespace testsupport {

// The object names (a nameless control: its class and caption) of the window's
// visible controls that lie, wholly or in part, outside the window or outside a
// widget they sit in, and that no scroll area reaches; empty when every one can
// be reached.
QStringList unreachableControls(const QWidget& window);

}
