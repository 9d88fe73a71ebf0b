// "Transfer/ Export Data from Pavorin": the ticked registers and the chosen race's
// file copied from the organisation folder to a folder of the user's choice. It
// lives for the run; the race picked stays chosen across its showings.
#pragma once
#include "store/table.h"
#include "ui/data_source.h"
#include "ui/form_dialog.h"

#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace ui {
class DriveList;
class FolderList;
class LookupList;
}

class TPCTransferWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TPCTransferWindow(QWidget* parent = nullptr);
    ~TPCTransferWindow() override;

    // In copy order, as the export takes them.
    QCheckBox* BasketCheckBox;
    QCheckBox* MemberCheckBox;
    QCheckBox* DistanceCheckBox;
    QCheckBox* PointCheckBox;
    QCheckBox* RaceCheckBox;
    QCheckBox* BirdCheckBox;
    QCheckBox* ProgramCheckBox;
    QCheckBox* CRPUCheckBox;          // "CRPU Awards": no importer reads those files
    ui::LookupList* RaceLookup;       // RaceMap1: RaceName and Flown
    QLabel* Label1;                   // "Select the Directory to Export TO"
    ui::DriveList* DriveComboBox1;
    ui::FolderList* DirectoryListBox1;
    QPushButton* ExportButton;
    QPushButton* CloseButton;

    void FormShow() override;
    void FormClose() override;
    void RaceCheckBoxClick();
    void RaceLookupPicked(const QString& race);
    void ExportButtonClick();

    // The race the export takes for box 5; "" until one is picked.
    const std::string& chosenRace() const { return m_chosenRace; }

private:
    void buildControls();
    std::array<QCheckBox*, 7> boxes() const;

    store::Table m_races;
    ui::DataSource m_raceSource{m_races};
    std::string m_chosenRace;
};
