// "Add Races to Racing program for the Season": the season's race programme and the
// stations it draws on. A race is added in three steps (station, name, type); races
// and stations are renamed and deleted here within the guards of the programme's
// engine. Lives for the run; shown beside other windows, and modally by the
// basketing. Each showing binds its tables and purges nameless rows; with no
// station yet, the explanation comes to the front and the station window opens.
#pragma once
#include "registers/race_programme.h"
#include "store/table.h"
#include "ui/form_dialog.h"

#include <QString>
#include <array>
#include <optional>
#include <string>

class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DataGrid;
class DataSource;
}

class TRaceAddWindow : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TRaceAddWindow(QWidget* parent = nullptr);
    ~TRaceAddWindow() override;

    // Step 1: the station
    QFrame* Panel1;
    QLabel* Label1;                 // "1.   Select Distance Race Point to use "
    ui::DataGrid* DBGrid1;          // "Race Station/Distance Point"
    QLabel* Label2;                 // "This is NOT the Race Name!!"
    QPushButton* StationDeleteBtn;  // "Delete"
    QPushButton* StationChangeBtn;  // "Change"
    // Steps 2 and 3: the name and the type
    QFrame* Panel2;
    QLabel* Label3;                 // "2.  Enter Actual Race Name"
    QLineEdit* RaceNameEdit;        // 21 characters at most
    QLabel* Label4;                 // "Try: '1 Colesburg Open'"
    QLabel* Label5;                 // "This will sort your races in flying order"
    QLabel* Label6;                 // the race name is a file name
    QLabel* Label7;                 // "to be flown from Race station"
    QLabel* Label8;                 // the station picked
    QLabel* Label9;                 // "3.  Select the Type of Race"
    // NormalRadio, AdditionalRadio, SpecialRadio: captions as registers::raceTypes
    std::array<QRadioButton*, 3> TypeButtons;
    // The races
    QLabel* Label10;                // "Existing Race Program Races "
    ui::DataGrid* DBGrid2;          // `Flown`, `RaceName`
    QPushButton* RaceDeleteBtn;     // "Delete"
    QPushButton* RaceChangeBtn;     // "Change"
    // The race rename panel
    QFrame* RenamePanel;
    QLineEdit* OldNameEdit;         // "Change Race Name From"
    QLineEdit* NewNameEdit;         // "Change Race Name To", 21 characters at most
    QPushButton* RenameOkBtn;       // "OK"
    // The station rename panel
    QFrame* StationRenamePanel;
    QLineEdit* OldStationEdit;      // "Change Race Station From"
    QLineEdit* NewStationEdit;      // "Change Race Station To"
    QPushButton* StationRenameOkBtn;   // "OK"
    // The explanation panel
    QFrame* ExplainPanel;
    QPlainTextEdit* Memo1;
    QPushButton* ExplainCloseBtn;   // "Close"
    QPushButton* NewStationBtn;     // "Add New Race Station / Distance Point"
    QPushButton* CloseBtn;          // "Close"

    void FormShow() override;
    void DBGrid1CellClick();
    void RaceNameEditExit();
    void TypeButtonClick(std::size_t type);
    void DBGrid2CellClick();
    void RaceChangeBtnClick();
    void NewNameEditExit();
    void RenameOkBtnClick();
    void RaceDeleteBtnClick();
    void StationDeleteBtnClick();
    void StationChangeBtnClick();
    void StationRenameOkBtnClick();
    void ExplainCloseBtnClick();
    void NewStationBtnClick();
    void CloseBtnClick();
    void FormClose() override;

    // The station window has closed: this window comes forward with its stations
    // read again, without opening the station window once more.
    void backFromNewStation();

    // Waiting for a station: step 1 grey, steps 2 and 3 silver and disabled, no
    // type chosen. Waiting for the name: the other way round.
    bool waitingForName() const;

private:
    QWidget* buildSteps();
    QWidget* buildRaces();
    QWidget* buildPanels();
    void waitForStation();
    void waitForName();
    void clearTypeButtons();
    // The name rule's refusal when a name field is left; `told` remembers the text
    // refused, so Add or OK right after it does not tell it again.
    bool refuseTypedName(QLineEdit* field, QString& told);
    // A refusal from the engine: told unless the field's leaving told it already.
    void tell(const std::string& message, const QLineEdit* field = nullptr, const QString& told = {});
    // The engine's refusal of a typed name: told as tell() does, and the text remembered in `told`.
    void refuseName(const std::string& message, QLineEdit* field, QString& told);
    // A race added or renamed onto a race file already there: the file worked out
    // for this race's station where its birds were timed for another, and told.
    void tellFoundAgain(const registers::RaceKey& race);
    void showNewStationWindow();

    store::Table m_stations;
    store::Table m_races;
    ui::DataSource* m_stationSource;
    ui::DataSource* m_raceSource;
    std::string m_station;                      // the station picked in step 1
    std::optional<registers::RaceKey> m_race;   // the race last clicked
    QString m_refusedRaceName, m_refusedNewName;
    bool m_backFromStation = false;
    bool m_checkingName = false;
};
