// The member picker ("Select Member from List"): a click on a member answers the
// caller through the shared values and closes, or, while `Label7` reads "Failed",
// adds the member to `MemberShortList` and stays open. Lives for the run and is
// shown modally; closing it any way but by a pick counts as Quit.
#pragma once
#include "store/table.h"
#include "ui/form_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class ButtonLabel;
class DataGrid;
class DataSource;
class FlagLabel;
}

class TMemberListWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TMemberListWindow(QWidget* parent = nullptr);
    ~TMemberListWindow() override;

    ui::DataGrid* MemberListGrid;
    QLabel* MemNoLabel;              // "Member Code"
    QLineEdit* MemNoEdit;
    ui::ButtonLabel* LastNameLabel;  // "Last Name"; a click quits
    QLineEdit* LastNameEdit;
    QPushButton* QuitBitBtn;         // "Quit without selecting Member"
    ui::FlagLabel* Label7;           // "Failed": `FailedPickMode`

    void FormShow() override;
    void MemberListGridCellClick();
    void MemNoEditChange();
    void LastNameEditChange();
    void QuitBitBtnClick();
    void FormClose() override;

    bool failedPickMode() const;

private:
    void find(bool byLastName, const QString& text);

    store::Table m_members;
    store::Table m_shortList;
    ui::DataSource* m_source;
    bool m_picked = false;   // closing by a pick, not by Quit or the close box
};
