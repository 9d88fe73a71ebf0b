// "Pre-Race Nominations Capture": before a race the club picks the race (its race
// file made when missing), creates the race's nominations, picks a member, types
// each bird's ring, letters and year, chooses nominations and pools, and writes
// the bird with its seven nomination strings into the race file, where the race
// entry finds it when the bird is clocked. Club level only; lives for the run,
// shown beside other windows. Each showing binds its tables, each closing lets
// them go. The table work is registers/pre_race_capture.h and pre_race_nominations.h.
#pragma once
#include "registers/bird_warning.h"
#include "registers/pre_race_capture.h"
#include "store/table.h"
#include "ui/form_dialog.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class ButtonLabel;
class DataGrid;
class DataSource;
class FlagLabel;
class LookupList;
class PanelStack;
}

class TPreRace : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TPreRace(QWidget* parent = nullptr);
    ~TPreRace() override;

    ui::DataGrid* DBGrid1;                 // "Select Race": `Flown`, `RaceName`
    ui::DataGrid* DBGrid2;                 // "Select Member/Flyer": `MemberName`, `MemNo`
    QLabel* Label23;                       // the race picked
    QLabel* Label24;                       // the member picked
    QListWidget* NominationListBox1;       // "Nominations": the race's nominations, then its pool offers
    QListWidget* NominationListBox;        // "Selected": the items chosen for the bird
    ui::ButtonLabel* SelectedLabel;        // the caption "Selected": a click writes
    QGroupBox* CreateGroup;                // "Create Nomination"
    QLineEdit* Edit7;                      // "Nomination Name"
    QLineEdit* Edit8;                      // "Money Value"
    ui::LookupList* NominationTypeDBLookupComboBox;    // "Type": `NomType`
    ui::LookupList* NominationLevelDBLookupComboBox;   // "Level": `NomLevel`
    ui::PanelStack* PanelStack1;           // the main panel with the percentage and pool panels behind it
    QFrame* MainPanel;                     // the bird fields
    QLineEdit* RingEdit;                   // "RingNo"
    QLineEdit* LetEdit;                    // "Letters"
    QLineEdit* YearEdit;                   // "Year"
    QPushButton* WriteBitBtn;              // "Write"
    QFrame* PercentagePanel;               // "Enter % of how Nom to be paid"
    std::array<QLineEdit*, 12> Ed;         // Ed1 .. Ed12: "1st" .. "12th"
    QLineEdit* PrizeEdit;                  // "Total Prize Money"
    QPushButton* AddNomBitBtn;             // "Add Nomination"
    QFrame* Panel8;                        // "Progressive Pools"
    ui::DataGrid* DBGrid4;                 // `ProgTemp`: `PoolAmount`, `Cost`, `Payout`
    QPushButton* ProgOk;
    QFrame* Panel7;                        // "Normal Pools"
    ui::DataGrid* DBGrid5;                 // `NormalTemp`: `Name`, `Value`, `P1st`, `P2nd`, `P3rd`, `Total`
    QPushButton* CompletedBitBtn;          // "Completed"
    ui::DataGrid* DBGrid3;                 // the race file, editable
    QPushButton* DeleteBitBtn;             // "Delete Selected record"
    QPushButton* CloseBitBtn;              // "Close"
    ui::FlagLabel* Label25;                // "One": the bird is written with the race's one nomination
    ui::FlagLabel* ColLabel;               // the register's `Colour` of the ring typed
    ui::FlagLabel* SexLabel;               // its `Sex`
    ui::FlagLabel* YearLabel;              // its `Year` as the register stores it

    void FormShow() override;
    void FormClose() override;
    void DBGrid1CellClick();
    void DBGrid2CellClick();
    void Edit7Exit();
    void NominationTypeDBLookupComboBoxClick();
    void NominationLevelDBLookupComboBoxClick();
    void AddNomBitBtnClick();
    void RingEditChange();
    void RingEditExit();
    void LetEditEnter();
    void LetEditChange();
    void LetEditExit();
    void YearEditExit();
    void NominationListBox1Click(int row);
    void NominationListBoxClick(int row);
    void SelectedLabelClick();
    void WriteBitBtnClick();
    void DBGrid4CellClick();
    void ProgOkClick();
    void DBGrid5CellClick();
    void CompletedBitBtnClick();
    void DeleteBitBtnClick();
    void CloseBitBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildPickers();
    QWidget* buildNominations();
    QWidget* buildPanels();
    QWidget* buildRaceFile();
    // The length check of the level picked: its message, the focus back on the name.
    void levelFits();
    void refreshAll();
    void connectHandlers();

    // The ring is complete (left, 8 characters, or Write): the "Only" refusal, the
    // flag of a single-nomination race and, when `mayWrite`, that race's write.
    // False when the "Only" rule refused the ring.
    bool ringComplete(bool mayWrite);
    // After a complete bird: no offers is told, one nomination writes, else the offers turn aqua.
    void birdComplete(bool mayWrite);
    void write();
    void tell(const std::string& message);
    // The window puts the focus somewhere itself (back on the ring after a write):
    // the field that loses it is not being left by the user.
    void placeFocus(QWidget* widget);
    // The focus leaves a field because the user moved it, not for a box or the window's own move.
    bool userLeaves() const { return !m_telling && !m_placingFocus; }
    QString selectedOffer() const;
    void markOffers(bool waiting);
    std::vector<std::string> items(const QListWidget* list) const;
    std::vector<std::string> offers() const { return items(NominationListBox1); }
    registers::CapturedBird birdOnScreen() const;
    registers::WarnedBird warnedBird() const;
    void backToMainPanel();

    store::Table m_races, m_members, m_types, m_levels, m_birds, m_raceFile, m_progTemp, m_normalTemp;
    ui::DataSource *m_raceSource, *m_memberSource, *m_typeSource, *m_levelSource, *m_raceFileSource,
        *m_progSource, *m_normalSource;
    std::optional<registers::RaceChoice> m_race;
    std::unique_ptr<registers::BirdCapture> m_capture;   // Write's tables, for the race picked (or none)
    std::optional<registers::CaptureMember> m_member;
    std::string m_regOption;                // `FixList`.`RegOption` as the window was shown
    std::optional<double> m_stake;          // the stake picked since the progressive panel opened
    QString m_ringChecked;                  // the ring whose completion ran last
    bool m_ringToldEmpty = false;           // "RingNo/BandNo must be entered!" told for this empty ring
    bool m_busy = false;                    // a handler is writing the fields itself
    bool m_telling = false;                 // a message or the warning is up
    bool m_placingFocus = false;            // the window is moving the focus itself
};
