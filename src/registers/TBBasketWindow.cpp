/*
 * Runs the window in which birds are basketed for a race and put into nominations and pools. The
 * usual path is race, member, short list, Use, ring and rubber, then Accept; on the way the
 * handlers enable the controls of later steps and colour their panels. The rules sit in
 * `registers` functions, which get a draft or key and return an outcome whose message is shown
 * here. An accepted bird is held in `m_heldBird`, and the nomination list and pool buttons act on
 * that bird, not on the row selected in a grid. FormShow has to run before the handlers, as it
 * opens the tables and creates `m_acceptance`.
 */
#include "TBBasketWindow.h"

#include "TBasketNumberWindow.h"
#include "TBasketReport.h"
#include "TBirdRegisterWindow.h"
#include "TRaceAddWindow.h"
#include "catalogue/organisation_alias.h"
#include "race/settled_races.h"
#include "registers/basket_accept.h"
#include "registers/basket_nomination_text.h"
#include "registers/basket_pools.h"
#include "registers/basketed_birds.h"
#include "registers/member_picker.h"
#include "registers/register_tables.h"
#include "registers/station_controls.h"
#include "ui/room_for_contents.h"
#include "store/bound_table.h"
#include "store/text_format.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/field_stepping.h"
#include "ui/guard.h"
#include "ui/lookup_list.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panel_stack.h"
#include "ui/screen_room.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// The transfer window is reached through the window registry by this name, not by its type, so its
// button depends on a maker being registered under exactly this text.
const char* const transferWindow = "TPCTransferWindow";

using registers::qs;
using registers::str;

void enable(std::initializer_list<QWidget*> controls, bool enabled)
{
    for (QWidget* w : controls)
        w->setEnabled(enabled);
}

void colour(std::initializer_list<QFrame*> panels, const QColor& c)
{
    for (QFrame* p : panels)
        registers::setPanelColour(*p, c);
}

QString money(double amount) { return qs(store::formatFixed(amount, 2)); }

}

// Builds the controls and wires them up, but opens no table: FormShow does that and FormClose
// undoes it, so each showing starts from freshly bound tables.
TBBasketWindow::TBBasketWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("BBasketWindow"));
    setWindowTitle(QStringLiteral("Basketing/Shipping of Birds"));
    m_raceSource = new ui::DataSource(m_races, this);
    m_memberSource = new ui::DataSource(m_members, this);
    m_shortSource = new ui::DataSource(m_shortList, this);
    m_birdSource = new ui::DataSource(m_birds, this);
    m_basketSource = new ui::DataSource(m_basket, this);
    m_typeSource = new ui::DataSource(m_types, this);
    m_levelSource = new ui::DataSource(m_levels, this);
    m_normalSource = new ui::DataSource(m_normalPools, this);
    m_progSource = new ui::DataSource(m_progPools, this);

    PoolStack = ui::named<ui::PanelStack>(this, "PoolStack");
    PoolStack->addPanel(buildNormalPanel());
    PoolStack->addPanel(buildProgressivePanel());
    PoolStack->addPanel(buildNominationsPanel());

    // The panels need some 650 px of height, more than a 1,280 x 720 laptop leaves
    // under its panel and the title bar: there they scroll, elsewhere the window
    // opens whole.
    auto* layout = new QGridLayout(ui::scrollingContent(*this));
    layout->addWidget(buildRacePanel(), 0, 0);
    layout->addWidget(buildMembersPanel(), 0, 1);
    layout->addWidget(buildShortListPanel(), 0, 2);
    layout->addWidget(buildEntryPanel(), 1, 0);
    layout->addWidget(buildBirdsPanel(), 1, 1);
    layout->addWidget(PoolStack, 1, 2);
    layout->addWidget(buildBasketedPanel(), 2, 0, 1, 2);
    layout->addWidget(buildButtonsPanel(), 2, 2);
    // Room beyond the panels' own controls goes to the grids, which scroll
    // sideways through their columns: the window keeps one size at any data, and
    // that size fits a 1,280 x 1,024 screen and a 1,366 x 768 one whole.
    for (const auto& [column, stretch] : {std::pair{0, 2}, {1, 3}, {2, 3}})
        layout->setColumnStretch(column, stretch);
    for (const auto& [row, stretch] : {std::pair{0, 3}, {1, 2}, {2, 3}})
        layout->setRowStretch(row, stretch);
    // Comes after the build calls, because it connects to the controls that the panels hold.
    connectHandlers();
    ui::makeRoomForContents(*this);
    resize(1240, 720);
}

TBBasketWindow::~TBBasketWindow()
{
    // The dialog hides as it goes: a list's leaving must not reach a window half gone.
    NominationLevelDBLookupComboBox->removeEventFilter(this);
}

void TBBasketWindow::connectHandlers()
{
    // Handlers are wrapped in ui::guard at each connection here; the event filter, which is no
    // signal connection, uses ui::runGuarded instead.
    const auto on = [this](QPushButton* b, void (TBBasketWindow::*handler)()) {
        connect(b, &QPushButton::clicked, this, ui::guard([this, handler] { (this->*handler)(); }));
    };
    on(NewRaceAddBitBtn, &TBBasketWindow::NewRaceAddBitBtnClick);
    on(UseBitBtn, &TBBasketWindow::UseBitBtnClick);
    on(DeleteBitBtn, &TBBasketWindow::DeleteBitBtnClick);
    on(AcceptBitBtn, &TBBasketWindow::AcceptBitBtnClick);
    on(AddNominationBitBtn, &TBBasketWindow::AddNominationBitBtnClick);
    on(BitBtn1, &TBBasketWindow::BitBtn1Click);
    on(BitBtn2, &TBBasketWindow::BitBtn2Click);
    on(NorOKBitBtn, &TBBasketWindow::NorOKBitBtnClick);
    on(NorNoBitBtn, &TBBasketWindow::NorNoBitBtnClick);
    on(ProgOKBitBtn, &TBBasketWindow::ProgOKBitBtnClick);
    on(BitBtn5, &TBBasketWindow::BitBtn5Click);
    on(BitBtn3, &TBBasketWindow::BitBtn3Click);
    on(BitBtn4, &TBBasketWindow::BitBtn4Click);
    on(BirdRegBitBtn, &TBBasketWindow::BirdRegBitBtnClick);
    on(PrintBitBtn, &TBBasketWindow::PrintBitBtnClick);
    on(AllocateBitBtn, &TBBasketWindow::AllocateBitBtnClick);
    on(TransferBitBtn, &TBBasketWindow::TransferBitBtnClick);
    on(CloseBitBtn, &TBBasketWindow::CloseBitBtnClick);
    const auto onCell = [this](ui::DataGrid* grid, void (TBBasketWindow::*handler)()) {
        connect(grid, &ui::DataGrid::cellClicked, this, ui::guard([this, handler] { (this->*handler)(); }));
    };
    onCell(DBGrid3, &TBBasketWindow::DBGrid3CellClick);
    onCell(MemberDBGrid, &TBBasketWindow::MemberDBGridCellClick);
    onCell(ShortDBGrid, &TBBasketWindow::ShortDBGridCellClick);
    onCell(BirdRegDBGrid, &TBBasketWindow::BirdRegDBGridCellClick);
    onCell(DBGrid1, &TBBasketWindow::DBGrid1CellClick);
    onCell(DBGrid2, &TBBasketWindow::DBGrid2CellClick);
    connect(DBLookupComboBox1, &ui::LookupList::picked, this, ui::guard([this] { DBLookupComboBox1Click(); }));
    connect(ProgDBLookupComboBox, &ui::LookupList::picked, this, ui::guard([this] { ProgDBLookupComboBoxClick(); }));
    connect(RingNoEdit, &QLineEdit::textChanged, this, ui::guard([this] { RingNoEditChange(); }));
    connect(AddNomDBLookupListBox, &QListWidget::itemClicked, this,
            ui::guard([this](QListWidgetItem* item) { AddNomDBLookupListBoxClick(item); }));
    NominationLevelDBLookupComboBox->installEventFilter(this);

    // Ring, rubber band, then Accept; each moves on by itself once full.
    auto* entry = new ui::FieldStepping(this);
    entry->setOrder({RingNoEdit, RubberEdit, AcceptBitBtn});
    entry->moveOnAtLength(RingNoEdit, 8);
    entry->moveOnAtLength(RubberEdit, 8);
    // Name, money value, type and level, each list opening as it gets the focus; Enter in the level adds.
    auto* nomination = new ui::FieldStepping(this);
    nomination->setOrder({NominationNameEdit, ValueEdit, NominationTypeDBLookupComboBox,
                          NominationLevelDBLookupComboBox});
    nomination->setDefaultButton(AddNominationBitBtn);
    nomination->setAfterStep(ValueEdit, [this] { NominationTypeDBLookupComboBox->showPopup(); });
    nomination->setAfterStep(NominationTypeDBLookupComboBox,
                             [this] { NominationLevelDBLookupComboBox->showPopup(); });
    ui::installAquaFocus(this);
}

// A reference to the shared value, not a copy: once DBGrid3CellClick assigns another race, each
// later call here sees it. FormShow does not reset it, so a reopened window starts with the birds
// and nominations of the race last chosen.
const std::string& TBBasketWindow::race() const { return ui::shared().basketRaceName; }

void TBBasketWindow::bindTables()
{
    const std::pair<store::Table*, const char*> tables[] = {
        {&m_races, race::raceProgrammeTable},
        {&m_members, registers::membersTable},
        {&m_shortList, registers::memberShortListTable},
        {&m_birds, registers::memberBirdsTable},
        {&m_types, registers::nominationTypesTable},
        {&m_levels, registers::nominationLevelsTable},
    };
    for (const auto& [table, name] : tables)
        store::openBound(*table, catalogue::organisationAlias, name);
    // The pool tables stay closed until a level is picked.
    store::closeAndUnbind(m_normalPools);
    store::closeAndUnbind(m_progPools);
    // The basketed birds' source is left out, as bindBasketedBirds opens that table for the race
    // and refreshes its source itself.
    for (ui::DataSource* s : {m_raceSource, m_memberSource, m_shortSource, m_birdSource, m_typeSource,
                              m_levelSource, m_normalSource, m_progSource})
        s->refresh();
}

// Brings the window back to its starting state, whatever the last showing left. The tables are
// bound first, since the emptying below needs them open, and the held bird is dropped last among
// the data, after the basket and nominations of the current race have been loaded.
void TBBasketWindow::FormShow()
{
    bindTables();
    m_acceptance = std::make_unique<registers::BasketAcceptance>(catalogue::organisationAlias);
    m_shortList.emptyTable();
    m_shortSource->refresh();
    // No member is in use yet: birds left from an earlier member are not offered.
    m_birds.emptyTable();
    m_birdSource->refresh();
    m_memberInUse = {};
    // The offers and picks go together with the pool tables, which bindTables has just closed;
    // otherwise a pool chosen in an earlier showing could still be entered with no level picked in
    // this one.
    m_normalOffer = m_progOffer = nullptr;
    m_pickedNormalPool.clear();
    m_pickedStake.reset();
    bindBasketedBirds();
    refillNominations();
    holdBird(std::nullopt);

    PoolStack->bringToFront(NominationsPanel);
    Label21->clear();
    BasketedNameLabel->clear();
    BasketedCountLabel->setText(QStringLiteral("0"));
    for (QLabel* l : {PrizeMoneyLabel, CostLabel, PayoutLabel})
        l->clear();
    // The member and short-list grids stay off until a race is clicked or the basket numbers have
    // been shown; enableAfterBaskets then opens them.
    enable({AcceptBitBtn, UseBitBtn, DeleteBitBtn, AddNominationBitBtn, NorOKBitBtn, NorNoBitBtn, ProgOKBitBtn,
            BitBtn5, BitBtn1, BitBtn2, MemberDBGrid, ShortDBGrid},
           false);
    enable({RingNoEdit, NewRaceAddBitBtn}, true);
    // The transfer between computers opens once the exchange has its window.
    const ui::WindowRegistry* registry = ui::windows();
    TransferBitBtn->setEnabled(registry && registry->hasMaker(transferWindow));
    colour({RacePanel}, registers::waitingColour);
    colour({MembersPanel, ShortListPanel, EntryPanel, BirdsPanel, BasketedPanel, NominationsPanel, NormalPanel,
            ProgressivePanel, ButtonsPanel},
           registers::restingColour);
}

// Mirrors FormShow: the acceptance object goes first, then all nine tables are closed, and only
// then are their sources refreshed, so that no grid goes on showing rows of a table that is
// closed.
void TBBasketWindow::FormClose()
{
    m_acceptance.reset();
    for (store::Table* t : {&m_races, &m_members, &m_shortList, &m_birds, &m_basket, &m_types, &m_levels,
                            &m_normalPools, &m_progPools})
        store::closeAndUnbind(*t);
    for (ui::DataSource* s : {m_raceSource, m_memberSource, m_shortSource, m_birdSource, m_basketSource,
                              m_typeSource, m_levelSource, m_normalSource, m_progSource})
        s->refresh();
}

void TBBasketWindow::bindBasketedBirds()
{
    registers::openBasketed(m_basket, catalogue::organisationAlias, race());
    showBasketedBirds();
}

// Refreshes the grid and then puts it back on the held bird, so the row on show is the one that
// nominations go to. When no bird is held, or its row is not found, the grid is not moved to one.
void TBBasketWindow::showBasketedBirds()
{
    m_basketSource->refresh();
    if (m_heldBird && registers::findBasketRow(m_basket, *m_heldBird))
        m_basketSource->rowMoved();
}

// Counts for the race and the member in use together, so both have to be set before the call;
// takeMember and DBGrid3CellClick keep to that order.
void TBBasketWindow::showCount()
{
    BasketedCountLabel->setText(QString::number(registers::countBasketed(catalogue::organisationAlias, race(), m_memberInUse.memNo)));
}

void TBBasketWindow::refillNominations()
{
    AddNomDBLookupListBox->clear();
    for (const std::string& name : registers::raceNominationNames(catalogue::organisationAlias, race()))
        AddNomDBLookupListBox->addItem(qs(name));
}

// Keeps the rule that nothing can be entered without a bird: letting go of it turns off the
// nomination list, both pool openers and both OK buttons. The buttons that leave a pool panel are
// not touched, so the user can still get back. Holding a bird turns on the nomination list only;
// the pool openers wait for setPoolButtons.
void TBBasketWindow::holdBird(const std::optional<registers::BasketKey>& bird)
{
    m_heldBird = bird;
    AddNomDBLookupListBox->setEnabled(m_heldBird.has_value());
    if (!m_heldBird)
        enable({BitBtn1, BitBtn2, NorOKBitBtn, ProgOKBitBtn}, false);
}

// Asking for the buttons is not enough: without a held bird they stay off even when `enabled` is
// true.
void TBBasketWindow::setPoolButtons(bool enabled) { enable({BitBtn1, BitBtn2}, enabled && m_heldBird); }

void TBBasketWindow::showBasketNumbers()
{
    TBasketNumberWindow numbers(this);
    ui::showModal(numbers);
}

// Shared by the race click, the Allocate button and an accept that found no baskets, so the same
// controls open whichever way the basket numbers were reached.
void TBBasketWindow::enableAfterBaskets()
{
    enable({DeleteBitBtn, AddNominationBitBtn, MemberDBGrid, ShortDBGrid}, true);
}

void TBBasketWindow::DBGrid3CellClick()
{
    // Stored before anything else, because the calls below read the race through race().
    ui::shared().basketRaceName = m_races.asString("RaceName");
    // A held bird of another race is let go, since the pool handlers pass race() along with the
    // held bird and the two would no longer belong together. A second click on the same race keeps
    // the bird.
    if (m_heldBird && m_heldBird->race != race())
        holdBird(std::nullopt);
    bindBasketedBirds();
    refillNominations();
    showCount();
    if (m_acceptance->basketTablesEmpty())
        showBasketNumbers();
    enableAfterBaskets();
    colour({MembersPanel, NominationsPanel, ButtonsPanel}, registers::waitingColour);
}

void TBBasketWindow::NewRaceAddBitBtnClick()
{
    // The table is closed while the programme window is up and bound again afterwards, so the race
    // grid shows what was added or changed there.
    store::closeAndUnbind(m_races);
    m_raceSource->refresh();
    if (auto* programme = ui::persistent<TRaceAddWindow>())
        ui::showModal(*programme);
    store::openBound(m_races, catalogue::organisationAlias, race::raceProgrammeTable);
    m_raceSource->refresh();
}

void TBBasketWindow::MemberDBGridCellClick()
{
    const registers::BasketMember member{m_members.asString("MemNo"), m_members.asString("MemberName")};
    // A member without registered birds goes no further: the basket grid does not move and the
    // short list gains no row.
    if (!registers::memberHasBirds(catalogue::organisationAlias, member.memNo)) {
        ui::messages().info(QStringLiteral("No Birds Registered for Member/Flyer"));
        return;
    }
    if (registers::goToFirstBasketed(m_basket, race(), member.memNo))
        m_basketSource->rowMoved();
    const registers::ShortListOutcome listed = registers::addToShortList(m_shortList, member.memNo, member.name);
    m_shortSource->refresh();
    // A member already listed is listed once; one whose name another member holds there is told why not.
    if (listed.result == registers::ShortListResult::Namesake)
        ui::messages().info(qs(listed.message));
    colour({ShortListPanel}, registers::waitingColour);
}

// Selecting a row does not yet put that member in use. The ring field is shut until Use is
// pressed, so a ring cannot be typed against the birds of the earlier member while another one is
// selected.
void TBBasketWindow::ShortDBGridCellClick()
{
    enable({UseBitBtn, DeleteBitBtn}, true);
    RingNoEdit->setEnabled(false);
}

// Makes the member the one that accepting, counting and printing work with. The member is stored
// first because showCount reads it, and the bird table is refilled before its source is refreshed,
// so the grid shows the new member's birds.
void TBBasketWindow::takeMember(const registers::BasketMember& member)
{
    m_memberInUse = member;
    BasketedNameLabel->setText(qs(member.name));
    registers::fillMemberBirds(catalogue::organisationAlias, member.memNo);
    m_birdSource->refresh();
    showCount();
}

void TBBasketWindow::UseBitBtnClick()
{
    const auto member = registers::memberOf(m_shortList);
    if (!member)
        return;
    enable({RingNoEdit, AddNominationBitBtn, AcceptBitBtn}, true);
    takeMember(*member);
    colour({EntryPanel, BirdsPanel, BasketedPanel, NominationsPanel}, registers::waitingColour);
    RingNoEdit->setFocus();
}

// Takes the member off the short list only: the basketed birds stay, and so does `m_memberInUse`.
// That is why accepting and adding nominations are switched off here along with the panel colours.
void TBBasketWindow::DeleteBitBtnClick()
{
    if (m_shortList.hasRow())
        m_shortList.deleteRow();
    m_shortSource->refresh();
    enable({AddNominationBitBtn, AcceptBitBtn}, false);
    colour({EntryPanel, BirdsPanel, BasketedPanel, NominationsPanel}, registers::restingColour);
}

// Runs at each change of the text, also when code sets or clears the field. It moves the member's
// bird list to the nearest ring, and that row is what accepting later reads as the chosen bird.
void TBBasketWindow::RingNoEditChange()
{
    Label21->clear();
    if (m_birds.isOpen()) {
        registers::goNearestRing(m_birds, str(RingNoEdit->text()));
        m_birdSource->rowMoved();
    }
    // Until the next accept: the bird being typed is not yet the one nominations go to.
    enable({BitBtn1, BitBtn2, UseBitBtn, DeleteBitBtn, AddNominationBitBtn, NewRaceAddBitBtn}, false);
}

void TBBasketWindow::BirdRegDBGridCellClick()
{
    // The place is saved before the ring is set, because setText runs RingNoEditChange, which
    // searches by ring alone and can land on another bird. With two birds of ring 123 and the
    // second one clicked, the search may stop at the first; goTo then returns to the second.
    const store::Bookmark clicked = m_birds.bookmark();
    RingNoEdit->setText(qs(m_birds.asString("RingNo")));
    // The bird clicked stays the one to accept, also when another of the member's birds has its ring.
    m_birdSource->goTo(clicked);
    RubberEdit->setFocus();
}

void TBBasketWindow::AcceptBitBtnClick()
{
    using registers::AcceptResult;
    // The bird comes from the current row of the member's bird list, not from the ring text alone,
    // so whatever moves that list also changes what is accepted.
    const registers::AcceptDraft draft{race(), m_memberInUse, str(RingNoEdit->text()), str(RubberEdit->text()),
                                       registers::birdOf(m_birds)};
    const registers::AcceptOutcome outcome = m_acceptance->accept(draft);
    ui::messages().info(qs(outcome.message));
    // The results that return leave the held bird as it was and mostly put the focus where the
    // entry can be mended. After NoBaskets the number window opens, but the bird is not accepted
    // by itself: the user has to press Accept again. A duplicate goes on like a new entry, so a
    // bird already in the basket can be given further nominations.
    switch (outcome.result) {
    case AcceptResult::NoBaskets:
        showBasketNumbers();
        enableAfterBaskets();
        return;
    case AcceptResult::NoRing:
    case AcceptResult::NotMembersBird:
        RingNoEdit->setFocus();
        return;
    case AcceptResult::NoRubber:
        RubberEdit->setFocus();
        return;
    case AcceptResult::NoMember:
        MemberDBGrid->setFocus();
        return;
    case AcceptResult::NoSex:
        RingNoEdit->clear();
        RubberEdit->clear();
        return;
    case AcceptResult::BasketNotNumber:
        return;
    case AcceptResult::Basketed:
    case AcceptResult::Duplicate:
        break;
    }
    // The bird is held first: showBasketedBirds moves the grid to it, and setPoolButtons would
    // leave the pool buttons off without it.
    holdBird(outcome.bird);
    showBasketedBirds();
    showCount();
    Label21->setText(nominatePrompt);
    enable({UseBitBtn, DeleteBitBtn, AddNominationBitBtn, NewRaceAddBitBtn}, true);
    setPoolButtons(true);
    RingNoEdit->setFocus();
}

bool TBBasketWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving the list for another control; not its own drop-down opening, nor the window losing the desktop.
    if (watched == NominationLevelDBLookupComboBox && event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            ui::runGuarded([this] { NominationLevelDBLookupComboBoxExit(); });
    }
    // The event goes on to the base class in each case, so the check above does not swallow the
    // list's loss of focus.
    return ui::FormDialog::eventFilter(watched, event);
}

// Whether the text is too long depends on the level and the name together, so it is tested on
// leaving the level list, the last field of the four. A problem sends the user back to the name.
void TBBasketWindow::NominationLevelDBLookupComboBoxExit()
{
    const auto problem = registers::basketNominationLengthProblem(str(NominationLevelDBLookupComboBox->currentText()),
                                                                  str(NominationNameEdit->text()));
    if (!problem)
        return;
    ui::messages().info(qs(*problem));
    NominationNameEdit->setFocus();
}

void TBBasketWindow::AddNominationBitBtnClick()
{
    using registers::NominationAdd;
    const registers::BasketNominationDraft draft{race(), str(NominationNameEdit->text()),
                                           str(NominationTypeDBLookupComboBox->currentText()),
                                           str(NominationLevelDBLookupComboBox->currentText()),
                                           str(ValueEdit->text())};
    const registers::BasketNominationAdding outcome = registers::addBasketNomination(catalogue::organisationAlias, draft);
    // There can be several messages, and they are shown whatever the result, before the focus
    // moves.
    for (const std::string& text : outcome.messages)
        ui::messages().info(qs(text));
    // The focus goes to the field to mend: the value for BadValue, the name for the other
    // refusals. After a success, or when the level or type is missing, it is left where it is.
    if (outcome.result == NominationAdd::BadValue)
        ValueEdit->setFocus();
    else if (outcome.result != NominationAdd::Added && outcome.result != NominationAdd::NoLevelOrType)
        NominationNameEdit->setFocus();
    refillNominations();
    enable({UseBitBtn, DeleteBitBtn, AcceptBitBtn}, true);
}

// The common end of each entry made for the held bird. True means the entry was written and the
// basket grid shows it. False means the message was shown, and the pool handlers then leave their
// panel open for another choice. If the bird's row has gone, the bird is let go too, so that later
// clicks do not aim at it.
bool TBBasketWindow::noted(const registers::BirdNoteOutcome& outcome)
{
    if (outcome.written()) {
        showBasketedBirds();
        return true;
    }
    ui::messages().info(qs(outcome.message));
    if (outcome.result == registers::BirdNote::BirdGone)
        holdBird(std::nullopt);
    return false;
}

void TBBasketWindow::AddNomDBLookupListBoxClick(QListWidgetItem* item)
{
    if (item && m_heldBird)
        noted(registers::nominateBird(catalogue::organisationAlias, *m_heldBird, str(item->text())));
}

// Opens the normal pools; the progressive ones belong to BitBtn1. The list drops down at once
// because a level has to be picked before the grid has any pools to offer.
void TBBasketWindow::BitBtn2Click()
{
    PoolStack->bringToFront(NormalPanel);
    enable({NorOKBitBtn, NorNoBitBtn}, true);
    DBLookupComboBox1->setFocus();
    DBLookupComboBox1->showPopup();
}

void TBBasketWindow::BitBtn1Click()
{
    PoolStack->bringToFront(ProgressivePanel);
    enable({ProgOKBitBtn, BitBtn5}, true);
    ProgDBLookupComboBox->setFocus();
    ProgDBLookupComboBox->showPopup();
}

// Opens the pools of one kind for the level named in the list and returns their offer. Null comes
// back when the text names no level or the pools cannot be opened; the table is then closed, so
// the grid does not keep the pools of the level before. The caller stores the pointer, which
// therefore relies on basketPoolOffer returning a reference that lasts.
const race::PoolOffer* TBBasketWindow::showPools(race::PoolKind kind, const QString& levelText, store::Table& pools,
                                                 ui::DataSource& source)
{
    const race::NominationLevel* level = registers::basketNominationLevel(str(levelText));
    const race::PoolOffer* offer = level ? &registers::basketPoolOffer(kind, level->digit) : nullptr;
    const auto opening = offer ? registers::openBasketPools(catalogue::organisationAlias, *offer, race()) : std::nullopt;
    if (opening)
        registers::openRacePools(pools, catalogue::organisationAlias, *offer, race());
    else
        store::closeAndUnbind(pools);
    source.refresh();
    // An opening that succeeded can still carry a message, which is shown once the grid has been
    // refreshed.
    if (opening)
        if (const auto passedOver = opening->message(*offer))
            ui::messages().info(qs(*passedOver));
    return opening ? offer : nullptr;
}

void TBBasketWindow::DBLookupComboBox1Click()
{
    // The pick is dropped before the new level opens; otherwise a pool name chosen at one level
    // could be entered at another.
    m_pickedNormalPool.clear();
    PrizeMoneyLabel->clear();
    m_normalOffer = showPools(race::PoolKind::Normal, DBLookupComboBox1->currentText(), m_normalPools,
                              *m_normalSource);
}

void TBBasketWindow::DBGrid1CellClick()
{
    // The pool is remembered by name, so a later move of the grid's table does not change which
    // pool OK enters.
    m_pickedNormalPool = m_normalPools.asString("Name");
    PrizeMoneyLabel->setText(money(m_normalPools.asCurrency("Value")));
}

// Turns off the buttons of both pool panels, whichever was in front; BitBtn1 and BitBtn2 turn on
// their own pair again.
void TBBasketWindow::backToNominations()
{
    PoolStack->bringToFront(NominationsPanel);
    enable({NorOKBitBtn, NorNoBitBtn, ProgOKBitBtn, BitBtn5}, false);
}

void TBBasketWindow::NorOKBitBtnClick()
{
    if (!m_heldBird)
        return;
    // With no offer open, a NoPool outcome is made here, so that a missing level is reported by
    // noted() in the same way as a refusal from the registers.
    const registers::BirdNoteOutcome outcome =
        m_normalOffer ? registers::enterNormalPool(catalogue::organisationAlias, *m_normalOffer, race(), m_pickedNormalPool, *m_heldBird)
                      : registers::BirdNoteOutcome{registers::BirdNote::NoPool, registers::noNormalPoolText};
    if (!noted(outcome))
        return;
    m_normalSource->refresh();
    backToNominations();
}

void TBBasketWindow::NorNoBitBtnClick() { backToNominations(); }

void TBBasketWindow::ProgDBLookupComboBoxClick()
{
    // An empty stake means that no row has been clicked since the level was picked, which differs
    // from a stake of zero.
    m_pickedStake.reset();
    CostLabel->clear();
    PayoutLabel->clear();
    m_progOffer = showPools(race::PoolKind::Progressive, ProgDBLookupComboBox->currentText(), m_progPools,
                            *m_progSource);
}

void TBBasketWindow::DBGrid2CellClick()
{
    if (!m_progOffer)
        return;
    // Progressive pools are picked by their amount, where the normal ones go by name. The stake is
    // stored before the sums are worked out, because both the sums and the later OK use it.
    m_pickedStake = m_progPools.asCurrency("PoolAmount");
    const registers::ProgressiveSums sums = registers::progressiveSums(catalogue::organisationAlias, *m_progOffer, race(), *m_pickedStake);
    CostLabel->setText(money(sums.cost));
    // With no payout to give, the label is left blank instead of showing an amount of zero.
    PayoutLabel->setText(sums.payout ? money(*sums.payout) : QString());
}

// Works like the OK for normal pools: a refusal keeps the panel and the pick, and only a written
// entry returns to the nominations.
void TBBasketWindow::ProgOKBitBtnClick()
{
    if (!m_heldBird)
        return;
    const registers::BirdNoteOutcome outcome =
        m_progOffer ? registers::enterProgressivePool(catalogue::organisationAlias, *m_progOffer, race(), m_pickedStake, *m_heldBird)
                    : registers::BirdNoteOutcome{registers::BirdNote::NoPool, registers::noStakeText};
    if (!noted(outcome))
        return;
    m_progSource->refresh();
    backToNominations();
}

void TBBasketWindow::BitBtn5Click() { backToNominations(); }

void TBBasketWindow::BitBtn3Click()
{
    if (!ui::messages().confirm(QStringLiteral("Clear File: the Basketed Birds of ALL Races and ALL Members/Flyers "
                                               "will be deleted! Continue?")))
        return;
    // This clears more than the grid shows, as it is not limited to the race or member in use. The
    // held bird is let go before the grid is shown again, since its row has been deleted.
    registers::clearBasketed(catalogue::organisationAlias);
    holdBird(std::nullopt);
    showBasketedBirds();
    showCount();
}

void TBBasketWindow::BitBtn4Click()
{
    // Deletes the row the basket grid stands on, which need not be the held bird, and yields the
    // key of the bird removed. The held bird is let go only when the two are equal; testing `gone`
    // first keeps two empty values from counting as a match.
    const auto gone = registers::deleteBasketed(m_basket);
    // The basket is not given back.
    if (gone && m_heldBird == gone)
        holdBird(std::nullopt);
    m_basketSource->refresh();
    showCount();
}

void TBBasketWindow::BirdRegBitBtnClick()
{
    ui::bringForward(ui::persistent<TBirdRegisterWindow>());
    // Takes the member selected in the short list into use, as Use does but without enabling any
    // controls. With no row there, the present member is taken again, which simply refills the
    // bird list and the count.
    takeMember(registers::memberOf(m_shortList).value_or(m_memberInUse));
}

void TBBasketWindow::AllocateBitBtnClick()
{
    showBasketNumbers();
    enableAfterBaskets();
}

void TBBasketWindow::PrintBitBtnClick()
{
    // The list is filled for the current race and member before the report's FormShow is called,
    // so each print starts from the basket as it now stands.
    registers::fillBasketList(catalogue::organisationAlias, race(), m_memberInUse.memNo);
    if (auto* list = ui::persistent<TBasketReport>())
        list->FormShow();
}

void TBBasketWindow::TransferBitBtnClick()
{
    const ui::WindowRegistry* registry = ui::windows();
    // The cast gives null when there is no registry, no such window, or one that is not a dialog,
    // and the click then does nothing.
    if (auto* transfer = qobject_cast<QDialog*>(registry ? registry->byClass(transferWindow) : nullptr))
        ui::showModal(*transfer);
}

void TBBasketWindow::CloseBitBtnClick() { close(); }
