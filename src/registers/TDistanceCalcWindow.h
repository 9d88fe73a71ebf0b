// "Distance Points and Member Distances": where all distance work starts. Its two
// runs reckon every member's distance to every station, from the co-ordinates or
// through the break point, after the formula choice; its other buttons open the
// station and distance windows, and it steps aside (hidden) while the manual
// entry, the copy or the break point is open. Lives for the run, shown beside
// other windows; each showing reads the unit and purges nameless rows.
#pragma once
#include "ui/form_dialog.h"

#include <functional>
#include <string>

class QPushButton;

class TDistanceCalcWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TDistanceCalcWindow(QWidget* parent = nullptr);

    QPushButton* BitBtn6;   // "Calculate Members/Flyers Distances on CO-ORDINATES"
    QPushButton* BitBtn7;   // "Calculate Member/Flyer Distances on BREAKPOINT"
    QPushButton* BitBtn2;   // "Manual Capturing Member/Flyer Distances"
    QPushButton* BitBtn3;   // "Copy Member's/Flyer's distance to Another Member"
    QPushButton* BitBtn4;   // "Enter/Change BREAKPOINT Co-ordinates"
    QPushButton* BitBtn5;   // "Change DISTANCE POINT/RACE STATION Co-ordinates"
    QPushButton* BitBtn8;   // "Delete Distance Point/Race Station"
    QPushButton* BitBtn1;   // "Close"

    void FormShow() override;
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn8Click();
    void BitBtn1Click();

    // A window this one stepped aside for, or the station co-ordinates window, has
    // closed: back on screen.
    void showAgain();

private:
    // The modal window runs while this one is hidden.
    void asideFor(const std::function<void()>& modal);

    std::string m_measure;   // `FixList`.`Measure`, read at the showing
};
