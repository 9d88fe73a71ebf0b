/*
 * Adds races to the season's programme in three steps: a station is picked in the first grid, a
 * race name is typed, and a click on a race type writes the race at once, with no separate OK.
 * Which step is open shows in the panel colours and in whether the name field and type buttons are
 * enabled. The station and race picked are held as copies in m_station and m_race, and the change,
 * rename and delete handlers work on those. Changes to the programme and stations go through the
 * registers functions, whose verdict decides what is told, what stays open and which grid is
 * refreshed. FormShow opens both tables and goes back to step one, and FormClose lets the tables
 * and picks go.
 */
#include "TRaceAddWindow.h"

#include "TNewRacePointWindow.h"
#include "catalogue/organisation_alias.h"
#include "race/race_file_name.h"
#include "race/settled_races.h"
#include "racecalc/race_found_again.h"
#include "registers/register_tables.h"
#include "registers/shown_text_room.h"
#include "registers/station_controls.h"
#include "registers/station_register.h"
#include "ui/room_for_contents.h"
#include "registers/typed_text.h"
#include "store/bound_table.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/window_registry.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWindow>

namespace {

using registers::qs;
using registers::str;

// A rename panel brought up with the name in both fields, the new one to type in.
void showRenamePanel(QFrame& panel, QLineEdit& from, QLineEdit& to, const std::string& name)
{
    // setText does not emit textEdited, so filling the fields leaves a remembered refusal in
    // place; a caller that keeps one has to clear it itself, as RaceChangeBtnClick does.
    from.setText(qs(name));
    to.setText(qs(name));
    panel.show();
    panel.raise();
    to.setFocus();
}

}

TRaceAddWindow::TRaceAddWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("RaceAddWindow"));
    setWindowTitle(QStringLiteral("Add Races to Racing program for the Season"));
    // Both sources must exist before buildSteps and buildRaces run, because those bind the grids
    // to them.
    m_stationSource = new ui::DataSource(m_stations, this);
    m_raceSource = new ui::DataSource(m_races, this);

    NewStationBtn = registers::plainButton(this, "NewStationBtn", QStringLiteral("Add New Race Station / Distance Point"));
    CloseBtn = registers::plainButton(this, "CloseBtn", QStringLiteral("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(NewStationBtn);
    buttons->addStretch();
    buttons->addWidget(CloseBtn);

    auto* work = new QHBoxLayout;
    work->addWidget(buildSteps(), 3);
    work->addWidget(buildRaces(), 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(work);
    layout->addWidget(buildPanels());
    layout->addLayout(buttons);

    // The connections come after the build methods, which create the grids, fields and buttons
    // used here.
    connect(DBGrid1, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid1CellClick(); }));
    connect(DBGrid2, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid2CellClick(); }));
    // editingFinished comes when the field loses the focus and also on Enter, so the name can be
    // checked more than once for the same text; refuseTypedName and tell allow for that.
    connect(RaceNameEdit, &QLineEdit::editingFinished, this, ui::guard([this] { RaceNameEditExit(); }));
    // textEdited comes only from the user's typing. An edit makes it a new name, so the remembered
    // refusal is dropped and the next one is told again.
    connect(RaceNameEdit, &QLineEdit::textEdited, this, [this] { m_refusedRaceName.clear(); });
    connect(NewNameEdit, &QLineEdit::editingFinished, this, ui::guard([this] { NewNameEditExit(); }));
    connect(NewNameEdit, &QLineEdit::textEdited, this, [this] { m_refusedNewName.clear(); });
    // clicked, unlike toggled, is not emitted by setChecked, so clearTypeButtons can unmark the
    // buttons without adding a race. The index is captured by value because it outlives the loop.
    for (std::size_t i = 0; i < TypeButtons.size(); ++i)
        connect(TypeButtons[i], &QRadioButton::clicked, this, ui::guard([this, i] { TypeButtonClick(i); }));
    // Ties a button to a member handler without arguments, so that the plain buttons below share
    // one form of connection.
    const auto onClick = [this](QPushButton* button, void (TRaceAddWindow::*handler)()) {
        connect(button, &QPushButton::clicked, this, ui::guard([this, handler] { (this->*handler)(); }));
    };
    onClick(RaceChangeBtn, &TRaceAddWindow::RaceChangeBtnClick);
    onClick(RenameOkBtn, &TRaceAddWindow::RenameOkBtnClick);
    onClick(RaceDeleteBtn, &TRaceAddWindow::RaceDeleteBtnClick);
    onClick(StationDeleteBtn, &TRaceAddWindow::StationDeleteBtnClick);
    onClick(StationChangeBtn, &TRaceAddWindow::StationChangeBtnClick);
    onClick(StationRenameOkBtn, &TRaceAddWindow::StationRenameOkBtnClick);
    onClick(ExplainCloseBtn, &TRaceAddWindow::ExplainCloseBtnClick);
    onClick(NewStationBtn, &TRaceAddWindow::NewStationBtnClick);
    onClick(CloseBtn, &TRaceAddWindow::CloseBtnClick);
    ui::installAquaFocus(this);
    // The grids take what the steps leave and scroll sideways through their columns.
    resize(800, 640);
}

TRaceAddWindow::~TRaceAddWindow()
{
    // The dialog hides as it goes: a name field's leaving must not reach a window half gone.
    RaceNameEdit->disconnect(this);
    NewNameEdit->disconnect(this);
}

QWidget* TRaceAddWindow::buildSteps()
{
    auto* steps = new QWidget(this);
    auto* layout = new QVBoxLayout(steps);

    Panel1 = registers::colouredPanel(steps, "Panel1");
    auto* one = new QGridLayout(Panel1);
    Label1 = ui::named<QLabel>(Panel1, "Label1", QStringLiteral("1.   Select Distance Race Point to use "));
    ui::setTitleFont(*Label1, 1.2);
    DBGrid1 = ui::named<ui::DataGrid>(Panel1, "DBGrid1");
    // In the stations table the field `RaceName` holds the station's name. The race's own name is
    // the field of the same name in the race programme, shown in DBGrid2.
    DBGrid1->bind(m_stationSource, {{"RaceName", QStringLiteral("Race Station/Distance Point")}});
    Label2 = ui::named<QLabel>(Panel1, "Label2", QStringLiteral("This is NOT the Race Name!!"));
    StationDeleteBtn = registers::plainButton(Panel1, "StationDeleteBtn", QStringLiteral("Delete"));
    StationChangeBtn = registers::plainButton(Panel1, "StationChangeBtn", QStringLiteral("Change"));
    one->addWidget(Label1, 0, 0, 1, 2);
    // The grid spans three rows, so the label and the two buttons stand beside it in the second
    // column.
    one->addWidget(DBGrid1, 1, 0, 3, 1);
    one->addWidget(Label2, 1, 1);
    one->addWidget(StationDeleteBtn, 2, 1);
    one->addWidget(StationChangeBtn, 3, 1);

    Panel2 = registers::colouredPanel(steps, "Panel2");
    auto* two = new QGridLayout(Panel2);
    Label3 = ui::named<QLabel>(Panel2, "Label3", QStringLiteral("2.  Enter Actual Race Name"));
    ui::setTitleFont(*Label3, 1.2);
    RaceNameEdit = registers::entryField(Panel2, "RaceNameEdit", race::kRaceNameLimit);
    Label4 = ui::named<QLabel>(Panel2, "Label4", QStringLiteral("Try: '1 Colesburg Open'"));
    Label5 = ui::named<QLabel>(Panel2, "Label5", QStringLiteral("This will sort your races in flying order"));
    Label6 = ui::named<QLabel>(Panel2, "Label6",
                               QStringLiteral("Please do not use charcters like  /  \\  :  ;  (   )  .  in the Race "
                                              "Name as this name is used as a file name of the race"));
    ui::keepWrappedWhole(*Label6, 2);
    Label7 = ui::named<QLabel>(Panel2, "Label7", QStringLiteral("to be flown from Race station"));
    Label8 = ui::named<QLabel>(Panel2, "Label8");
    // Label8 is empty until a station is picked, so its room is taken from the widest value the
    // station column can hold and not from its present text.
    registers::keepRoomFor(*Label8, registers::widestValue(registers::stationsTable, "RaceName"));
    Label9 = ui::named<QLabel>(Panel2, "Label9", QStringLiteral("3.  Select the Type of Race"));
    ui::setTitleFont(*Label9, 1.2);
    // These names, the hints below and registers::raceTypes are read with one index and must keep
    // the same order.
    const char* const typeNames[3] = {"NormalRadio", "AdditionalRadio", "SpecialRadio"};
    const QString typeHints[3] = {
        QStringLiteral("Normal races per the Racing Program"),
        QStringLiteral("An additional group of races seperate\nfrom Normal Program Races"),
        QStringLiteral("Special Races from time to time")};
    two->addWidget(Label3, 0, 0, 1, 2);
    two->addWidget(RaceNameEdit, 1, 0);
    two->addWidget(Label4, 1, 1);
    two->addWidget(Label5, 2, 1);
    two->addWidget(Label7, 2, 0);
    two->addWidget(Label8, 3, 0);
    two->addWidget(Label6, 4, 0, 1, 2);
    two->addWidget(Label9, 5, 0, 1, 2);
    for (std::size_t i = 0; i < TypeButtons.size(); ++i) {
        // The caption is also the type stored: TypeButtonClick passes raceTypes with the same
        // index to addRace. For i = 1 this makes AdditionalRadio with the text raceTypes[1] in
        // grid row 7, its hint beside it.
        TypeButtons[i] = ui::named<QRadioButton>(Panel2, typeNames[i], QLatin1String(registers::raceTypes[i]));
        two->addWidget(TypeButtons[i], 6 + static_cast<int>(i), 0);
        two->addWidget(new QLabel(typeHints[i], Panel2), 6 + static_cast<int>(i), 1);
    }

    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    return steps;
}

QWidget* TRaceAddWindow::buildRaces()
{
    auto* races = new QWidget(this);
    auto* layout = new QGridLayout(races);
    Label10 = ui::named<QLabel>(races, "Label10", QStringLiteral("Existing Race Program Races "));
    ui::setTitleFont(*Label10, 1.2);
    DBGrid2 = ui::named<ui::DataGrid>(races, "DBGrid2");
    DBGrid2->bind(m_raceSource, {{"Flown", {}}, {"RaceName", {}}});
    RaceDeleteBtn = registers::plainButton(races, "RaceDeleteBtn", QStringLiteral("Delete"));
    RaceChangeBtn = registers::plainButton(races, "RaceChangeBtn", QStringLiteral("Change"));
    layout->addWidget(Label10, 0, 0, 1, 2);
    layout->addWidget(DBGrid2, 1, 0, 1, 2);
    layout->addWidget(RaceDeleteBtn, 2, 0);
    layout->addWidget(RaceChangeBtn, 2, 1);
    return races;
}

QWidget* TRaceAddWindow::buildPanels()
{
    auto* panels = new QWidget(this);
    auto* layout = new QHBoxLayout(panels);

    RenamePanel = registers::colouredPanel(panels, "RenamePanel");
    auto* race = new QGridLayout(RenamePanel);
    OldNameEdit = registers::entryField(RenamePanel, "OldNameEdit", 23);
    // Shows the old name only; RenameOkBtnClick takes the race to rename from m_race.
    OldNameEdit->setReadOnly(true);
    // The same limit as RaceNameEdit, so a rename cannot be typed longer than a newly added name.
    NewNameEdit = registers::entryField(RenamePanel, "NewNameEdit", race::kRaceNameLimit);
    RenameOkBtn = registers::plainButton(RenamePanel, "RenameOkBtn", QStringLiteral("OK"));
    race->addWidget(new QLabel(QStringLiteral("Change Race Name From"), RenamePanel), 0, 0);
    race->addWidget(OldNameEdit, 0, 1);
    race->addWidget(new QLabel(QStringLiteral("Change Race Name To"), RenamePanel), 1, 0);
    race->addWidget(NewNameEdit, 1, 1);
    race->addWidget(RenameOkBtn, 2, 1);

    StationRenamePanel = registers::colouredPanel(panels, "StationRenamePanel");
    auto* station = new QGridLayout(StationRenamePanel);
    OldStationEdit = registers::entryField(StationRenamePanel, "OldStationEdit", 23);
    OldStationEdit->setReadOnly(true);
    NewStationEdit = registers::entryField(StationRenamePanel, "NewStationEdit", 23);
    StationRenameOkBtn = registers::plainButton(StationRenamePanel, "StationRenameOkBtn", QStringLiteral("OK"));
    station->addWidget(new QLabel(QStringLiteral("Change Race Station From"), StationRenamePanel), 0, 0);
    station->addWidget(OldStationEdit, 0, 1);
    station->addWidget(new QLabel(QStringLiteral("Change Race Station To"), StationRenamePanel), 1, 0);
    station->addWidget(NewStationEdit, 1, 1);
    station->addWidget(StationRenameOkBtn, 2, 1);

    ExplainPanel = registers::colouredPanel(panels, "ExplainPanel");
    auto* explain = new QVBoxLayout(ExplainPanel);
    Memo1 = registers::explanationMemo(ExplainPanel);
    ExplainCloseBtn = registers::plainButton(ExplainPanel, "ExplainCloseBtn", QStringLiteral("Close"));
    explain->addWidget(Memo1);
    explain->addWidget(ExplainCloseBtn);

    // The three panels share one row and start hidden. The rename panels come up through
    // showRenamePanel, the explanation from FormShow when there are no stations.
    for (QFrame* p : {RenamePanel, StationRenamePanel, ExplainPanel}) {
        layout->addWidget(p);
        p->hide();
    }
    return panels;
}

void TRaceAddWindow::FormShow()
{
    // Both tables are closed before the programme is purged and opened again afterwards, so the
    // grids show what the purge left. Closing first also covers a showing that finds them still
    // open.
    store::closeAndUnbind(m_stations);
    store::closeAndUnbind(m_races);
    registers::purgeRaceProgramme(catalogue::organisationAlias);
    store::openBound(m_stations, catalogue::organisationAlias, registers::stationsTable);
    store::openBound(m_races, catalogue::organisationAlias, race::raceProgrammeTable);
    m_stationSource->refresh();
    m_raceSource->refresh();

    // Picks and remembered refusals belong to one showing; a race or station picked earlier may be
    // gone by now.
    m_station.clear();
    m_race.reset();
    m_refusedRaceName.clear();
    m_refusedNewName.clear();
    for (QFrame* p : {RenamePanel, StationRenamePanel, ExplainPanel})
        p->hide();
    waitForStation();
    DBGrid1->setFocus();
    // The flag counts for one showing only, so it is read and cleared here whether or not there
    // are stations.
    const bool backFromStation = m_backFromStation;
    m_backFromStation = false;
    // Without a station no race can be added, so the explanation comes up and the new station
    // window opens by itself. Coming back from that window without having added one does not open
    // it again, or the user could never get past it to this window.
    if (m_stations.isEmpty()) {
        ExplainPanel->show();
        ExplainPanel->raise();
        if (!backFromStation)
            showNewStationWindow();
    }
}

// Back to step one: the station panel is coloured as waiting, and the name field and types are
// disabled. m_station and Label8 are left alone, so after a race is added the station can still be
// changed or deleted; callers that need them cleared do so themselves.
void TRaceAddWindow::waitForStation()
{
    registers::setPanelColour(*Panel1, registers::waitingColour);
    registers::setPanelColour(*Panel2, registers::restingColour);
    // The casts give the list one element type; a label and a line edit side by side would not let
    // it be deduced.
    for (QWidget* w : {static_cast<QWidget*>(RaceNameEdit), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Label9)})
        w->setEnabled(false);
    for (QRadioButton* type : TypeButtons)
        type->setEnabled(false);
    clearTypeButtons();
}

void TRaceAddWindow::clearTypeButtons()
{
    for (QRadioButton* type : TypeButtons) {
        // An exclusive choice cannot be cleared while it is exclusive.
        type->setAutoExclusive(false);
        type->setChecked(false);
        // Exclusiveness is put back at once, so that the next click again leaves just one type
        // marked.
        type->setAutoExclusive(true);
    }
}

// Step two, the counterpart of waitForStation: the same widgets are enabled and the panel colours
// change places.
void TRaceAddWindow::waitForName()
{
    registers::setPanelColour(*Panel1, registers::restingColour);
    registers::setPanelColour(*Panel2, registers::waitingColour);
    for (QWidget* w : {static_cast<QWidget*>(RaceNameEdit), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(Label9)})
        w->setEnabled(true);
    for (QRadioButton* type : TypeButtons)
        type->setEnabled(true);
}

// The enabled state of the name field is the record of the step, with no separate flag to keep in
// line. waitForName and waitForStation are the places that change it.
bool TRaceAddWindow::waitingForName() const { return RaceNameEdit->isEnabled(); }

// Picking a station opens step two. Clicking another station before a type is chosen starts the
// name afresh, replacing whatever was typed.
void TRaceAddWindow::DBGrid1CellClick()
{
    m_station = m_stations.asString("RaceName");
    Label8->setText(qs(m_station));
    // The station's name is the race name proposed.
    RaceNameEdit->setText(qs(m_station));
    // setText emits no textEdited, so the refusal of an earlier name has to be forgotten here;
    // otherwise the same name proposed again could be refused without a word.
    m_refusedRaceName.clear();
    waitForName();
    RaceNameEdit->setFocus();
}

// Checks the name as its field is left. A bad name is told, remembered in `told` and given the
// focus back, and true is returned. False means that the name is acceptable or that the check did
// not apply.
bool TRaceAddWindow::refuseTypedName(QLineEdit* field, QString& told)
{
    // The message box and the return of the focus can make the field finish editing again, and
    // m_checkingName stops that from starting a second check. A disabled or hidden field is not in
    // use, so its leaving is not judged.
    if (m_checkingName || !field->isEnabled() || !field->isVisible())
        return false;
    const auto problem = registers::typedRaceNameProblem(str(field->text()));
    if (!problem)
        return false;
    m_checkingName = true;
    ui::messages().info(qs(*problem));
    // The exact text is kept, so that refuseName stays silent if the same name is refused again by
    // the click that took the focus away.
    told = field->text();
    field->setFocus();
    m_checkingName = false;
    return true;
}

// Tells a message, except when a field is given whose present text has already been refused. A
// null `told` means nothing is remembered, which is the state clear() leaves.
void TRaceAddWindow::tell(const std::string& message, const QLineEdit* field, const QString& told)
{
    if (field && !told.isNull() && field->text() == told)
        return;
    ui::messages().info(qs(message));
}

// Runs after a race was added or renamed, with the key from the verdict. When fitFoundRaceFile
// returns no text, nothing is told.
void TRaceAddWindow::tellFoundAgain(const registers::RaceKey& race)
{
    if (const auto told = racecalc::fitFoundRaceFile(catalogue::organisationAlias, race))
        tell(*told);
}

// For a name refused by an add or a rename, not by leaving the field. Clicking a type first takes
// the focus from the name, which may already have told the refusal; the click then refuses the
// same text and tell skips it. The text is remembered afterwards, so a further click on it is
// silent too.
void TRaceAddWindow::refuseName(const std::string& message, QLineEdit* field, QString& told)
{
    tell(message, field, told);
    told = field->text();
}

void TRaceAddWindow::RaceNameEditExit() { refuseTypedName(RaceNameEdit, m_refusedRaceName); }

// Step three and the write in one. A bad name or a kept file leaves step two open for another try;
// any other outcome, success or refusal, ends in step one.
void TRaceAddWindow::TypeButtonClick(std::size_t type)
{
    const auto verdict =
        registers::addRace(catalogue::organisationAlias, m_station, str(RaceNameEdit->text()), registers::raceTypes.at(type));
    const bool nameRefused = verdict.fault == registers::RaceFault::BadName;
    if (nameRefused || verdict.fault == registers::RaceFault::KeptFile) {
        // The station stays picked: another name is typed and the type clicked again.
        if (nameRefused)
            refuseName(verdict.message, RaceNameEdit, m_refusedRaceName);
        else
            tell(verdict.message);
        // The click has marked its button although no race was added, so the mark is taken off
        // while another name is typed.
        clearTypeButtons();
        RaceNameEdit->setFocus();
        return;
    }
    if (!verdict.ok())
        tell(verdict.message);
    else
        tellFoundAgain(verdict.race);
    // Reached by other refusals as well as by success, so the list is read again in both cases.
    m_raceSource->refresh();
    waitForStation();
    DBGrid1->setFocus();
}

// Name and type together identify a race. The key is copied, so the pick does not depend on where
// the table's cursor goes later.
void TRaceAddWindow::DBGrid2CellClick()
{
    m_race = registers::RaceKey{m_races.asString("RaceName"), m_races.asString("RaceType")};
}

void TRaceAddWindow::RaceChangeBtnClick()
{
    if (!m_race) {
        tell(registers::raceNotPickedText);
        return;
    }
    // Asked before the panel opens, so the user does not type a new name for a race that may not
    // be renamed.
    const auto refusal = registers::renameRefusal(catalogue::organisationAlias, *m_race);
    if (!refusal.ok()) {
        tell(refusal.message);
        return;
    }
    // The panel is filled by setText, which emits no textEdited, so a refusal from an earlier
    // rename is dropped here.
    m_refusedNewName.clear();
    showRenamePanel(*RenamePanel, *OldNameEdit, *NewNameEdit, m_race->name);
}

void TRaceAddWindow::NewNameEditExit() { refuseTypedName(NewNameEdit, m_refusedNewName); }

// A blank name or no race picked closes the panel and changes nothing. Faults that another name
// may cure keep the panel open with the focus on the new name; any other fault is told and closes
// it.
void TRaceAddWindow::RenameOkBtnClick()
{
    if (registers::isBlank(str(NewNameEdit->text())) || !m_race) {
        RenamePanel->hide();
        return;
    }
    const auto verdict = registers::renameRace(catalogue::organisationAlias, *m_race, str(NewNameEdit->text()));
    if (verdict.fault == registers::RaceFault::BadName) {
        refuseName(verdict.message, NewNameEdit, m_refusedNewName);
        NewNameEdit->setFocus();
        return;
    }
    // Told through tell without a field, so this message comes at each try, even for an unchanged
    // name; the silence after a first refusal is only for BadName.
    if (verdict.fault == registers::RaceFault::OnRecord || verdict.fault == registers::RaceFault::KeptFile) {
        tell(verdict.message);
        NewNameEdit->setFocus();
        return;
    }
    if (!verdict.ok()) {
        tell(verdict.message);
    } else {
        // The old key no longer names a race. Taking the new one from the verdict lets a further
        // Change or Delete work without picking the race again.
        m_race = verdict.race;
        tellFoundAgain(verdict.race);
    }
    RenamePanel->hide();
    m_raceSource->refresh();
}

void TRaceAddWindow::RaceDeleteBtnClick()
{
    if (!m_race) {
        tell(registers::raceNotPickedText);
        return;
    }
    const auto verdict = registers::deleteRace(catalogue::organisationAlias, *m_race);
    if (!verdict.ok()) {
        tell(verdict.message);
        return;
    }
    // The key now names a deleted race, so a second click on Delete asks for a pick. After a
    // refusal the pick is kept.
    m_race.reset();
    m_raceSource->refresh();
}

void TRaceAddWindow::StationDeleteBtnClick()
{
    const auto verdict = registers::deleteStation(catalogue::organisationAlias, m_station);
    if (!verdict.ok()) {
        tell(verdict.message);
        return;
    }
    // With the station gone, its name must not reach addRace, so the pick and its label are
    // cleared and step two is closed until another station is picked.
    m_station.clear();
    Label8->clear();
    m_stationSource->refresh();
    waitForStation();
}

void TRaceAddWindow::StationChangeBtnClick()
{
    if (m_station.empty()) {
        tell(registers::stationNotPickedText);
        return;
    }
    // A station in use is refused before the panel opens, in the same way as RaceChangeBtnClick
    // asks renameRefusal first.
    if (registers::stationInUse(catalogue::organisationAlias, m_station)) {
        tell(registers::stationUsedForRenameText);
        return;
    }
    showRenamePanel(*StationRenamePanel, *OldStationEdit, *NewStationEdit, m_station);
}

// The panel closes whatever happens: a blank name changes nothing and a refusal is told. Unlike a
// race rename, another try means clicking Change again.
void TRaceAddWindow::StationRenameOkBtnClick()
{
    if (!registers::isBlank(str(NewStationEdit->text()))) {
        const auto verdict = registers::renameStation(catalogue::organisationAlias, m_station, str(NewStationEdit->text()));
        if (!verdict.ok()) {
            tell(verdict.message);
        } else {
            // The name comes from the verdict, not from the field, so that the pick and the label
            // match what renameStation reports.
            m_station = verdict.name;
            Label8->setText(qs(m_station));
            m_stationSource->refresh();
        }
    }
    StationRenamePanel->hide();
}

void TRaceAddWindow::ExplainCloseBtnClick() { ExplainPanel->hide(); }

void TRaceAddWindow::NewStationBtnClick() { showNewStationWindow(); }

void TRaceAddWindow::CloseBtnClick() { close(); }

void TRaceAddWindow::showNewStationWindow()
{
    auto* station = ui::persistent<TNewRacePointWindow>();
    if (!station)
        return;
    // Kept in front of this window: shown from this window's showing, it would
    // otherwise come up first and be covered when this window appears after it.
    station->winId();
    // winId has made the native window, without which windowHandle would be null. This window may
    // have no native window yet, and then no parent is set.
    if (QWindow* own = windowHandle())
        station->windowHandle()->setTransientParent(own);
    // Shown modally itself, this window would keep a window beside it from input.
    if (isModal())
        ui::showModal(*station);
    else
        ui::bringForward(station);
}

// Called when the new station window is done. If this window is still visible, only the station
// list is read again, and the picks and a half-typed name stay.
void TRaceAddWindow::backFromNewStation()
{
    if (isVisible()) {
        m_stationSource->refresh();
        ui::bringForward(this);
        return;
    }
    // Set before bringForward, since the showing it causes runs FormShow, which reads the flag.
    m_backFromStation = true;
    ui::bringForward(this);
}

// The sources are refreshed after the tables are closed, so the grids drop their rows; the picks
// go too, as FormShow starts afresh.
void TRaceAddWindow::FormClose()
{
    store::closeAndUnbind(m_stations);
    store::closeAndUnbind(m_races);
    m_stationSource->refresh();
    m_raceSource->refresh();
    m_station.clear();
    m_race.reset();
}
