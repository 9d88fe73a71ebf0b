// "Wrong Race Name to use for Race File": the fixed note shown when a race file
// cannot be made under the race's name, by the race switch of "Calculate Races"
// and by the import of another organisation's races. Lives for the run, shown
// modally; its one button closes it.
#pragma once
#include "ui/form_dialog.h"

#include <array>

class QPushButton;

class TFileNameWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TFileNameWindow(QWidget* parent = nullptr);

    // Its ten lines, in order, as labels Label1 .. Label10.
    static const std::array<const char*, 10>& lines();

    QPushButton* BitBtn1;   // "OK"
    void BitBtn1Click();
};
