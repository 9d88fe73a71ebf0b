// "Change/Add Break Point Details": the break point's co-ordinates, written over
// the first `BreakPoint` row (or into a new one) by "O K" once every field passes.
// Made for one use and shown modally.
#pragma once
#include "registers/station_controls.h"
#include "ui/form_dialog.h"

class QPushButton;

class TBreakPointForm : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TBreakPointForm(QWidget* parent = nullptr);

    // Lat1Edit, Lat2Edit, Lat3Edit, Long1Edit, Long2Edit, Long3Edit
    registers::CoordinateEdits CoordinateEdits;
    QPushButton* BitBtn1;   // "O K"

    void FormShow() override;
    void BitBtn1Click();
    // A field left empty reads "0".
    void CoordinateEditExit(QLineEdit* edit);
};
