// "Transfer of Racing Results": race files and registers of the open organisation
// listed, then copied to the floppy drive or staged in "c:\APavorin" and handed to
// the user's mail program for one receiving level. FixList's drive and addresses
// are edited here and posted before each destination.
#pragma once
#include "store/table.h"
#include "ui/data_source.h"
#include "ui/form_dialog.h"

#include <array>
#include <string>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace ui {
class DataEdit;
class DataGrid;
}

class TResultTransferWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TResultTransferWindow(QWidget* parent = nullptr);
    ~TResultTransferWindow() override;

    QLabel* Label1;                 // "1.  Ensure that the following detail is correct"
    QLabel* StiffyLabel;
    ui::DataEdit* StiffyEdit;       // FixList.StiffyDrive
    QLabel* StiffyHint;             // "Letter Only"
    QLabel* ClubEMailLabel;
    ui::DataEdit* ClubEMailEdit;
    QLabel* DivEMailLabel;
    ui::DataEdit* DivEMailEdit;
    QLabel* FedEMailLabel;
    ui::DataEdit* FedEMailEdit;
    QLabel* CombEMailLabel;
    ui::DataEdit* CombEMailEdit;
    QLabel* SelfEMailLabel;
    ui::DataEdit* SelfEMailEdit;
    QLabel* Label2;                 // "2.  Select the Races to Transfer"
    ui::DataGrid* RaceGrid;         // RaceMap1.RaceName
    QCheckBox* MemberCheckBox;
    QCheckBox* DistanceCheckBox;
    QCheckBox* PointCheckBox;
    QCheckBox* ProgramCheckBox;
    QCheckBox* BirdCheckBox;
    QLabel* Label3;                 // "Races/Files selected to be transfered"
    QListWidget* FileListBox;
    QLabel* Label4;                 // "Click on File to remove from List"
    QLabel* Label5;                 // "3.  Select Where to send Results to"
    QPushButton* ClubMailButton;
    QPushButton* DivMailButton;
    QPushButton* FedMailButton;
    QPushButton* CombMailButton;
    QPushButton* NationalMailButton;
    QPushButton* CRPUMailButton;
    QPushButton* StiffyButton;      // "Transfer to STIFFY/FLOPPY"
    QLabel* Label6;
    QLabel* Label7;
    QPushButton* CloseButton;

    void FormShow() override;
    void FormClose() override;
    void RaceGridClick();
    void AddBoxClick(QCheckBox* box, bool ticked);
    void FileListBoxClick(QListWidgetItem* item);
    // One of the six e-mail buttons, by its place in exchange::mailButtons.
    void MailButtonClick(std::size_t button);
    void StiffyButtonClick();

    // The transfer list, top to bottom.
    std::vector<std::string> transferList() const;

private:
    void buildControls();
    void buildFixListEdits(QGridLayout* grid);
    void buildListArea(QGridLayout* grid);
    void buildDestinations(QGridLayout* grid);
    std::array<QCheckBox*, 5> addBoxes() const;
    std::array<QPushButton*, 6> mailButtons() const;
    // The edits' texts written into the row and posted. False, nothing posted, when
    // an edit holds a text its field refused (the refusal was told when it was left).
    bool postFixList();
    void untickAddBoxes();
    std::string sourceFolder() const;

    store::Table m_races;
    store::Table m_fixList;
    ui::DataSource m_raceSource{m_races};
    ui::DataSource m_fixSource{m_fixList};
};
