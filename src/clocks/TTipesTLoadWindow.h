// The clock data window "Importing of Electronic Clocks". For one clock at a time
// the user picks the clock type (its maker's program is started), ties the clock's
// race numbers to races and to the clock's member, and has the maker's files
// interpreted into the clock table, which the window lists, prunes, prints per
// member and copies for a computer elsewhere. It lives for the run, hidden between
// uses, and opens its tables each time it is shown. Handlers only wire controls to
// the clock engines.
#pragma once
#include "clock_types.h"

#include "store/table.h"
#include "ui/form_dialog.h"

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TPrintImportWindow;

namespace clocks {
struct InterpretationOutcome;
struct InterpretationRequest;
}

namespace ui {
class ButtonLabel;
class DataGrid;
class DataSource;
class DriveList;
class FlagLabel;
class FolderList;
}

class TTipesTLoadWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TTipesTLoadWindow(QWidget* parent = nullptr);
    ~TTipesTLoadWindow() override;

    // What the interpretation reads: the clock code, the clock's name, and
    // "RaceNo" once a race number was picked since the window was shown.
    ui::FlagLabel* Label37;
    QLabel* Label33;
    ui::FlagLabel* Label35;
    QLineEdit* Edit1;   // "Com Port No:", Benzing only
    QLineEdit* Edit2;   // "Tipes Breeder No"
    QListWidget* ListBox2;
    QListWidget* ListBox3;
    ui::FolderList* DirectoryListBox1;   // hidden: the program folder
    ui::DriveList* DriveComboBox1;
    ui::FolderList* DirectoryListBox2;

    QFrame* Panel1;   // TauRIS files
    QFrame* Panel2;   // logos
    QFrame* Panel5;   // export
    QFrame* Panel6;   // clock rows
    QFrame* Panel7;   // help
    QFrame* Panel9;   // allocation
    // The clock types' instruction panels, by `clocks::InstructionPanel` (None unused).
    std::array<QFrame*, 6> instructionPanels{};

    ui::ButtonLabel *Image1, *Image2, *Image3, *Image4, *Image5, *Image6, *Image7, *Image8, *Image9, *Image10;
    ui::DataGrid* DBGrid1;   // ElectronicClocks3
    ui::DataGrid* DBGrid2;   // ElecTemp
    ui::DataGrid* DBGrid3;   // MembersList1
    ui::DataGrid* DBGrid5;   // RaceMap1, races flown "N"
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8, *BitBtn9;
    QPushButton *BitBtn11, *BitBtn14, *BitBtn15, *BitBtn16, *BitBtn18, *BitBtn19, *BitBtn20, *BitBtn21;
    QPushButton *BitBtn22, *BitBtn23, *BitBtn24, *TransferBitBtn;
    ui::ButtonLabel* Label46;

    store::Table ElTable;   // the clock table
    store::Table SKTable;   // Skoon

    void FormShow() override;
    void FormClose() override;
    void Image1Click() { chooseClock(0); }
    void Image2Click() { chooseClock(1); }
    void Image3Click() { chooseClock(2); }
    void Image4Click() { chooseClock(3); }
    void Image5Click() { chooseClock(4); }
    void Image6Click() { chooseClock(5); }
    void Image7Click() { chooseClock(6); }
    void Image8Click() { chooseClock(7); }
    void Image9Click() { chooseClock(8); }
    void Image10Click() { chooseClock(9); }
    void ListBox2Click();
    void DBGrid5CellClick();
    void DBGrid3CellClick();
    void BitBtn9Click();
    void BitBtn16Click();
    void BitBtn8Click();
    void BitBtn7Click();
    void BitBtn4Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn11Click();
    void TransferBitBtnClick();
    void BitBtn15Click();
    void BitBtn18Click();
    void BitBtn22Click();
    void BitBtn23Click();
    void BitBtn5Click();
    void BitBtn1Click();
    void BitBtn6Click();
    // The instruction panels' "Close": Tipes, Tipes Window, Bricon old, Unikon, Tauris.
    void BitBtn20Click() { closeInstructions(clocks::InstructionPanel::Tipes); }
    void BitBtn24Click() { closeInstructions(clocks::InstructionPanel::TipesWindow); }
    void BitBtn19Click() { closeInstructions(clocks::InstructionPanel::BriconOld); }
    void BitBtn21Click() { closeInstructions(clocks::InstructionPanel::Unikon); }
    void BitBtn14Click() { closeInstructions(clocks::InstructionPanel::Tauris); }
    // A click on a clock row only makes it current, which the grid does itself.
    void DBGrid1CellClick() {}
    // Each posted row goes to disk at once.
    void ElTableAfterOpen();
    void SKTableAfterOpen();

    // The member print, made with the window and kept for the run.
    TPrintImportWindow* printWindow() const { return m_printWindow; }

private:
    void buildLogoPanel();
    void buildAllocationPanel();
    void buildClockPanel();
    void buildSidePanels();
    void layOut();
    void chooseClock(int index);
    void closeInstructions(clocks::InstructionPanel panel);
    void showOutcome(const clocks::InterpretationOutcome& outcome);
    clocks::InterpretationRequest request() const;
    std::string programFolder() const;
    void openClockTable();
    // A grid's row may still be typed into: post it before anything reads the tables.
    void postOpenEdits();
    bool racePicked();
    // Nothing allocated and no race number picked.
    void emptyAllocation();
    void refreshSources();

    store::Table m_races, m_members, m_allocation, m_printRows, m_fanciers;
    ui::DataSource *m_raceSource, *m_memberSource, *m_allocationSource, *m_clockSource;
    TPrintImportWindow* m_printWindow;
};
