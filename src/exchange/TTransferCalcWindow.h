// "Calculate Races from Results Transfered": takes another organisation's table
// files, or the earlier edition's dBASE files, into the open organisation. The
// file's name decides: a register file is merged into its register here; any
// other file is a race file, merged into the race picked in the race list.
// Lives for the run, shown beside the main option window.
//
// The race import takes over in importRaceFile(): RacePTable is then open on the
// picked file (on its first row), RaceTable on the chosen race's race file, the
// tables opened on show are open, FixTable is on FixList, and answers() carries
// the conflict dialogs' answers; importChecks() holds the checks chosen. While
// the window is shown, the bird-not-registered warning of the import's tag shows
// RacePTable's current row.
#pragma once
#include "import_answer_flags.h"
#include "registers/bird_warning.h"
#include "store/foreign_table.h"
#include "store/table.h"
#include "ui/form_dialog.h"

#include <memory>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class DataGrid;
class DataSource;
class DriveList;
class FileList;
class FolderList;
class LookupList;
class PanelStack;
}

class TTransferCalcWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TTransferCalcWindow(QWidget* parent = nullptr);
    ~TTransferCalcWindow() override;

    QWidget *Panel1, *Panel2, *Panel3, *Panel4, *Panel5, *Panel6;
    ui::DriveList* DriveComboBox1;
    ui::FolderList* DirectoryListBox1;
    ui::FileList* FileListBox1;
    QPushButton* ImportBitBtn;      // "Import Selected File "
    ui::LookupList* DBLookupComboBox1;
    ui::DataGrid* RaceDBGrid;
    QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7;
    QLabel *Label11, *Label40, *Label42, *Label48;
    QListWidget* ListBox1;
    QPushButton* BitBtn1;           // "Window Files"
    QPushButton* BitBtn2;           // "DOS Files"
    QPushButton* BitBtn3;           // "Remove from Race"
    QPushButton *BitBtn4, *BitBtn5, *BitBtn6;   // "Close" of the advice, club-name and nominations panels
    QPushButton* BitBtn7;           // "O K" of the release-date panel
    QPushButton* CompBitBtn;        // "Close"

    // `ImportRaceName` and `ImportRacePoint`: the race picked and its station, kept
    // for the run.
    std::string ImportRaceName, ImportRacePoint;

    exchange::ImportAnswers& answers() { return *m_answers; }
    exchange::ImportAnswerFlags& answerFlags() { return *m_answers; }

    void FormShow() override;
    void FormClose() override;
    void ImportBitBtnClick();
    void DBLookupComboBox1Click();
    void DriveComboBox1Change();
    void DriveComboBox1Enter();
    void Panel2Enter();
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void FileListBox1Change();
    void CompBitBtnClick();

protected:
    // The race import's hand-off (see the head of this file).
    virtual void importRaceFile(bool earlierEdition);

private:
    QWidget* buildFilePanel();
    QWidget* buildRacePanel();
    void buildSidePanels();
    void connectHandlers();
    // Runs the Enter handlers of the drive list and of the race panel (its race
    // list and grid) when the user moves the focus into them.
    void focusMoved(QWidget* from, QWidget* to);
    // The race grid shows, over the panels that share its place.
    void raceGridToFront();
    std::string database() const;
    // Opens the picked file as a race file of either edition into RacePTable, for
    // "Remove from Race"; why it cannot be, when it cannot.
    std::optional<std::string> openPickedRaceFile(registers::RaceRowLayout& layout);
    // The member and bird of RacePTable's current row; blank while no file is open.
    registers::WarnedBird importedBird() const;

    std::unique_ptr<exchange::ImportAnswerFlags> m_answers;
    ui::PanelStack* m_panels;
    store::Table MemTable, DisTable, DistTable, RegTable, ClubTable, Table2, NominationTable, MapTable, FixTable,
        RaceTable, RacePTable, Table9;
    store::ForeignCopy m_sourceCopy;   // RacePTable's private copy of a file of this edition
    registers::RaceRowLayout m_sourceLayout = registers::RaceRowLayout::RaceFile;   // RacePTable's fields
    ui::DataSource *m_mapSource, *m_raceSource;
};
