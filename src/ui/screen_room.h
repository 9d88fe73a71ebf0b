// Windows on the screens users have: a laptop's 1,366 x 768 as well as a large
// monitor. A window laid out larger than a small screen builds its controls in a
// scroll area (scrollingContent), so it can be made smaller than what it shows
// and every control stays reachable; and no window opens larger than the room its
// screen leaves it (keepWindowsOnScreen), title bar included.
#pragma once

class QObject;
class QWidget;

namespace ui {

// The room a desktop's title bar takes above a window, counted where the window's
// frame does not report one yet (before its first showing, or on a platform that
// draws none).
constexpr int titleBarRoom = 32;

// Fills `window` with a scroll area and returns the widget inside it, on which the
// window builds its controls (as their parent, and for its layout). The window's
// size hint is the content's whole size, so it opens showing everything where the
// screen has room; its least size is small, so it can be made to fit a smaller one.
// Opened on a screen too short for it, it is made wider by its scroll bar, where
// the room allows, so that only its height scrolls.
// Give the content its size as the window's own would be given (a layout, or
// setMinimumSize for controls placed by hand).
QWidget* scrollingContent(QWidget& window);

// From now on every top-level window the application shows is kept, as it shows,
// with its frame and a title bar's room inside its screen's available area: made
// smaller where its least size allows, and moved in. The returned filter belongs
// to `application`.
QObject* keepWindowsOnScreen(QObject& application);

}
