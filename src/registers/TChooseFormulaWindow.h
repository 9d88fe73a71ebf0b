// The formula choice before a distance run ("Choose which Formula to use for
// Distance Calculation"): a click on a formula sets `DistanceFormula` and closes;
// closing without a click leaves it as it was. Made for one use and shown modally.
#pragma once
#include "ui/form_dialog.h"

class QLabel;

namespace ui {
class ButtonLabel;
}

class TChooseFormulaWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TChooseFormulaWindow(QWidget* parent = nullptr);

    ui::ButtonLabel* WGS84Label;    // "WGS84 Formula"
    QLabel* Label1;                 // "Recommended"
    ui::ButtonLabel* ClarkeLabel;   // "Clarke Formula"
    QLabel* Label2;                 // "Old"

    void WGS84LabelClick();
    void ClarkeLabelClick();

    // Creates the window, shows it modally and frees it.
    static void choose(QWidget* parent);
};
