/*
 * Drives modal dialogs without a user: steps queued on a ModalScript are handed the dialogs that
 * ui::showModal brings up, in order, and the result of the call is then compared. The steps are
 * queued before showModal, which returns only once its dialog is done.
 */
#include "ui/modal.h"
#include "window_test.h"

#include <QDialog>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(Modal, TheHookActsOnTheDialogOnceItIsUp)
{
    testsupport::ModalScript modals;
    QDialog dialog;
    auto* ok = new QPushButton("OK", &dialog);
    ok->setObjectName("OkButton");
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    bool upWhenActed = false;
    modals.then([&](QDialog& d) {
        upWhenActed = d.isVisible() && d.isModal();
        testsupport::click(d, "OkButton");
    });
    EXPECT_EQ(ui::showModal(dialog), QDialog::Accepted);
    EXPECT_TRUE(upWhenActed);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(Modal, ADialogLeftOpenIsRejected)
{
    testsupport::ModalScript modals;
    QDialog dialog;
    modals.then([](QDialog&) {});
    EXPECT_EQ(ui::showModal(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(Modal, ADialogOpenedFromADialogGetsTheNextStep)
{
    testsupport::ModalScript modals;
    QDialog outer, inner;
    int innerResult = -1;
    // The first step stays inside the inner showModal, which takes the second step. The inner
    // dialog is accepted; the outer one, which no step closes, ends as rejected.
    modals.then([&](QDialog&) { innerResult = ui::showModal(inner); })
        .then([](QDialog& d) { d.accept(); });
    EXPECT_EQ(ui::showModal(outer), QDialog::Rejected);
    EXPECT_EQ(innerResult, QDialog::Accepted);
    EXPECT_EQ(modals.dialogsShown(), 2);
}
