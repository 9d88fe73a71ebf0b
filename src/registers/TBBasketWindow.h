// "Basketing/Shipping of Birds": member by member and bird by bird, the birds each
// member sends to a race go into the next hen or cock basket with their rubber
// band number; nominations are created for the race, and the bird last accepted
// is noted for nominations and pool entries. It prints a member's basketing list
// and keeps the basket numbers. Lives for the run and is shown beside other
// windows; each showing starts again with an empty short list.
#pragma once
#include "race/pool_offers.h"
#include "registers/basket_nominations.h"
#include "registers/basket_tables.h"
#include "store/table.h"
#include "ui/form_dialog.h"

#include <memory>
#include <optional>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace registers {
class BasketAcceptance;
}

namespace ui {
class DataGrid;
class DataSource;
class LookupList;
class PanelStack;
}

class TBBasketWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TBBasketWindow(QWidget* parent = nullptr);
    ~TBBasketWindow() override;

    // "Select Race"
    QFrame* RacePanel;
    ui::DataGrid* DBGrid3;                 // `RaceMap1`.`RaceName`
    QPushButton* NewRaceAddBitBtn;         // "Add New Race to List"
    // "Select Members Short List"
    QFrame* MembersPanel;
    ui::DataGrid* MemberDBGrid;            // `MembersList1`: `MemNo`, `MemberName`
    // "Selected Members Short List"
    QFrame* ShortListPanel;
    ui::DataGrid* ShortDBGrid;             // `MemberShortList`
    QPushButton* UseBitBtn;                // "Use"
    QPushButton* DeleteBitBtn;             // "Delete"
    // "Enter Basketing Detail"
    QFrame* EntryPanel;
    QLineEdit* RingNoEdit;                 // "Enter RingNo/BandNo"
    QLineEdit* RubberEdit;                 // "Race Rubber Band No"
    QPushButton* AcceptBitBtn;             // "Accept Detail"
    QLabel* Label21;                       // the prompt line
    // The member's birds
    QFrame* BirdsPanel;
    ui::DataGrid* BirdRegDBGrid;           // `BirdTemp1`
    // "Birds Basketed for"
    QFrame* BasketedPanel;
    QLabel* BasketedNameLabel;             // the member in use
    QLabel* BasketedCountLabel;            // the member's birds basketed for the race
    ui::DataGrid* BasketDBGrid;            // `BirdBasket` of the race
    QPushButton* BitBtn3;                  // "Clear File"
    QPushButton* BitBtn4;                  // "Delete Selected Bird"
    // "Nominations and Pools"
    ui::PanelStack* PoolStack;             // the nominations panel and the two pool panels behind it
    QFrame* NominationsPanel;
    QLineEdit* NominationNameEdit;         // "Name"
    ui::LookupList* NominationTypeDBLookupComboBox;    // "Type": `NomType`
    ui::LookupList* NominationLevelDBLookupComboBox;   // "Level": `NomLevel`
    QLineEdit* ValueEdit;                  // "Money Value"
    QPushButton* AddNominationBitBtn;      // "Add New Nomination"
    QListWidget* AddNomDBLookupListBox;    // "Existing Nominations" of the race
    QPushButton* BitBtn1;                  // "Add Progressive Pools"
    QPushButton* BitBtn2;                  // "Add Normal Pools"
    // "Normal Pools"
    QFrame* NormalPanel;
    ui::LookupList* DBLookupComboBox1;     // the level: `NomLevel`
    ui::DataGrid* DBGrid1;                 // the race's normal pools of the level
    QLabel* PrizeMoneyLabel;               // beside "Prize Money :"
    QPushButton* NorOKBitBtn;              // "O K"
    QPushButton* NorNoBitBtn;              // "N O"
    // "Progressive Pools"
    QFrame* ProgressivePanel;
    ui::LookupList* ProgDBLookupComboBox;  // the level: `NomLevel`
    ui::DataGrid* DBGrid2;                 // the race's progressive pools of the level
    QLabel* CostLabel;                     // beside "Total Cost of Pool: "
    QLabel* PayoutLabel;                   // beside "First Prize Payout:"
    QPushButton* ProgOKBitBtn;             // "O K"
    QPushButton* BitBtn5;                  // "N O"
    // The buttons
    QFrame* ButtonsPanel;
    QPushButton* BirdRegBitBtn;            // "Bird Registration"
    QPushButton* PrintBitBtn;              // "Print Member Basketing List"
    QPushButton* AllocateBitBtn;           // "Allocate Basket Numbers"
    QPushButton* TransferBitBtn;           // "Transfer Between PC's"
    QPushButton* CloseBitBtn;              // "Close"

    void FormShow() override;
    void FormClose() override;
    void DBGrid3CellClick();
    void NewRaceAddBitBtnClick();
    void MemberDBGridCellClick();
    void ShortDBGridCellClick();
    void UseBitBtnClick();
    void DeleteBitBtnClick();
    void RingNoEditChange();
    void BirdRegDBGridCellClick();
    void AcceptBitBtnClick();
    void NominationLevelDBLookupComboBoxExit();
    void AddNominationBitBtnClick();
    void AddNomDBLookupListBoxClick(QListWidgetItem* item);
    void BitBtn1Click();
    void BitBtn2Click();
    void DBLookupComboBox1Click();
    void DBGrid1CellClick();
    void NorOKBitBtnClick();
    void NorNoBitBtnClick();
    void ProgDBLookupComboBoxClick();
    void DBGrid2CellClick();
    void ProgOKBitBtnClick();
    void BitBtn5Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BirdRegBitBtnClick();
    void PrintBitBtnClick();
    void AllocateBitBtnClick();
    void TransferBitBtnClick();
    void CloseBitBtnClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The prompt line after an accept.
    static inline const QString nominatePrompt = QStringLiteral("Should Bird be Nominated - Select NOW!");

    QFrame* buildRacePanel();
    QFrame* buildMembersPanel();
    QFrame* buildShortListPanel();
    QFrame* buildEntryPanel();
    QFrame* buildBirdsPanel();
    QFrame* buildBasketedPanel();
    QFrame* buildNominationsPanel();
    QFrame* buildNormalPanel();
    QFrame* buildProgressivePanel();
    QFrame* buildButtonsPanel();
    void connectHandlers();

    const std::string& race() const;
    void bindTables();
    // The basketed grid bound to the race picked; and its rows read again, on the
    // bird held when there is one.
    void bindBasketedBirds();
    void showBasketedBirds();
    void showCount();
    void refillNominations();
    // The basket-number window, made for this one use; afterwards the work goes on.
    void showBasketNumbers();
    void enableAfterBaskets();
    // The controls that note on the bird held, enabled only while one is held.
    void holdBird(const std::optional<registers::BasketKey>& bird);
    void setPoolButtons(bool enabled);
    // A note on the bird held: shown when written, else its message (a bird gone is held no more).
    bool noted(const registers::BirdNoteOutcome& outcome);
    void backToNominations();
    // A level picked in a pool panel: the race's pools of that level in its grid.
    const race::PoolOffer* showPools(race::PoolKind kind, const QString& levelText, store::Table& pools, ui::DataSource& source);
    void takeMember(const registers::BasketMember& member);

    store::Table m_races, m_members, m_shortList, m_birds, m_basket, m_types, m_levels, m_normalPools, m_progPools;
    ui::DataSource* m_raceSource;
    ui::DataSource* m_memberSource;
    ui::DataSource* m_shortSource;
    ui::DataSource* m_birdSource;
    ui::DataSource* m_basketSource;
    ui::DataSource* m_typeSource;
    ui::DataSource* m_levelSource;
    ui::DataSource* m_normalSource;
    ui::DataSource* m_progSource;

    // The accept's tables, held open while the window is up.
    std::unique_ptr<registers::BasketAcceptance> m_acceptance;
    registers::BasketMember m_memberInUse;
    // Nominations and pool entries go to this bird: the one last accepted (or found basketed already).
    std::optional<registers::BasketKey> m_heldBird;
    const race::PoolOffer* m_normalOffer = nullptr;
    const race::PoolOffer* m_progOffer = nullptr;
    std::string m_pickedNormalPool;
    std::optional<double> m_pickedStake;
};
