// "Specify Bird Registration Criteria": whether only registered birds may fly and
// whether each team's birds need their own registration. Made for one showing of
// the bird register and shown modally; every choice, the user's or the one the
// opening selects, is stored in `FixList` at once, so there is nothing to cancel.
#pragma once
#include "store/table.h"
#include "ui/form_dialog.h"

class QPushButton;
class QRadioButton;

class TNomSpecifyWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TNomSpecifyWindow(QWidget* parent = nullptr);
    ~TNomSpecifyWindow() override;

    QRadioButton* RadioButton1;   // "Only Registered Birds may be Flown"
    QRadioButton* RadioButton2;   // "Any Bird may fly - No registration needed"
    QRadioButton* RadioButton3;   // "Birds need not be registered for each team"
    QRadioButton* RadioButton4;   // "The birds for each team must be registered seperately"
    QPushButton* BitBtn1;         // "Accept"

    void FormShow() override;
    void FormClose() override;
    void BitBtn1Click();

private:
    store::Table m_fixList;
};
