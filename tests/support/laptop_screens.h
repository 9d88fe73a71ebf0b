// The screens secretaries have, side by side on the offscreen platform every test
// runs on (screens.json): a 1,366 x 768 laptop, the primary, and a 1,280 x 1,024
// monitor. A window is put on one as a user would put it, its frame held against
// the room the desktop leaves it and its controls against what the user can reach.
#pragma once
#include <QRect>
#include <QString>

class QScreen;
class QWidget;

namespace testsupport {

// The offscreen platform with the screens above, for a test program's main.
const char* laptopScreensPlatform();

// The laptop (1,366 x 768) and the monitor (1,280 x 1,024).
QScreen& laptopScreen();
QScreen& monitorScreen();

// What a window may take of the screen: its available area (a desktop's panels
// left out). The offscreen platform draws no title bar, so a window's frame is
// counted with one as a desktop draws it (frameWithTitleBar, ui::titleBarRoom).
QRect usableArea(const QScreen& screen);
QRect frameWithTitleBar(const QWidget& window);

// Shows the window on the screen with its frame at the usable area's top left,
// the best a user can do, and tells what of its frame lies outside the usable
// area ("" when none): "frame 1433 x 756 at (0, 0) on 1366x768: 67 px past the
// right edge".
QString placeOn(QWidget& window, QScreen& screen);
// What of the shown window's frame lies outside the screen's usable area where it
// stands now, told as placeOn tells it.
QString outsideOf(const QWidget& window, const QScreen& screen);

// The visible controls of the shown window a user cannot reach, each as "Close
// (QPushButton) at (1302, 640) 75 x 25". A control is reached when it lies whole
// inside the part of the window's rectangle its screen's available area holds, or
// inside a scroll area's content, whose scroll reaches it, the area's view itself
// reached. A control is a widget with no visible child widget, or a grid, list,
// spin box or drop-down list whole (its parts go with it).
QStringList unreachableControls(const QWidget& window);

}
