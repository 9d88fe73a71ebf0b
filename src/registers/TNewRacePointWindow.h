// "Add New Race Station ": stations added one after another, each with its
// co-ordinates and a distance row for every member. Closing it, by "Do not Add -
// Exit", Esc or the close box, purges nameless stations, completes every member's
// distance rows and hands back to the race programme. Lives for the run, shown
// beside other windows.
#pragma once
#include "registers/station_controls.h"
#include "ui/form_dialog.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TNewRacePointWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TNewRacePointWindow(QWidget* parent = nullptr);

    QLineEdit* NameEdit;    // "Race Station" / "Name"; emptied whenever it takes the focus
    // Lat1Edit, Lat2Edit, Lat3Edit, Long1Edit, Long2Edit, Long3Edit
    registers::CoordinateEdits CoordinateEdits;
    QPushButton* BitBtn1;   // "Add Distance Point", the default button
    QPushButton* BitBtn2;   // "Do not Add - Exit"
    QPlainTextEdit* Memo1;  // the aqua panel: a station is a town, not a race

    void FormShow() override;
    void BitBtn1Click();
    void BitBtn2Click();
    void FormClose() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_shown = false;   // shown for the open organisation since the last close
};
