/*
 * Runs the close step before the dialog ends with its result, and the show step after the base
 * class has handled the event.
 */
#include "form_dialog.h"

#include "guard.h"

#include <QShowEvent>

namespace ui {

void FormDialog::done(int result)
{
    runGuarded([this] { FormClose(); });
    QDialog::done(result);
}

void FormDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        runGuarded([this] { FormShow(); });
}

}
