// A dialog with the two steps most windows have: a show step each time it comes
// up (not when the desktop merely restores it) and a close step however it
// closes (OK, Escape, the close box). Both run guarded: an engine error shows
// its message, and the dialog still closes.
#pragma once
#include <QDialog>

class QShowEvent;

namespace ui {

class FormDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

    virtual void FormShow() {}
    virtual void FormClose() {}

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
};

}
