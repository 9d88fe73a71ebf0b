// The controls of "Calculate Races" for changing what was entered: the race's
// nominations with their percentages, a bird's nominations and pools, the
// variation and clock-detail changes, the clock import's closing note; and the
// wiring of their events to the window's handlers.
#include "TRaceCalc1Window.h"

#include "field_events.h"

#include "clocks/clock_window_panels.h"
#include "clocks/window_controls.h"
#include "registers/pre_race_panels.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/guard.h"
#include "ui/lookup_list.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using clocks::addCaptioned;
using clocks::connectHandler;
using clocks::lineEdit;
using clocks::makeButton;
using clocks::makeLabel;
using clocks::rowGrid;

namespace {

// The percentages lie over the lower half of the nominations' place.
const QRect percentagePlace(0, 545, 450, 170);

}

// Fills Panel3 with the nomination form, the grid of existing nominations and its delete button,
// then makes Panel12 for the percentages. It is to be run once, and before connectPanelHandlers:
// Qt does not take a second layout for a widget that has one, and the events are wired to the
// pointers set here.
void TRaceCalc1Window::buildNominationEntry()
{
    auto* layout = new QVBoxLayout(Panel3);
    layout->addWidget(makeLabel(Panel3, QStringLiteral("Add Nominations"), true));
    const registers::NominationFormControls form =
        registers::buildNominationForm(Panel3, m_typeSource, m_levelSource, {"Edit2", "Edit1"});
    // Edit2 is the name and Edit1 the value, against the order of their numbers. Mixing them up
    // would also swap their events, as the name is handled on leaving and the value on entering.
    Edit2 = form.name;
    Edit1 = form.value;
    NominationTypeDBLookupComboBox = form.type;
    NominationTypeDBLookupComboBox->setMaxVisibleItems(6);
    NominationLevelDBLookupComboBox = form.level;
    layout->addWidget(form.group);
    ExistingNominationDBGrid = rowGrid(Panel3, "ExistingNominationDBGrid", m_nominationSource,
                                       {{"NomName", {}}, {"NomsLevel", {}}, {"RaceName", {}}});
    // The stretch of 1 gives the grid the height left over in the panel.
    layout->addWidget(ExistingNominationDBGrid, 1);
    BitBtn11 = makeButton(Panel3, "BitBtn11", "Delete Selected Item");
    layout->addWidget(BitBtn11);

    // Panel12 is made on the window's content, not on Panel3, and no layout here places it, so it
    // needs the fixed geometry: 450 wide, from 545 down to 545 + 170 = 715.
    const registers::PercentageControls percentages = registers::buildPercentagePanel(m_content, "Panel12", "BitBtn2");
    Panel12 = percentages.panel;
    Panel12->setGeometry(percentagePlace);
    // Only the Window role is changed, in a copy of the panel's own palette, so its other colours
    // stay as they were.
    QPalette grey = Panel12->palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    Panel12->setPalette(grey);
    // Each entry is the address of a member pointer, so the loop sets the members themselves:
    // percentages.places[0] becomes Ed1 and percentages.places[11] becomes Ed12.
    std::array<QLineEdit**, 12> places = {&Ed1, &Ed2, &Ed3, &Ed4, &Ed5, &Ed6, &Ed7, &Ed8, &Ed9, &Ed10, &Ed11, &Ed12};
    for (std::size_t i = 0; i < places.size(); ++i)
        *places[i] = percentages.places[i];
    PrizeEdit = percentages.prize;
    BitBtn2 = percentages.add;
}

// Gives the percentage fields in order, so that a caller can go by index: place n is at n - 1. The
// array copies the pointers as they stand, so it is of use only after buildNominationEntry has set
// them.
std::array<QLineEdit*, 12> TRaceCalc1Window::places() const
{
    return {Ed1, Ed2, Ed3, Ed4, Ed5, Ed6, Ed7, Ed8, Ed9, Ed10, Ed11, Ed12};
}

// Builds the panels for what a bird is entered in: Panel13 for nominations, Panel8 for progressive
// pools, Panel7 for normal pools. The grids take their rows from m_stakeSource and m_poolSource,
// so those sources are needed first.
void TRaceCalc1Window::buildBirdNominations()
{
    auto* choice = new QGridLayout(Panel13);
    choice->addWidget(makeLabel(Panel13, QStringLiteral("Select Nomination"), true), 0, 0);
    choice->addWidget(makeLabel(Panel13, QStringLiteral("Nominations Selected"), true), 0, 1);
    // The two names differ by one digit only: NominationListBox1 offers the nominations,
    // NominationListBox holds the ones selected. optionSelectNominations clears the second and
    // fills it from the current row before Panel13 comes forward.
    NominationListBox1 = ui::named<QListWidget>(Panel13, "NominationListBox1");
    NominationListBox = ui::named<QListWidget>(Panel13, "NominationListBox");
    // The left list spans rows 1 and 2, so it ends level with the hint under the right list.
    choice->addWidget(NominationListBox1, 1, 0, 2, 1);
    choice->addWidget(NominationListBox, 1, 1);
    choice->addWidget(makeLabel(Panel13, QStringLiteral("Click on Nomination to delete")), 2, 1);
    BitBtn8 = makeButton(Panel13, "BitBtn8", "Selection Complete");
    choice->addWidget(BitBtn8, 3, 0, 1, 2);

    auto* progressive = new QVBoxLayout(Panel8);
    progressive->addWidget(makeLabel(Panel8, QStringLiteral("Select level to Pool Bird at:"), true));
    progressive->addWidget(makeLabel(Panel8, QStringLiteral("Progressive Pools"), true));
    DBGrid2 = rowGrid(Panel8, "DBGrid2", m_stakeSource, {{"PoolAmount", {}}, {"Cost", {}}, {"Payout", {}}});
    progressive->addWidget(DBGrid2, 1);
    auto* progressiveButtons = new QHBoxLayout;
    ProgOk = makeButton(Panel8, "ProgOk", "OK");
    BitBtn3 = makeButton(Panel8, "BitBtn3", "No");
    progressiveButtons->addWidget(ProgOk);
    progressiveButtons->addWidget(BitBtn3);
    progressive->addLayout(progressiveButtons);

    auto* normal = new QVBoxLayout(Panel7);
    normal->addWidget(makeLabel(Panel7, QStringLiteral("Normal Pools"), true));
    normal->addWidget(makeLabel(Panel7, QStringLiteral("Select the Pool to use")));
    DBGrid5 = rowGrid(Panel7, "DBGrid5", m_poolSource,
                      {{"Name", {}}, {"Value", {}}, {"P1st", {}}, {"P2nd", {}}, {"P3rd", {}}, {"Total", {}}});
    normal->addWidget(DBGrid5, 1);
    auto* normalButtons = new QHBoxLayout;
    normalButtons->addWidget(makeLabel(Panel7, QStringLiteral("Prize Money :")));
    // The stretch keeps the caption at the left and pushes both buttons to the right.
    normalButtons->addStretch(1);
    BitBtn4 = makeButton(Panel7, "BitBtn4", "Completed");
    BitBtn5 = makeButton(Panel7, "BitBtn5", "No");
    normalButtons->addWidget(BitBtn4);
    normalButtons->addWidget(BitBtn5);
    normal->addLayout(normalButtons);
}

// Builds Panel15 for a member's variation and Panel16 for a clock detail. The fields hold plain
// text: BitBtn1Click, BitBtn13Click and BitBtn6Click hand it on as typed, and reading it is left
// to the engines.
void TRaceCalc1Window::buildChanges()
{
    auto* variation = new QGridLayout(Panel15);
    variation->addWidget(makeLabel(Panel15, QStringLiteral("Change  Member Variation"), true), 0, 0, 1, 2);
    OldEdit = lineEdit(Panel15, "OldEdit");
    VarEdit = lineEdit(Panel15, "VarEdit");
    addCaptioned(variation, 1, Panel15, {{"Existing Variation", OldEdit}, {"New Variation", VarEdit}});
    Label93 = clocks::namedLabel(Panel15, "Label93", true);
    variation->addWidget(Label93, 3, 0, 1, 2);
    // Both buttons work from the same two fields and differ only in which races the change
    // reaches.
    BitBtn1 = makeButton(Panel15, "BitBtn1", "Selected Race Only");
    BitBtn13 = makeButton(Panel15, "BitBtn13", "All Races Flown Today");
    variation->addWidget(BitBtn1, 4, 0);
    variation->addWidget(BitBtn13, 4, 1);
    // The empty row 5 takes the spare height, which keeps the controls together at the top.
    variation->setRowStretch(5, 1);

    auto* detail = new QGridLayout(Panel16);
    detail->addWidget(makeLabel(Panel16, QStringLiteral("Change Clock Detail"), true), 0, 0, 1, 3);
    StartEdit = lineEdit(Panel16, "StartEdit");
    EndEdit = lineEdit(Panel16, "EndEdit");
    ClockEdit = lineEdit(Panel16, "ClockEdit");
    ReleaseDEdit = lineEdit(Panel16, "ReleaseDEdit");
    ReleaseTEdit = lineEdit(Panel16, "ReleaseTEdit");
    NightEdit = lineEdit(Panel16, "NightEdit", 8);
    MemEdit = lineEdit(Panel16, "MemEdit");
    BirdEdit = lineEdit(Panel16, "BirdEdit");
    RaceNameEdit = lineEdit(Panel16, "RaceNameEdit", 23);
    // The blocks of three fields start at rows 1, 3 and 5 and the button stands in row 7, so each
    // block has two rows to itself. A further block would have to move the button and the
    // stretched row down.
    addCaptioned(detail, 1, Panel16, {{"Clock Start ", StartEdit}, {"Clock End ", EndEdit}, {"Clock Date", ClockEdit}});
    addCaptioned(detail, 3, Panel16,
              {{"Release Date", ReleaseDEdit}, {"Release Time", ReleaseTEdit}, {"Dark Hours", NightEdit}});
    addCaptioned(detail, 5, Panel16,
              {{"Number of Members", MemEdit}, {"Number of Birds", BirdEdit}, {"RaceName", RaceNameEdit}});
    BitBtn6 = makeButton(Panel16, "BitBtn6", "Re-Calculate with New Detail");
    detail->addWidget(BitBtn6, 7, 0, 1, 3);
    detail->setRowStretch(8, 1);
}

// Runs after the builders, since the tables below copy each pointer as it stands at that moment.
// It is to run once: a second run would connect the list clicks again and handle each click twice.
void TRaceCalc1Window::connectPanelHandlers()
{
    // The handlers share one type, a member function without arguments, so a single loop connects
    // them all and a further button needs only its own row here.
    const std::pair<QPushButton*, Handler> buttons[] = {
        {Bird1DeleteBitBtn, &TRaceCalc1Window::Bird1DeleteBitBtnClick},
        {BitBtn2, &TRaceCalc1Window::BitBtn2Click},
        {BitBtn11, &TRaceCalc1Window::BitBtn11Click},
        {BitBtn15, &TRaceCalc1Window::BitBtn15Click},
        {ProgOk, &TRaceCalc1Window::ProgOkClick},
        {BitBtn3, &TRaceCalc1Window::BitBtn3Click},
        {BitBtn4, &TRaceCalc1Window::BitBtn4Click},
        {BitBtn5, &TRaceCalc1Window::BitBtn5Click},
        {BitBtn8, &TRaceCalc1Window::BitBtn8Click},
        {BitBtn16, &TRaceCalc1Window::BitBtn16Click},
        {BitBtn1, &TRaceCalc1Window::BitBtn1Click},
        {BitBtn13, &TRaceCalc1Window::BitBtn13Click},
        {BitBtn6, &TRaceCalc1Window::BitBtn6Click}};
    for (const auto& [button, handler] : buttons)
        connectHandler(this, button, &QPushButton::clicked, handler);
    const std::pair<ui::DataGrid*, Handler> grids[] = {
        {DBGrid3, &TRaceCalc1Window::DBGrid3CellClick},
        {DBGrid6, &TRaceCalc1Window::DBGrid6CellClick},
        {ExistingNominationDBGrid, &TRaceCalc1Window::ExistingNominationDBGridCellClick},
        {DBGrid2, &TRaceCalc1Window::DBGrid2CellClick},
        {DBGrid5, &TRaceCalc1Window::DBGrid5CellClick}};
    // A grid's handler is not told which row was clicked; it has to go by the current row of the
    // table behind the grid, as DBGrid7CellClick does with OptionTable.
    for (const auto& [grid, handler] : grids)
        connectHandler(this, grid, &ui::DataGrid::cellClicked, handler);
    connectHandler(this, NominationTypeDBLookupComboBox, &ui::LookupList::picked, &TRaceCalc1Window::NominationTypeDBLookupComboBoxClick);
    connectHandler(this, NominationLevelDBLookupComboBox, &ui::LookupList::picked,
       &TRaceCalc1Window::NominationLevelDBLookupComboBoxClick);
    // itemClicked gives the item while the handler wants a row, so the item is turned into its
    // index, counted from 0. With the window as context, the connection ends when the window does.
    connect(NominationListBox1, &QListWidget::itemClicked, this, ui::guard([this](QListWidgetItem* item) {
        NominationListBox1Click(NominationListBox1->row(item));
    }));
    // The index has to be asked of the list that was clicked: QListWidget::row gives -1 for an
    // item that is not its own.
    connect(NominationListBox, &QListWidget::itemClicked, this, ui::guard([this](QListWidgetItem* item) {
        NominationListBoxClick(NominationListBox->row(item));
    }));

    // optionChangeClockVariation also calls OldEditEnter directly, so the handler must bear being
    // run without the focus coming into the field.
    onEnter(OldEdit, &TRaceCalc1Window::OldEditEnter);
    onExit(Edit2, &TRaceCalc1Window::Edit2Exit);
    onEnter(Edit1, &TRaceCalc1Window::Edit1Enter);
    onEnter(NominationTypeDBLookupComboBox, &TRaceCalc1Window::NominationTypeDBLookupComboBoxEnter);
    onEnter(NominationLevelDBLookupComboBox, &TRaceCalc1Window::NominationLevelDBLookupComboBoxEnter);
    onExit(NominationLevelDBLookupComboBox, &TRaceCalc1Window::NominationLevelDBLookupComboBoxExit);
    // Of the percentage fields, Ed1, Ed2 and Ed3 get an exit handler here; Ed4 to Ed12 get none.
    onExit(Ed1, &TRaceCalc1Window::Ed1Exit);
    onExit(Ed2, &TRaceCalc1Window::Ed2Exit);
    onExit(Ed3, &TRaceCalc1Window::Ed3Exit);
    onEnter(StartEdit, &TRaceCalc1Window::StartEditEnter);
    onEnter(EndEdit, &TRaceCalc1Window::EndEditEnter);
}
