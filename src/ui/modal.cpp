/*
 * One process-wide hook decides how dialogs run: while it is empty, exec() runs the loop;
 * otherwise the hook acts on the shown dialog before showModal returns.
 */
#include "modal.h"

#include <QDialog>

namespace ui {

namespace {
ModalHook& hook()
{
    static ModalHook installed;
    return installed;
}
}

int showModal(QDialog& dialog)
{
    if (!hook())
        return dialog.exec();
    dialog.setModal(true);
    dialog.show();
    const ModalHook act = hook();   // the hook may install another for a nested dialog
    act(dialog);
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

void setModalHook(ModalHook installed) { hook() = std::move(installed); }

}
