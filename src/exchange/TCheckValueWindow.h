// "Select  Items to Check on Import": the checks a race import runs, shown modally
// before the import window. Each box sets its check for the run as it changes
// state; showing ticks the usual ones. Lives for the run; writes no table.
#pragma once
#include "ui/form_dialog.h"

class QCheckBox;
class QPushButton;

class TCheckValueWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TCheckValueWindow(QWidget* parent = nullptr);

    QCheckBox* CheckBox1;   // "Member Detail"
    QCheckBox* CheckBox2;   // "Distances"
    QCheckBox* CheckBox3;   // "Bird Registered"
    QCheckBox* CheckBox4;   // "Seconds per hour Allowed"
    QCheckBox* CheckBox5;   // "Dark Hours"
    QPushButton* BitBtn1;   // "OK"

    void FormShow() override;
    void BitBtn1Click();
};
