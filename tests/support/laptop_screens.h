// The screens secretaries have, side by side on the offscreen platform every test
// runs on (screens.json): laptops of 1,366 x 768 (the primary) and 1,280 x 720,
// monitors of 1,280 x 1,024 and 1,920 x 1,080. A window is put on one as a user
// would put it, its frame held against the room the desktop leaves it and its
// controls against what the user can reach and see.
//
// Each desktop keeps a 48-px panel (a taskbar) along the screen's foot. The
// offscreen platform cannot declare one, so each screen is declared 48 px lower
// than its size and named after its size ("1366x768" is 1,366 x 720 on the
// platform): the program's own keepWindowsOnScreen, which reads the screen's
// available area, sees the room a real desktop leaves, as the tests do.
#pragma once
#include <QRect>
#include <QString>
#include <iosfwd>

class QScreen;
class QWidget;

namespace testsupport {

// The offscreen platform with the screens above, for a test program's main.
const char* laptopScreensPlatform();

enum class TestScreen { Laptop1366, Laptop1280, Monitor1280, Monitor1920 };
// Every screen, the largest first: a window the program made smaller on one is
// met on the next as a user moving it would meet it.
inline constexpr TestScreen testScreens[] = {TestScreen::Monitor1920, TestScreen::Monitor1280, TestScreen::Laptop1366,
                                             TestScreen::Laptop1280};

QScreen& screen(TestScreen which);
// A laptop's screen is too small for some windows whole: those scroll, and every
// control must be reached. A monitor has room for every window whole.
bool isLaptop(TestScreen which);
// The screen's size as a user knows it, panel included: "1366x768".
const char* screenName(TestScreen which);
// For a test's parameters.
void PrintTo(TestScreen which, std::ostream* out);

// What a window may take of the screen: its available area (the panel left out).
// The offscreen platform draws no title bar, so a window's frame is counted with
// one as a desktop draws it (frameWithTitleBar, ui::titleBarRoom).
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
// (QPushButton) at (1302, 640) 75 x 25", with " under Panel3 (QFrame)" when
// another widget covers it (" cut off by its parent in ..." when its centre lies
// outside its parent). A control is reached when it lies whole inside the
// part of the window's rectangle its screen's available area holds, or inside a
// scroll area's content, whose scroll reaches it, the area's view itself reached;
// and when a click at its centre lands on it, not on another widget lying over it.
// A control is a widget with no visible child widget, or a grid, list, spin box
// or drop-down list whole (its parts go with it).
QStringList unreachableControls(const QWidget& window);

// The stops Tab walks through in the shown window, from its first control round
// to it again, as QWidget::focusNextPrevChild chooses them (enabled, visible,
// taking Tab), that the user cannot see: each told as unreachableControls tells a
// covered control. A stop in a scroll area's content counts as seen where it lies
// over nothing: the area scrolls to the control Tab reaches.
QStringList coveredTabStops(const QWidget& window);

}
