/*
 * Captures birds for a race: the user picks a race and a member, enters ring, letters and year,
 * chooses nominations, and the bird is written to the race's file. Clicks in the race and member
 * grids set m_race, m_capture and m_member, on which the later steps rely. NominationListBox1
 * holds what the race offers, NominationListBox what was chosen for this bird. The ring drives the
 * checks: ringComplete looks it up, birdComplete decides between writing at once and waiting, and
 * write hands everything to m_capture. The flags m_busy, m_telling and m_placingFocus mark
 * changes, messages and focus moves made by the code itself.
 */
#include "TPreRace.h"

#include "TBirdWindow.h"
#include "catalogue/organisation_alias.h"
#include "catalogue/race_file.h"
#include "organisation/organisation_facts.h"
#include "race/pool_offers.h"
#include "race/settled_races.h"
#include "registers/bird_registration.h"
#include "registers/pre_race_nominations.h"
#include "registers/pre_race_panels.h"
#include "registers/register_tables.h"
#include "registers/station_controls.h"
#include "ui/room_for_contents.h"
#include "store/bound_table.h"
#include "ui/aqua_focus.h"
#include "ui/button_label.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/field_stepping.h"
#include "ui/flag_label.h"
#include "ui/guard.h"
#include "ui/lookup_list.h"
#include "ui/messages.h"
#include "ui/panel_stack.h"
#include "ui/shared_values.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// Put into Label25 as a marker and read back by write, which then enters the bird for the race's
// offers instead of the chosen list. Setting and testing must use this same text.
const QString oneNomination = QStringLiteral("One");
// A ring of this many characters counts as complete, and its checks run at once without waiting
// for the field to be left.
constexpr int ringWidth = 8;
constexpr int lettersWidth = 10;

using registers::captureHeading;
using registers::qs;
using registers::str;

}

TPreRace::TPreRace(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("PreRace"));
    setWindowTitle(QStringLiteral("PreRace"));
    // The pairs hold the addresses of the source pointers, so the loop sets the members themselves
    // and not copies of them.
    for (auto [source, table] : {std::pair{&m_raceSource, &m_races}, {&m_memberSource, &m_members},
                                 {&m_typeSource, &m_types}, {&m_levelSource, &m_levels},
                                 {&m_raceFileSource, &m_raceFile}, {&m_progSource, &m_progTemp},
                                 {&m_normalSource, &m_normalTemp}})
        *source = new ui::DataSource(*table, this);

    // These labels carry data as well as showing it: birdOnScreen reads year, colour and sex back
    // from them, and write reads Label25.
    Label25 = new ui::FlagLabel(QStringLiteral("Label25"), this);
    ColLabel = new ui::FlagLabel(QStringLiteral("ColLabel"), this);
    SexLabel = new ui::FlagLabel(QStringLiteral("SexLabel"), this);
    YearLabel = new ui::FlagLabel(QStringLiteral("YearLabel"), this);

    auto* work = new QHBoxLayout;
    work->addWidget(buildPickers(), 2);
    work->addWidget(buildNominations(), 2);
    work->addWidget(buildPanels(), 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(captureHeading(this, QStringLiteral("Pre-Race Nominations Capture")));
    layout->addLayout(work, 3);
    layout->addWidget(buildRaceFile(), 2);
    connectHandlers();

    TBirdWindow::setSource(registers::preRaceCaller, [this] { return warnedBird(); });
    ui::makeRoomForContents(*this);
    // The grids take what the other controls leave and scroll sideways through
    // their columns, so the window keeps one size at any data.
    resize(1180, 720);
}

TPreRace::~TPreRace()
{
    // The function registered in the constructor holds a pointer to this window, so it has to be
    // withdrawn before the window is gone.
    TBirdWindow::setSource(registers::preRaceCaller, {});
    // The dialog hides as it goes: a field's leaving must not reach a window half gone.
    for (QLineEdit* edit : {Edit7, RingEdit, LetEdit, YearEdit})
        edit->disconnect(this);
}

// Needs all widgets in place, so it runs after the build methods. The small helpers take a member
// function each, so every handler connected through them is wrapped in the same guard.
void TPreRace::connectHandlers()
{
    const auto onClick = [this](QPushButton* button, void (TPreRace::*handler)()) {
        connect(button, &QPushButton::clicked, this, ui::guard([this, handler] { (this->*handler)(); }));
    };
    onClick(AddNomBitBtn, &TPreRace::AddNomBitBtnClick);
    onClick(WriteBitBtn, &TPreRace::WriteBitBtnClick);
    onClick(ProgOk, &TPreRace::ProgOkClick);
    onClick(CompletedBitBtn, &TPreRace::CompletedBitBtnClick);
    onClick(DeleteBitBtn, &TPreRace::DeleteBitBtnClick);
    onClick(CloseBitBtn, &TPreRace::CloseBitBtnClick);
    const auto onCell = [this](ui::DataGrid* grid, void (TPreRace::*handler)()) {
        connect(grid, &ui::DataGrid::cellClicked, this, ui::guard([this, handler] { (this->*handler)(); }));
    };
    onCell(DBGrid1, &TPreRace::DBGrid1CellClick);
    onCell(DBGrid2, &TPreRace::DBGrid2CellClick);
    onCell(DBGrid4, &TPreRace::DBGrid4CellClick);
    onCell(DBGrid5, &TPreRace::DBGrid5CellClick);
    const auto onLeave = [this](QLineEdit* edit, void (TPreRace::*handler)()) {
        connect(edit, &QLineEdit::editingFinished, this, ui::guard([this, handler] { (this->*handler)(); }));
    };
    onLeave(Edit7, &TPreRace::Edit7Exit);
    onLeave(RingEdit, &TPreRace::RingEditExit);
    onLeave(LetEdit, &TPreRace::LetEditExit);
    onLeave(YearEdit, &TPreRace::YearEditExit);
    // Qt sends textChanged for texts set or cleared by code too, not just for typing. The two
    // handlers use m_busy to tell these apart.
    connect(RingEdit, &QLineEdit::textChanged, this, ui::guard([this] { RingEditChange(); }));
    connect(LetEdit, &QLineEdit::textChanged, this, ui::guard([this] { LetEditChange(); }));
    connect(NominationTypeDBLookupComboBox, &ui::LookupList::picked, this,
            ui::guard([this] { NominationTypeDBLookupComboBoxClick(); }));
    connect(NominationLevelDBLookupComboBox, &ui::LookupList::picked, this,
            ui::guard([this] { NominationLevelDBLookupComboBoxClick(); }));
    connect(NominationListBox1, &QListWidget::itemClicked, this, ui::guard([this](QListWidgetItem* item) {
        NominationListBox1Click(NominationListBox1->row(item));
    }));
    connect(NominationListBox, &QListWidget::itemClicked, this, ui::guard([this](QListWidgetItem* item) {
        NominationListBoxClick(NominationListBox->row(item));
    }));
    connect(SelectedLabel, &ui::ButtonLabel::clicked, this, ui::guard([this] { SelectedLabelClick(); }));
    // A line edit has no signal for gaining the focus, so entering the letters is caught in
    // eventFilter.
    LetEdit->installEventFilter(this);

    auto* stepping = new ui::FieldStepping(this);
    // Three separate runs of fields: the bird, the new nomination, and the percentages with their
    // total and the Add button.
    stepping->setOrder({RingEdit, LetEdit, YearEdit, NominationListBox1});
    stepping->setOrder({Edit7, Edit8, NominationTypeDBLookupComboBox});
    std::vector<QWidget*> places(Ed.begin(), Ed.end());
    places.push_back(PrizeEdit);
    places.push_back(AddNomBitBtn);
    stepping->setOrder(places);
    stepping->moveOnAtLength(LetEdit, lettersWidth);
    ui::installAquaFocus(this);
}

bool TPreRace::eventFilter(QObject* watched, QEvent* event)
{
    // The open race table stands for a window in use: focus that arrives before the showing or
    // after the close brings no message.
    if (watched == LetEdit && event->type() == QEvent::FocusIn && m_races.isOpen())
        ui::runGuarded([this] { LetEditEnter(); });
    return ui::FormDialog::eventFilter(watched, event);
}

void TPreRace::FormShow()
{
    const std::pair<store::Table*, const char*> tables[] = {
        {&m_races, race::raceProgrammeTable}, {&m_members, registers::membersTable}, {&m_types, "NomType"},
        {&m_levels, "NomLevel"},              {&m_birds, registers::birdsTable},    {&m_progTemp, "ProgTemp"},
        {&m_normalTemp, "NormalTemp"}};
    for (const auto& [table, name] : tables)
        store::openBound(*table, catalogue::organisationAlias, name);
    // The race's own file is only closed here. It depends on the race and is opened in
    // DBGrid1CellClick.
    store::closeAndUnbind(m_raceFile);
    m_regOption = registers::storedRegOption(catalogue::organisationAlias);
    m_race.reset();
    // Made with an empty race name so that write has something to ask before a race is picked.
    // With none at all, write would stop without a word.
    m_capture = std::make_unique<registers::BirdCapture>(catalogue::organisationAlias, std::string(), ui::shared().openLevel());
    m_member.reset();
    m_stake.reset();
    // Forgotten so that a ring equal to the last one of an earlier showing is checked again.
    m_ringChecked.clear();
    m_ringToldEmpty = false;
    refreshAll();
    NominationTypeDBLookupComboBox->setCurrentIndex(-1);
    NominationLevelDBLookupComboBox->setCurrentIndex(-1);
    for (QLabel* label : {Label23, Label24})
        label->clear();
    for (ui::FlagLabel* flag : {Label25, ColLabel, SexLabel, YearLabel})
        flag->clear();
    NominationListBox1->clear();
    NominationListBox->clear();
    markOffers(false);
    PanelStack1->bringToFront(MainPanel);
    // Stays off until a stake has been clicked in DBGrid4.
    ProgOk->setEnabled(false);
    DBGrid1->setFocus();
}

void TPreRace::FormClose()
{
    // The organisation may be another one when the window comes back.
    for (store::Table* table :
         {&m_races, &m_members, &m_types, &m_levels, &m_birds, &m_raceFile, &m_progTemp, &m_normalTemp})
        store::closeAndUnbind(*table);
    refreshAll();
    m_race.reset();
    // After this a write ends at its test for a missing capture.
    m_capture.reset();
    m_member.reset();
}

void TPreRace::refreshAll()
{
    for (ui::DataSource* source : {m_raceSource, m_memberSource, m_typeSource, m_levelSource, m_raceFileSource,
                                   m_progSource, m_normalSource})
        source->refresh();
}

void TPreRace::DBGrid1CellClick()
{
    if (!m_races.hasRow())
        return;
    const registers::RaceChoice race{m_races.asString("RaceName"), m_races.asString("RaceType")};
    // A refusal returns before anything has changed, so the race picked earlier stays in force
    // with its offers and its open file.
    const registers::RacePick pick = registers::pickRace(catalogue::organisationAlias, race, ui::shared().openLevel());
    if (pick.refusal) {
        tell(*pick.refusal);
        return;
    }
    m_race = race;
    // Replaces the capture of the race before, so that birds now go to this one.
    m_capture = std::make_unique<registers::BirdCapture>(catalogue::organisationAlias, race.name, ui::shared().openLevel());
    Edit7->clear();
    Edit8->clear();
    Label23->setText(qs(race.name));
    m_raceSource->refresh();
    NominationListBox1->clear();
    for (const std::string& offer : pick.offers)
        NominationListBox1->addItem(qs(offer));
    // Opened under the race's velocity index. This order lasts until the first bird is written,
    // when write takes the index off.
    store::openBound(m_raceFile, catalogue::organisationAlias, race.name, catalogue::raceIndexNames(race.name).velocity);
    m_raceFileSource->refresh();
}

void TPreRace::DBGrid2CellClick()
{
    if (!m_members.hasRow())
        return;
    m_member = registers::CaptureMember{m_members.asString("MemNo"), m_members.asString("MemberName"),
                                        m_members.asString("Group")};
    Label24->setText(qs(m_member->name));
    // Nominations chosen so far were meant for the member before, so they do not carry over.
    NominationListBox->clear();
}

// Each time Edit7 is left, Edit8 starts again at 0, also when a value already stood there.
void TPreRace::Edit7Exit() { Edit8->setText(QStringLiteral("0")); }

void TPreRace::NominationTypeDBLookupComboBoxClick() { NominationLevelDBLookupComboBox->setFocus(); }

void TPreRace::NominationLevelDBLookupComboBoxClick()
{
    PanelStack1->bringToFront(PercentagePanel);
    for (QLineEdit* place : Ed)
        place->setText(QStringLiteral("0"));
    PrizeEdit->setText(QStringLiteral("0"));
    Ed[0]->setFocus();
    // Comes last because a name that does not fit moves the focus to Edit7, and that must win over
    // the focus just given to Ed[0].
    levelFits();
}

void TPreRace::levelFits()
{
    // The check is made against a particular race, so without one it is skipped.
    if (!m_race)
        return;
    const auto problem = registers::nominationLengthCheck(catalogue::organisationAlias, m_race->name,
                                                          str(NominationLevelDBLookupComboBox->currentText()),
                                                          str(Edit7));
    if (!problem)
        return;
    tell(*problem);
    Edit7->setFocus();
}

void TPreRace::AddNomBitBtnClick()
{
    using registers::NominationFault;
    registers::NominationDraft draft{m_race ? m_race->name : std::string(),
                                     str(Edit7),
                                     str(NominationTypeDBLookupComboBox->currentText()),
                                     str(NominationLevelDBLookupComboBox->currentText()),
                                     str(Edit8),
                                     str(PrizeEdit),
                                     {}};
    for (std::size_t i = 0; i < Ed.size(); ++i)
        draft.percentages[i] = str(Ed[i]);
    // Only the field changes. The draft was read before and goes on with its empty value.
    if (draft.value.empty())
        Edit8->setText(QStringLiteral("0"));
    const registers::NominationVerdict verdict = registers::addNomination(catalogue::organisationAlias, draft);
    // Brought forward before the verdict is looked at, so that messages and focus meet the main
    // panel. Only a wrong percentage or total brings the percentages back.
    PanelStack1->bringToFront(MainPanel);
    switch (verdict.fault) {
    case NominationFault::None:
        // Lists the name as it was stored, not as it was typed.
        NominationListBox1->addItem(qs(verdict.storedName));
        return;
    case NominationFault::NoLevelOrType:
        // One message for each list left empty.
        for (bool empty : {verdict.levelMissing, verdict.typeMissing})
            if (empty)
                tell(verdict.message);
        return;
    case NominationFault::NotWholeNumber:
        tell(verdict.message);
        // Of the three kinds of number only the value lies outside the percentage panel. For a
        // percentage the place counts from 1 and Ed from 0, so place 3 leads to Ed[2].
        if (verdict.number == registers::NominationNumber::Value) {
            Edit8->setFocus();
            return;
        }
        // The percentages stay in front to be put right.
        PanelStack1->bringToFront(PercentagePanel);
        (verdict.number == registers::NominationNumber::Total ? PrizeEdit
                                                              : Ed[static_cast<std::size_t>(verdict.place - 1)])
            ->setFocus();
        return;
    default:
        tell(verdict.message);
        Edit7->setFocus();
        return;
    }
}

void TPreRace::RingEditChange()
{
    // Whatever these flags say belongs to the ring before the change, so they are emptied first,
    // even when the change comes from the code itself.
    for (ui::FlagLabel* flag : {Label25, ColLabel, SexLabel, YearLabel})
        flag->clear();
    m_ringToldEmpty = false;
    if (m_busy)
        return;
    const std::string ring = str(RingEdit);
    if (registers::ringHasLetters(ring)) {
        tell(registers::onlyFiguresText);
        // Clearing calls this handler once more with an empty ring, which resets the flags again.
        RingEdit->clear();
        return;
    }
    if (!m_birds.isOpen())
        return;
    // While the ring is typed the register may fill in the bird; the checks wait for the whole ring.
    if (const auto found = registers::findRegisteredRing(m_birds, m_member ? m_member->memNo : "", ring)) {
        // Keeps LetEditChange from judging letters that come from the register and were not typed.
        const QScopedValueRollback<bool> busy(m_busy, true);
        LetEdit->setText(qs(found->letters));
        ColLabel->setValue(qs(found->colour));
        SexLabel->setValue(qs(found->sex));
        YearLabel->setValue(qs(found->year));
        YearEdit->setText(qs(registers::shownYear(found->year)));
    }
    // Two things can leave the ring empty after this check: a refusal, or a race with a single
    // nomination, where the bird has already been written and the entry cleared. In both cases the
    // focus has to stay with the ring, hence the second test.
    if (RingEdit->text().size() >= ringWidth) {
        ringComplete(true);
        if (!RingEdit->text().isEmpty())
            LetEdit->setFocus();
    }
}

void TPreRace::RingEditExit()
{
    if (userLeaves())
        ringComplete(true);
}

// Gives false only for a ring refused as not registered. An empty ring, one already checked or a
// closed register counts as complete. write passes false for mayWrite, so that the check does not
// call write again from within it.
bool TPreRace::ringComplete(bool mayWrite)
{
    const QString ring = RingEdit->text();
    if (ring.isEmpty() || ring == m_ringChecked || !m_birds.isOpen())
        return true;
    // Noted before the checks start. Reaching full length and then leaving the field would
    // otherwise run them twice, and a write begun in birdComplete would check the same ring again.
    m_ringChecked = ring;
    const std::string memNo = m_member ? m_member->memNo : std::string();
    if (registers::findRegisteredRing(m_birds, memNo, str(ring))) {
        birdComplete(mayWrite);
        return true;
    }
    // Without a member the bird cannot be looked up: Write asks for the member.
    const bool refused = !memNo.empty() && registers::registrationRequired(m_regOption);
    if (refused) {
        tell(registers::onlyRegisteredText(str(ring)));
        RingEdit->clear();
    }
    // A ring that was not found is marked but not written here, since its letters and year are
    // still to come. YearEditExit carries on from there.
    if (registers::singleNominationRace(offers()))
        Label25->setValue(oneNomination);
    return !refused;
}

// Without offers there is nothing to enter the bird for. With a single nomination no choice is
// needed, so the bird is written at once. Otherwise the list of offers is highlighted and the
// user's choice awaited. When mayWrite is false, neither the message nor the write happens.
void TPreRace::birdComplete(bool mayWrite)
{
    const std::vector<std::string> offered = offers();
    if (offered.empty()) {
        if (mayWrite)
            tell(registers::noNominationsText);
        return;
    }
    if (registers::singleNominationRace(offered)) {
        Label25->setValue(oneNomination);
        if (mayWrite)
            write();
        return;
    }
    markOffers(true);
}

void TPreRace::LetEditEnter()
{
    if (!RingEdit->text().isEmpty() || m_ringToldEmpty || m_telling)
        return;
    // Set before the message: when the box closes, the focus comes back to the letters and would
    // bring the same message again. The next change of the ring resets it.
    m_ringToldEmpty = true;
    tell(registers::ringMissingText);
}

void TPreRace::LetEditChange()
{
    // Letters filled in from the register or turned to capitals arrive with m_busy set and are not
    // judged.
    if (m_busy || !registers::lettersRefused(str(LetEdit)))
        return;
    tell(registers::onlyLettersText);
    LetEdit->clear();
}

void TPreRace::LetEditExit()
{
    if (!userLeaves())
        return;
    if (LetEdit->text().isEmpty()) {
        tell(registers::lettersMissingText);
        return;
    }
    // Setting the capitals, such as AB for ab, sends textChanged again, which is not the user's
    // typing.
    const QScopedValueRollback<bool> busy(m_busy, true);
    LetEdit->setText(LetEdit->text().toUpper());
}

void TPreRace::YearEditExit()
{
    if (!userLeaves())
        return;
    if (YearEdit->text().isEmpty()) {
        tell(registers::yearMissingText);
        return;
    }
    // The year is the last of the bird's fields, so leaving it may write the bird straight away in
    // a race with a single nomination.
    birdComplete(true);
}

void TPreRace::NominationListBox1Click(int row)
{
    const QListWidgetItem* item = NominationListBox1->item(row);
    if (!item)
        return;
    const race::PoolOffer* offer = race::findPoolOffer(str(item->text()));
    // An offer that is no pool needs no further choice and goes straight to the bird's list. A
    // pool first opens its panel, and the entry is added from there.
    if (!offer) {
        NominationListBox->addItem(item->text());
        return;
    }
    if (!m_race)
        return;
    const race::PoolOpening opening = race::openPoolOffer(catalogue::organisationAlias, *offer, m_race->name);
    if (offer->kind == race::PoolKind::Progressive) {
        // A stake clicked for an earlier pool must not be accepted for this one, so both the stake
        // and the button start afresh.
        m_stake.reset();
        ProgOk->setEnabled(false);
        m_progSource->refresh();
        PanelStack1->bringToFront(Panel8);
    } else {
        m_normalSource->refresh();
        PanelStack1->bringToFront(Panel7);
    }
    if (const auto message = opening.message(*offer))
        tell(*message);
}

// takeItem removes the item from the list and leaves its deletion to the caller. For a row that
// does not exist it gives null, which delete accepts.
void TPreRace::NominationListBoxClick(int row) { delete NominationListBox->takeItem(row); }

void TPreRace::SelectedLabelClick() { write(); }

void TPreRace::WriteBitBtnClick() { write(); }

void TPreRace::write()
{
    using registers::CaptureFault;
    // The ring is complete now, should its field not have been left.
    if (!ringComplete(false))
        return;
    // The ring check just made may have highlighted the offers, but the write is going ahead and
    // no longer waits for them.
    markOffers(false);
    // Read only after ringComplete, which may have set this marker a moment ago.
    const bool one = Label25->is(oneNomination);
    if (!m_capture)
        return;
    const registers::CaptureOutcome outcome =
        m_capture->capture(m_member, birdOnScreen(), one ? offers() : items(NominationListBox), m_regOption);
    switch (outcome.fault) {
    case CaptureFault::None:
        // Takes off the velocity index under which the file was opened when the race was picked.
        m_raceFile.setIndexName("");
        m_raceFileSource->refresh();
        break;
    case CaptureFault::NotRegistered: {
        // The warning takes the focus just as a message box does, so it is marked in the same way.
        const QScopedValueRollback<bool> telling(m_telling, true);
        TBirdWindow::warn(registers::preRaceCaller, this);
        break;
    }
    default: {
        tell(outcome.message);
        // Leads each fault to the control where it can be put right. A fault that is not in the
        // list only shows its message.
        const std::pair<CaptureFault, QWidget*> focus[] = {
            {CaptureFault::NoRace, DBGrid1},    {CaptureFault::NoMember, DBGrid2},
            {CaptureFault::NoRing, RingEdit},   {CaptureFault::NoLetters, LetEdit},
            {CaptureFault::NoYear, YearEdit},   {CaptureFault::TooLong, NominationListBox}};
        for (const auto& [fault, widget] : focus)
            if (fault == outcome.fault)
                placeFocus(widget);
        return;
    }
    }
    // Reached after a successful write and after the warning about an unregistered bird. The other
    // faults have returned above with the entry untouched, so it can be corrected and written
    // again.
    NominationListBox->clear();
    {
        // Keeps the checks from running on the emptied fields. RingEditChange still clears the
        // flag labels, because it does so before it looks at m_busy.
        const QScopedValueRollback<bool> busy(m_busy, true);
        for (QLineEdit* edit : {RingEdit, LetEdit, YearEdit})
            edit->clear();
    }
    // Lets the same ring be entered again straight away and be checked like a new one.
    m_ringChecked.clear();
    placeFocus(RingEdit);
}

void TPreRace::DBGrid4CellClick()
{
    if (!m_progTemp.hasRow())
        return;
    // Only kept for now: ProgOkClick turns it into an entry of the bird's list.
    m_stake = m_progTemp.asCurrency("PoolAmount");
    ProgOk->setEnabled(true);
}

// The clicked offer remains the list's current item while a pool panel is in front, which is how
// the panel's handlers know the pool they belong to. With no current item the text is empty.
QString TPreRace::selectedOffer() const
{
    const QListWidgetItem* item = NominationListBox1->currentItem();
    return item ? item->text() : QString();
}

void TPreRace::ProgOkClick()
{
    // Without a stake, or when no entry results from it, nothing is added, but the main panel
    // comes back all the same.
    if (m_stake)
        if (const auto item = race::progressivePick(str(selectedOffer()), *m_stake))
            NominationListBox->addItem(qs(*item));
    backToMainPanel();
}

void TPreRace::DBGrid5CellClick()
{
    if (!m_normalTemp.hasRow())
        return;
    // Copied before the total is changed and the grid refreshed, since it is needed again
    // afterwards. The panel stays in front, so several pools can be taken until CompletedBitBtn is
    // pressed.
    const std::string pool = m_normalTemp.asString("Name");
    race::addToNormalTotal(catalogue::organisationAlias, pool);
    m_normalSource->refresh();
    if (const auto item = race::normalPick(str(selectedOffer()), pool))
        NominationListBox->addItem(qs(*item));
}

void TPreRace::CompletedBitBtnClick() { backToMainPanel(); }

void TPreRace::DeleteBitBtnClick()
{
    // Acts on the file's current row and asks no question first. The empty row is the last one in
    // the grid: with 5 rows shown it has index 4, which is what the test below compares.
    if (!m_raceFile.isOpen() || !m_raceFile.hasRow())
        return;
    // The grid's empty row to type into is no row of the race file.
    if (DBGrid3->newRowOpen() && DBGrid3->currentIndex().row() == DBGrid3->rowsShown() - 1)
        return;
    m_raceFile.deleteRow();
    m_raceFileSource->refresh();
}

void TPreRace::CloseBitBtnClick() { close(); }

void TPreRace::backToMainPanel() { PanelStack1->bringToFront(MainPanel); }

// The coloured background tells the user that the bird is complete and a nomination is awaited;
// white is the normal state.
void TPreRace::markOffers(bool waiting)
{
    QPalette p = NominationListBox1->palette();
    p.setColor(QPalette::Base, waiting ? ui::aqua() : QColor(Qt::white));
    NominationListBox1->setPalette(p);
}

// The flag returns to its earlier value and not simply to false, so a message shown while another
// is still marked does not end the outer marking.
void TPreRace::tell(const std::string& message)
{
    // A box takes the focus: the field it leaves is not being left by the user.
    const QScopedValueRollback<bool> telling(m_telling, true);
    ui::messages().info(qs(message));
}

// Marks a move of the focus as the code's own, so that the field it leaves does not count as left
// by the user. Handlers that need to send the focus elsewhere during a write go through here.
void TPreRace::placeFocus(QWidget* widget)
{
    const QScopedValueRollback<bool> placing(m_placingFocus, true);
    widget->setFocus();
}

std::vector<std::string> TPreRace::items(const QListWidget* list) const
{
    std::vector<std::string> out;
    for (int i = 0; i < list->count(); ++i)
        out.push_back(str(list->item(i)->text()));
    return out;
}

// The values are matched by position and all are texts, so a changed order would still compile.
// There are two years: the one typed, and the one the register gave, kept in YearLabel.
registers::CapturedBird TPreRace::birdOnScreen() const
{
    return {str(RingEdit),           str(LetEdit),           str(YearEdit),
            str(YearLabel->value()), str(ColLabel->value()), str(SexLabel->value())};
}

// Handed to TBirdWindow in the constructor as the source of the bird to warn about. It reads the
// fields at the moment of the call, and without a member gives an empty code and name.
registers::WarnedBird TPreRace::warnedBird() const
{
    return {m_member ? m_member->memNo : std::string(), m_member ? m_member->name : std::string(),
            organisation::fixedOrganisationName(catalogue::organisationAlias), str(LetEdit), str(YearEdit), str(RingEdit)};
}
