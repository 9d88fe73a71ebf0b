// The controls of the pre-race capture laid out: the bird fields with the panels
// that wait behind them (the percentages of a new nomination, the progressive and
// the normal pools), the form of a new nomination and the notes beside the
// race-file grid; here so the window's own file holds its behaviour. Every control
// carries its given name.
#pragma once
#include <QString>
#include <array>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace ui {
class DataGrid;
class DataSource;
class LookupList;
}

namespace registers {

QLabel* captureHeading(QWidget* parent, const QString& caption);

struct BirdFieldControls {
    QFrame* panel;          // "MainPanel": in front of the others
    QLineEdit* ring;        // RingEdit: "RingNo", 8 characters
    QLineEdit* letters;     // LetEdit: "Letters", 10
    QLineEdit* year;        // YearEdit: "Year", 4
    QPushButton* write;     // WriteBitBtn: "Write"
};
BirdFieldControls buildBirdFields(QWidget* parent);

struct NominationFormControls {
    QGroupBox* group;             // "Create Nomination"
    QLineEdit* name;              // Edit7: "Nomination Name"
    QLineEdit* value;             // Edit8: "Money Value"
    ui::LookupList* type;         // NominationTypeDBLookupComboBox: "Type", `NomType`
    ui::LookupList* level;        // NominationLevelDBLookupComboBox: "Level", `NomLevel`, 4 rows dropped down
};
// The names of the two edits, which the race entry's form gives otherwise.
struct NominationFormNames {
    const char* name = "Edit7";
    const char* value = "Edit8";
};
NominationFormControls buildNominationForm(QWidget* parent, ui::DataSource* types, ui::DataSource* levels,
                                           const NominationFormNames& names = {});

struct PercentageControls {
    QFrame* panel;                      // "PercentagePanel": "Enter % of how Nom to be paid"
    std::array<QLineEdit*, 12> places;  // Ed1 .. Ed12: "1st" .. "12th"
    QLineEdit* prize;                   // PrizeEdit: "Total Prize Money"
    QPushButton* add;                   // AddNomBitBtn: "Add Nomination"
};
// `panelName` and `addName` as the race entry names them otherwise.
PercentageControls buildPercentagePanel(QWidget* parent, const char* panelName = "PercentagePanel",
                                        const char* addName = "AddNomBitBtn");

struct PoolPanelControls {
    QFrame* progressive;      // Panel8: "Progressive Pools"
    ui::DataGrid* stakes;     // DBGrid4 over `ProgTemp`
    QPushButton* ok;          // ProgOk
    QFrame* normal;           // Panel7: "Normal Pools"
    ui::DataGrid* pools;      // DBGrid5 over `NormalTemp`
    QPushButton* completed;   // CompletedBitBtn: "Completed"
};
PoolPanelControls buildPoolPanels(QWidget* parent, ui::DataSource* progressive, ui::DataSource* normal);

// "These birds will appear in the Race Result", "Important" and the three lines after it.
QVBoxLayout* buildCaptureNotes(QWidget* parent);

}
