// The program's persistent windows in creation order, with a maker for each one
// that is built: adding a window is one entry here. The registry itself is
// ui/window_registry.h.
#pragma once
#include "ui/window_registry.h"

#include <vector>

namespace app {

// Every persistent window (65) in creation order, the main window first.
std::vector<ui::PersistentWindow> persistentWindows();

// Creates every built window, hidden and in order, and lets the main window keep
// to itself while the main option window is on screen.
void createProgramWindows(ui::WindowRegistry& registry);

}
