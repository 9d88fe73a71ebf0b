// The member register ("Member Register"): the organisation's members with their
// clubs, addresses, loft co-ordinates and clocks, added, changed and deleted here.
// It lives for the run and is shown beside other windows; each showing binds its
// tables and each close completes every member's distance rows and lets them go.
#pragma once
#include "registers/member_register.h"
#include "store/table.h"
#include "ui/form_dialog.h"

#include <QString>
#include <array>
#include <optional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

namespace ui {
class DataGrid;
class DataSource;
class LookupList;
}

class TMemberWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TMemberWindow(QWidget* parent = nullptr);
    ~TMemberWindow() override;

    QLineEdit* MemNoEdit;
    ui::LookupList* ClubLookup;   // "Select Club"
    QLabel* Label18;              // the club chosen, shown as "Club Name"
    QLineEdit* GroupEdit;
    QLineEdit* FirstNameEdit;
    QLineEdit* LastNameEdit;
    std::array<QLineEdit*, 4> AddressEdits;   // Address1Edit .. Address4Edit
    QLineEdit* PostalCodeEdit;
    // Lat1Edit, Lat2Edit, Lat3Edit, Long1Edit, Long2Edit, Long3Edit
    std::array<QLineEdit*, 6> CoordinateEdits;
    QLineEdit* HomeTelEdit;
    QLineEdit* WorkTelEdit;
    QLineEdit* CellTelEdit;
    QLineEdit* IDNoEdit;
    QComboBox* ClockComboBox;     // "Type of Clock"
    QPushButton* BitBtn2;         // "Add"
    QPushButton* MemberBitBtn;    // "Change"
    QPushButton* AbortBitBtn;     // "Delete"
    QPushButton* CloseBitBtn;
    QStackedWidget* RegisterStack;   // the register view, or the notes in front of it
    QLabel* Label21;              // `MemNo` of the member picked or last saved
    QLabel* Label8;               // its `MemberName`; never shown
    ui::DataGrid* MemberDBGrid;   // "View of Member's Register"
    QFrame* MemberNotesPanel;
    QPlainTextEdit* NotesMemo;
    QPushButton* NotesCloseBitBtn;

    void FormShow() override;
    void MemberDBGridCellClick();
    void BitBtn2Click();
    void MemberBitBtnClick();
    void AbortBitBtnClick();
    void CloseBitBtnClick();
    void NotesCloseBitBtnClick();
    void MemNoEditExit();
    void ClubLookupClick(const QString& club);
    void FormClose() override;

private:
    void buildControls();
    QWidget* buildEntry();
    QWidget* buildRegisterView();
    registers::MemberDraft draftOnScreen() const;
    void showDraft(const registers::MemberDraft& draft);
    // A refused Add or Change: its message (none for an empty code) and the focus on the field at fault.
    void refuse(const registers::MemberVerdict& verdict);
    // A member just added or changed: its co-ordinates shown as stored (empty ones as
    // 0), and taken as the member worked on.
    void keepSaved(const registers::MemberDraft& draft, const registers::PickedMember& member);
    // The member now worked on: the old-value labels, the shared values and the grid.
    void takeMember(const registers::PickedMember& member);
    race::Level level() const;

    store::Table m_members;
    store::Table m_clubs;
    ui::DataSource* m_memberSource;
    ui::DataSource* m_clubSource;
    // Change and Delete act only on a member picked (or added) in this showing.
    std::optional<registers::PickedMember> m_picked;
};
