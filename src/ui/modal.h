// Modal dialogs. In the program a dialog runs its own loop until it closes; a test
// installs a hook instead, which gets the dialog once it is up, fills it in and
// presses its buttons, so no test ever waits on a loop.
#pragma once
#include <functional>

class QDialog;

namespace ui {

// Shows the dialog modally and returns its result once it has closed.
int showModal(QDialog& dialog);

// With a hook in place showModal shows the dialog, calls the hook and, should the
// hook leave the dialog open, rejects it. An empty hook restores the real loop.
using ModalHook = std::function<void(QDialog&)>;
void setModalHook(ModalHook hook);

}
