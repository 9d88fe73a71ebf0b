// The working windows of an open organisation are the persistent windows other than
// the main window and the main option window. They are closed when the organisation
// is left or another one is opened, so none keeps working on tables of an
// organisation that is no longer open.
#pragma once

namespace ui {
class WindowRegistry;
}

namespace app {

// Closes, as their close box would, the working windows on screen.
void closeWorkingWindows(const ui::WindowRegistry& registry);

}
