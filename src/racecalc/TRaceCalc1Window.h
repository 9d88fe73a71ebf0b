// "Calculate Races": where a club or a higher body turns its races into results.
// A race is picked in the race list (its race file made when missing) or switched
// back to; its release and clock details are kept; a member's birds are entered
// one per line, each getting its velocity, its row in the race file and the race's
// positions renumbered. Entered birds are loaded back to be changed or deleted,
// nominated and pooled; the race's nominations, failed-to-ring-out members and
// club bird limits are kept, and the race is recalculated after a change of clock
// variation, clock detail or distance. The window is made of overlapping panels;
// bringing one to the front moves the user on to the next task, and the options
// grid is its menu; what a panel covers is hidden while it does, and a screen
// shorter than the panels scrolls them. It lives for the run and is shown beside
// other windows; each showing starts with no race picked. Handlers only wire the
// controls to the race entry's engines, and are public so that tests can call
// those whose focus events an offscreen screen does not give.
#pragma once
#include "clock_in_use.h"
#include "clock_import_mode.h"
#include "entry_settings.h"
#include "ring_lookup.h"

#include "catalogue/organisation_alias.h"
#include "catalogue/race_file.h"
#include "registers/race_programme.h"
#include "store/table.h"
#include "ui/form_dialog.h"

#include <QString>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class DataGrid;
class DataSource;
class FlagLabel;
class LookupList;
}

namespace racecalc {
class FieldEvents;
struct BirdLine;
struct ClockChoiceTexts;
struct EntryMember;
struct EntryRace;
struct LeftTimeField;
struct LoadedBird;
struct MemberDetails;
struct ProgrammeRow;
struct RaceOpening;
struct RaceRowKey;
struct Recalculated;
}

class TRaceCalc1Window : public ui::FormDialog {
    Q_OBJECT
public:
    explicit TRaceCalc1Window(QWidget* parent = nullptr);
    ~TRaceCalc1Window() override;

    // `ClockImportMode`: while the clock import fills the entry ("Y" from another
    // folder, "N" from the organisation's), the entry's handlers skip their checks;
    // "J" hands the dialog's clock variation to manual entry.
    using ClockImportMode = racecalc::ClockImportMode;

    // The tables, bound by name each time the window is shown.
    store::Table RaceListTable;   // RaceMap1: the race list
    store::Table MemTable;        // MembersList1
    store::Table NominationTable; // Nominations
    store::Table BasketTable;     // BirdBasket
    store::Table BRegTable;       // BirdRegister
    store::Table RegTable;        // BirdList: the birds offered
    store::Table SpecialTable;    // RaceTemp2: the member's birds in the race
    store::Table OptionTable;     // Options
    store::Table DistanceTable;   // DistanceRecord
    store::Table ClubLimitTable;  // SchemeClubLimitList
    store::Table NomLTable;       // NomLevel
    store::Table NomTTable;       // NomType
    store::Table NomTempTable;    // NominationTemp
    store::Table ClockRaceTable;  // ClockDetailRace
    store::Table FixTable;        // FixList
    store::Table GebruikTable;    // the race file in velocity order: the result grid
    store::Table Race1Table;      // the race file in member order
    // Bound by the options that use them: pool templates, per-race pools, clock data.
    store::Table Race5Table, ProgTable, PoolTable, RacePTable, Table1;

    // Panels, by place: left (1 full height; 2, 14, 13, 7, 8, 15 top; 4, 10, 9, 16,
    // 3, 12 bottom), right (11, 5 top; 6, 17 bottom), 30 over the release details,
    // 28, 26, 27 floating; the others are parts of these.
    QFrame *Panel1, *Panel2, *Panel3, *Panel4, *Panel5, *Panel6, *Panel7, *Panel8, *Panel9, *Panel10;
    QFrame *Panel11, *Panel12, *Panel13, *Panel14, *Panel15, *Panel16, *Panel17, *Panel18, *Panel19, *Panel20;
    QFrame *Panel21, *Panel22, *Panel23, *Panel24, *Panel25, *Panel26, *Panel27, *Panel28, *Panel29, *Panel30;

    // The race list
    ui::DataGrid* DBGrid1;
    QPushButton* NewRaceAddBitBtn;   // "Add New Race to List"
    // Release details
    QLineEdit *WeatherEdit, *WindEdit, *MemberEdit, *PigeonEdit;
    QPushButton* ReleaseBitBtn;      // "Add Release Details"
    // Options
    ui::DataGrid* DBGrid7;
    // Add Clock Detail
    QLabel *Label17, *Label18, *Label19, *Label20, *Label21;   // the five captions
    QLineEdit *SHEdit, *SMEdit, *SSEdit, *RHEdit, *RMEdit, *RSEdit, *PHEDit, *PMEdit, *PSEDit;
    QLineEdit *NHEdit, *NMEdit, *NSEdit;
    QDateEdit *BasketDatePicker, *ReleaseDatePicker, *EndClockDatePicker, *BirdClockedDatePicker;
    QPushButton* AddClockBitBtn;     // "Add Clock Detail"
    // Clock details
    ui::DataGrid* ClockDetailDBGrid;
    QPushButton* BitBtn10;           // "Show Race Result"
    QPushButton* BitBtn14;           // "Delete Selected Clock Detail"
    // Race result
    ui::DataGrid* DBGrid3;
    QPushButton* Bird1DeleteBitBtn;  // "Delete Selected Bird"
    QPushButton* BitBtn7;            // "Close"
    // Member line and bird line
    QLineEdit *MemNoEdit, *ShipEdit, *VariationEdit, *DistanceEdit;
    QLineEdit *RingEdit, *LetEdit, *YearEdit, *ColorEdit, *SexEdit, *UurEdit, *MinEdit, *SekEdit, *Edit4, *SpeedEdit;
    ui::DataGrid* DBGrid6;           // the member's birds in the race
    QComboBox* ComboBox1;            // races picked in this showing
    ui::DataGrid* MemberDBGrid;      // registered birds offered
    ui::DataGrid* BasketDBGrid;      // basketed birds offered
    QPlainTextEdit* Memo1;           // the notes of Panel17
    QPushButton* BitBtn15;           // "Nominate Bird"
    // A bird's nominations and pools: the offers, the choice, the two pool panels
    QListWidget* NominationListBox1; // the offer list: nominations, then pools
    QListWidget* NominationListBox;  // "Nominations Selected"
    QPushButton* BitBtn8;            // "Selection Complete"
    ui::DataGrid* DBGrid2;           // progressive stakes (`ProgTemp`)
    QPushButton *ProgOk, *BitBtn3;   // OK, No
    ui::DataGrid* DBGrid5;           // normal pools (`NormalTemp`)
    QPushButton *BitBtn4, *BitBtn5;  // "Completed", No
    // Add Nominations and their percentages
    QLineEdit *Edit2, *Edit1;        // "Nomination Name", "Money Value"
    ui::LookupList* NominationTypeDBLookupComboBox;    // `NomType`
    ui::LookupList* NominationLevelDBLookupComboBox;   // `NomLevel`
    ui::DataGrid* ExistingNominationDBGrid;            // `NominationTemp`
    QPushButton* BitBtn11;           // "Delete Selected Item"
    QLineEdit *Ed1, *Ed2, *Ed3, *Ed4, *Ed5, *Ed6, *Ed7, *Ed8, *Ed9, *Ed10, *Ed11, *Ed12, *PrizeEdit;
    QPushButton* BitBtn2;            // "Add Nomination"
    // Change  Member Variation
    QLineEdit *OldEdit, *VarEdit;    // "Existing Variation", "New Variation"
    QLabel* Label93;                 // the member's name
    QPushButton *BitBtn1, *BitBtn13; // "Selected Race Only", "All Races Flown Today"
    // Change Clock Detail
    QLineEdit *StartEdit, *EndEdit, *ClockEdit, *ReleaseDEdit, *ReleaseTEdit, *NightEdit, *MemEdit, *BirdEdit,
        *RaceNameEdit;
    QPushButton* BitBtn6;            // "Re-Calculate with New Detail"
    // All Electronic Clock Data Imported!
    QPushButton* BitBtn16;           // "Close"

    // Visible labels
    QLabel *Label59, *Label79, *Label36, *Label39, *Label51, *Label10, *Label144;
    QLabel *Label53, *Label56, *Label57, *Label58, *Label78;   // the clock detail in use
    // Flag labels
    ui::FlagLabel *Label9, *Label48, *Label49, *Label64, *Label80, *Label84, *Label102, *Label103, *Label142, *Label146;
    ui::FlagLabel *Label123, *Label124, *Label125, *Label126, *Label127, *Label128, *Label129, *Label130, *Label131,
        *Label132, *Label133, *Label134;
    // Label84 while a bird is loaded into the line; Label102 while a clock detail is changed.
    static constexpr const char* lookupFlag = "Lookup";
    static constexpr const char* busyFlag = "Buzy";

    // Showing and closing, the race list and the switch list
    void FormShow() override;
    void FormClose() override;
    void DBGrid1CellClick();
    void ComboBox1Click();
    void NewRaceAddBitBtnClick();
    void BitBtn10Click();
    void BitBtn7Click();
    void DBGrid7CellClick();
    // Clock and release details
    void AddClockBitBtnClick();
    void ReleaseBitBtnClick();
    void ClockDetailDBGridCellClick();
    void BitBtn14Click();
    void Panel2Exit();
    void RHEditEnter();
    void TimeEditExit(QLineEdit* edit);   // each clock-detail time field as it is left
    void TimeEditChange(QLineEdit* edit); // hours and minutes move on at 2 characters
    void PickerDropDown(QDateEdit* picker);
    void PickerCloseUp(QDateEdit* picker);
    // Member line
    void MemNoEditEnter();
    void MemNoEditExit();
    void ShipEditEnter();
    void ShipEditExit();
    void VariationEditExit();
    void DistanceEditExit();
    void MemberDBGridCellClick();
    void BasketDBGridCellClick();
    void SpeedEditEnter();
    // Bird line
    void RingEditEnter();
    void RingEditChange();
    void LetEditEnter();
    void LetEditChange();
    void LetEditExit();
    void YearEditChange();
    void YearEditExit();
    void ColorEditChange();
    void ColorEditExit();
    void SexEditChange();
    void SexEditExit();
    void UurEditEnter();
    void UurEditChange();
    void UurEditExit();
    void MinEditEnter();
    void MinEditChange();
    void MinEditExit();
    void SekEditEnter();
    void SekEditChange();
    void SekEditExit();
    // Changing and deleting clocked birds
    void DBGrid3CellClick();
    void DBGrid6CellClick();
    void Bird1DeleteBitBtnClick();
    void OldEditEnter();
    // Add Nominations
    void Edit2Exit();
    void Edit1Enter();
    void NominationTypeDBLookupComboBoxEnter();
    void NominationTypeDBLookupComboBoxClick();
    void NominationLevelDBLookupComboBoxEnter();
    void NominationLevelDBLookupComboBoxClick();
    void NominationLevelDBLookupComboBoxExit();
    void Ed1Exit();
    void Ed2Exit();
    void Ed3Exit();
    void BitBtn2Click();
    void ExistingNominationDBGridCellClick();
    void BitBtn11Click();
    // A bird's nominations and pools
    void BitBtn15Click();
    void NominationListBox1Click(int row);
    void NominationListBoxClick(int row);
    void DBGrid2CellClick();
    void ProgOkClick();
    void BitBtn3Click();
    void DBGrid5CellClick();
    void BitBtn4Click();
    void BitBtn5Click();
    void BitBtn8Click();
    void BitBtn16Click();
    // Recalculations
    void BitBtn1Click();
    void BitBtn13Click();
    void BitBtn6Click();
    void StartEditEnter();
    void EndEditEnter();

    // The window's values for the other parts of the race entry.
    const std::string& currentRace() const { return m_race.name; }
    bool raceBasketed() const { return m_raceBasketed; }
    ClockImportMode clockImportMode() const { return m_clockImportMode; }
    void setClockImportMode(ClockImportMode mode) { m_clockImportMode = mode; }
    // The clock detail under which birds are entered; nothing while none is chosen.
    const std::optional<racecalc::ClockDetailInUse>& clockDetailInUse() const { return m_clockInUse; }
    // Makes the detail the one in use and shows it in its six labels; nothing clears them.
    void useClockDetail(const std::optional<racecalc::ClockDetailInUse>& detail);

    // True when the panel is in front of every panel it overlaps.
    bool isInFront(const QWidget* panel) const;

private:
    // Building (TRaceCalc1WindowBuild.cpp)
    void buildPanels();
    void buildRaceList();
    void buildReleaseDetails();
    void buildOptions();
    void buildClockEntry();
    void buildClockDetails();
    void buildResult();
    void buildEntry();
    void buildBirdLists();
    void buildNotes();
    void buildFloating();
    void buildFlags();
    void buildNominationEntry();   // Panel3, Panel12 (TRaceCalc1WindowPanels.cpp)
    void buildBirdNominations();   // Panel13, Panel8, Panel7
    void buildChanges();           // Panel15, Panel16
    void connectHandlers();
    void connectPanelHandlers();
    using Handler = void (TRaceCalc1Window::*)();
    void onEnter(QWidget* field, Handler handler);   // as the field events see entering and leaving
    void onExit(QWidget* field, Handler handler);
    void bindTables();

    // Panels
    void bringToFront(QWidget* panel);
    void sendToBack(QWidget* panel);
    std::array<QLineEdit*, 12> places() const;   // Ed1 .. Ed12

    // Races (TRaceCalc1Window.cpp)
    void openRaceTables();   // the race's file: the result in velocity order, Race1Table in member order
    void showRace(const racecalc::RaceOpening& opening);
    void showRaceDetails(const racecalc::ProgrammeRow& race);   // weather, wind and the release counts
    void showFirstClockDetail(const racecalc::RaceOpening& opening);
    void refusedAtSelection(const std::string& reason);
    void refreshAll();
    void closeTables();   // the views are not told: each caller refreshes them once it is done
    void reloadMember();

    // Clock details (TRaceCalc1WindowClock.cpp)
    void presetClockEntry();
    // The clock import's choice of detail, in Label123 .. Label127.
    void showClockChoice(const racecalc::ClockChoiceTexts& detail);
    QLabel* captionOf(QDateEdit* picker) const;

    // Members (TRaceCalc1WindowMember.cpp)
    void showMember(const racecalc::MemberDetails& member);
    // The member list; the member picked there goes into the member code, entered anew.
    void pickMember();
    void lookUpMemberDistance(const std::string& memNo, bool reload);
    void loadMemberBirds(const std::string& memNo, bool reload);
    void chooseClockDetail();
    void pickBird(ui::DataGrid* grid);

    // Birds (TRaceCalc1WindowBird.cpp)
    racecalc::BirdLine birdLine() const;
    racecalc::EntryRace entryRace() const;
    racecalc::EntryMember entryMember() const;
    bool fieldsQuiet() const;   // "Lookup" or the clock import: the line's checks rest
    bool lookingUp() const;
    void ringCheck();
    // A line still holding the guess among several birds of its number: tells the
    // user so and moves the focus to the member's bird list to pick the bird
    // (true); false, doing nothing, for any other line.
    bool tellGuessAndFocusBirdList();
    // Letters or year left after typing over a guessed line: the colour and sex
    // of the member's bird it now names.
    void takeRetypedBird();
    // The text a field is left with; a refusal is told and keeps the focus there (false).
    bool settleLeftField(QLineEdit* field, const racecalc::LeftTimeField& left);
    void timeOnlyBird();
    void showMemberBirdsAt(std::int64_t position);
    // The registration check of a bird about to be recorded; a bird that may not fly is warned of.
    bool mayFly(const racecalc::BirdLine& line);
    // A bird recorded at its position: the member's list on it (or on the entering
    // row when it may not fly), the result, offers and clock details shown again.
    void showRecorded(std::int64_t position, bool registered);

    // Changes (TRaceCalc1WindowChange.cpp)
    void showBirdLine(const racecalc::LoadedBird& bird);
    void showClockOf(const racecalc::LoadedBird& bird);
    void showClockTime(const racecalc::LoadedBird& bird);
    void showNominations(const std::vector<std::string>& items);
    void clearBirdLine();
    void clearMemberLine();
    void refillMemberBirds(const std::string& memNo);
    void resultAtVelocity(const std::optional<double>& velocity);
    std::optional<racecalc::RaceRowKey> resultRowKey() const;
    // False, with a message, while the result grid shows a race the clock import
    // left there instead of the window's own race.
    bool resultShowsWindowsRace();

    // Nominations and pools (TRaceCalc1WindowNominations.cpp)
    void nominationListsEnabled(bool enabled);
    void selectionComplete();
    std::vector<std::string> chosenItems() const;
    void openPoolPanel(QWidget* panel, store::Table& workingCopy, ui::DataSource* source);

    // Recalculations (TRaceCalc1WindowRecalc.cpp)
    // The clock detail into the edits of "Change Clock Detail"; its race name too when asked.
    void showClockDetailEdits(const store::Table& clockDetails, bool withRaceName);
    void tellRecalculated(const racecalc::Recalculated& outcome);
    void afterRecalculation();
    // A changed clock variation: its refusal, or its outcome told and shown.
    void variationChanged(const racecalc::Recalculated& outcome);

    // Where the tables are: the open organisation's alias.
    static constexpr const char* database = catalogue::organisationAlias;
    // The open organisation's level (club when none is open).
    race::Level level() const;

    void focusField(QWidget* field);
    void keepFocus(QWidget* field);
    void tell(const std::string& text);

    // Options (TRaceCalc1WindowOptions.cpp): one entry per row of the grid
    void optionFailedToRingOut();
    void optionGetMember();
    void optionSelectClockDetail();
    void optionSelectNominations();
    void optionSelectNewRace();
    void optionReleaseDetail();
    void optionAddClockDetail();
    void optionAddDeleteNomination();
    void optionChangeClockVariation();
    void optionChangeClockDetail();
    void optionRecalculateRace();
    void optionShowRaceResult();
    void optionClubBirdRestriction();
    void optionImportClocks();
    std::map<std::string, Handler> m_options;

    racecalc::EntrySettings m_settings;
    registers::RaceKey m_race;           // the race picked or switched to
    std::string m_station;               // its race station
    catalogue::RaceIndexNames m_indexes; // its "Vel", "Mem", "Spes" and "Club" indexes
    bool m_raceBasketed = false;
    ClockImportMode m_clockImportMode = ClockImportMode::None;
    std::optional<racecalc::ClockDetailInUse> m_clockInUse;
    racecalc::RingGuess m_ringGuess;   // the bird line filled from the first of several birds

    // The choice of a bird's pools: the normal pool and the progressive stake clicked last.
    std::string m_normalPool;
    double m_stake = 0;

    // The clock import (TRaceCalc1WindowImport.cpp): the entry's fields as the
    // import fills them, and the race whose file the result views show once it ends.
    class ClockImportFields;
    void showImportedRace();
    std::string m_importRace;

    QWidget* m_content;               // in the window's scroll area: the panels and Label144
    std::vector<QWidget*> m_panels;   // the panels laid over one another
    racecalc::FieldEvents* m_fields;
    ui::DataSource *m_raceSource, *m_optionSource, *m_clockSource, *m_resultSource, *m_memberBirdSource,
        *m_offeredSource, *m_nominationSource, *m_typeSource, *m_levelSource, *m_stakeSource, *m_poolSource;
};
