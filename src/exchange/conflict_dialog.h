// What the conflict dialogs of an import share: a heading, rows of values for the
// two sides ("Club" the imported file, "Fed/Union" the open organisation), and
// buttons that each write an answer and close. The close box gives the dialog's
// neutral answer, written by its FormClose when no button was pressed.
#pragma once
#include "ui/form_dialog.h"

#include <QStringList>

#include <functional>

class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace exchange {

class ConflictDialog : public ui::FormDialog {
    Q_OBJECT
public:
    ConflictDialog(const char* objectName, const QString& heading, QWidget* parent);

protected:
    // A note line under the heading or a button.
    QLabel* addNote(const QString& text);
    // One row of values, its caption first; the value labels get the given names.
    std::vector<QLabel*> addSideRow(const QString& caption, const QStringList& values,
                                    const std::vector<const char*>& names = {});
    QPushButton* addAnswerButton(const char* name, const QString& caption, std::function<void()> answer);
    void FormShow() override { m_answered = false; }
    void FormClose() override;
    // The answer of the close box.
    virtual void neutralAnswer() {}

    QVBoxLayout* m_layout;
    QGridLayout* m_sides;
    int m_sideRows = 0;
    bool m_answered = false;
};

}
