/*
 * Runs the import of electronic clocks: the user picks a clock type, allocates its race numbers to
 * races and members, and has the clock data interpreted into the clock table, which can then be
 * edited, printed or exported. The constructor builds the panels and FormShow opens the tables.
 * Two labels carry state between handlers: Label37 the chosen clock's code, Label35 whether a race
 * number was picked. Handlers post open grid edits before calling the clocks functions that work
 * on the tables, then refresh the sources so that the grids follow.
 */
#include "TTipesTLoadWindow.h"

#include "TPrintImportWindow.h"
#include "clock_allocation.h"
#include "clock_export.h"
#include "clock_interpretation.h"
#include "clock_print.h"
#include "clock_programs.h"
#include "clock_race_numbers.h"
#include "clock_sources.h"
#include "clock_table_writer.h"
#include "clock_window_panels.h"
#include "window_controls.h"

#include "catalogue/organisation_alias.h"
#include "platform/program_launcher.h"
#include "race/flown.h"
#include "race/settled_races.h"
#include "registers/register_tables.h"
#include "store/bound_table.h"
#include "ui/aqua_focus.h"
#include "ui/button_label.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/file_lists.h"
#include "ui/flag_label.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/panel_cover.h"
#include "ui/saved_cursor.h"
#include "ui/screen_room.h"
#include "ui/shared_values.h"

#include <QDate>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <map>
#include <tuple>
#include <vector>

using clocks::back;
using clocks::front;
using clocks::makeButton;
using clocks::makeLabel;
using clocks::makePanel;

namespace {

// The value Label35 holds once a race number has been clicked. racePicked compares against it, and
// emptyAllocation and FormShow clear it.
constexpr const char* racePickedFlag = "RaceNo";
constexpr const char* firstSelectRaceNo = "First select the Race No";

// Binds through the organisation's alias, so the same table name leads to whichever organisation
// is open. The allocation is opened by hand in FormShow instead, because it has to be emptied
// first.
void bindAndOpen(store::Table& table, const char* name)
{
    store::openBound(table, catalogue::organisationAlias, name);
}

void inform(const std::string& text) { ui::messages().info(QString::fromStdString(text)); }

}

// The order matters: data sources before the panels whose grids are bound to them, and panels and
// buttons before layOut, which places them. No table is opened here; that waits for FormShow.
TTipesTLoadWindow::TTipesTLoadWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("TipesTLoadWindow"));
    setWindowTitle(QStringLiteral("Importing of Electronic Clocks"));

    Label37 = new ui::FlagLabel(QStringLiteral("Label37"), this);
    Label35 = new ui::FlagLabel(QStringLiteral("Label35"), this);
    DirectoryListBox1 = ui::named<ui::FolderList>(this, "DirectoryListBox1");
    DirectoryListBox1->hide();
    // The program folder: the folder the program started in, as the main window finds it.
    const std::string& base = ui::shared().baseFolder;
    // This hidden list does nothing but hold a folder: programFolder reads it back for the clock
    // functions.
    DirectoryListBox1->setFolder(base.empty() ? QDir::currentPath() : QString::fromStdString(base));

    m_raceSource = new ui::DataSource(m_races, this);
    m_memberSource = new ui::DataSource(m_members, this);
    m_allocationSource = new ui::DataSource(m_allocation, this);
    m_clockSource = new ui::DataSource(ElTable, this);

    buildLogoPanel();
    buildAllocationPanel();
    buildClockPanel();
    buildSidePanels();

    BitBtn5 = makeButton(this, "BitBtn5", "Help Guide on Electronic Clocks");
    BitBtn6 = makeButton(this, "BitBtn6", "Close");
    connect(BitBtn5, &QPushButton::clicked, this, ui::guard([this] { BitBtn5Click(); }));
    connect(BitBtn6, &QPushButton::clicked, this, ui::guard([this] { BitBtn6Click(); }));
    layOut();

    m_printWindow = new TPrintImportWindow(this);
    ui::installAquaFocus(this);
}

// Left half: the logos and, in their place, the allocation. Right half: the clock
// rows and, in their place, the help; the export and TauRIS panels lie over its
// upper middle. Under the right half the two buttons that are always there. The
// window opens whole where its screen has room and scrolls when made smaller.
// What a panel in front covers is hidden while it does.
void TTipesTLoadWindow::layOut()
{
    QWidget* content = ui::scrollingContent(*this);
    auto* layout = new QGridLayout(content);
    // Both panels of a pair go into the same grid cell, spanning rows 0 to 2, so that one can take
    // the other's place without moving anything else.
    for (QFrame* left : {Panel2, Panel9})
        layout->addWidget(left, 0, 0, 3, 1);
    for (QFrame* right : {Panel6, Panel7})
        layout->addWidget(right, 0, 1, 3, 1);
    // Row 1 alone, with the stretches 1, 2 and 1 below, puts these over the middle half of the
    // right side and leaves the clock rows visible around them.
    for (QFrame* over : {Panel5, Panel1})
        layout->addWidget(over, 1, 1, Qt::AlignTop);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(1, 2);
    layout->setRowStretch(2, 1);
    layout->setColumnStretch(0, 3);
    layout->setColumnStretch(1, 4);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn5);
    buttons->addStretch();
    buttons->addWidget(BitBtn6);
    layout->addLayout(buttons, 3, 1);
    for (QFrame* panel : {Panel1, Panel2, Panel5, Panel6, Panel7, Panel9})
        clocks::keepRoomWhenBack(panel);
    auto* covered = new ui::PanelCover(*this);
    // Handles the panels that share the content area. The instruction panels are watched
    // separately, because they are children of Panel9 and cover only what lies inside it.
    covered->watch(*content, {Panel2, Panel9, Panel6, Panel7, Panel5, Panel1});
    std::vector<QWidget*> instructions;
    // The slots are numbered by the enum's values, and a slot for which no panel was built is
    // null.
    for (QFrame* panel : instructionPanels)
        if (panel)
            instructions.push_back(panel);
    covered->watch(*Panel9, instructions);
}

TTipesTLoadWindow::~TTipesTLoadWindow() = default;

void TTipesTLoadWindow::buildLogoPanel()
{
    std::array<ui::ButtonLabel*, 10> images{};
    Panel2 = clocks::makeLogoPanel(this, images);
    // This list and the handlers below are matched by position: entry i of both belongs to image
    // i. Inserting a logo in one without the other would connect clicks to the wrong clock.
    ui::ButtonLabel** named[] = {&Image1, &Image2, &Image3, &Image4, &Image5,
                                 &Image6, &Image7, &Image8, &Image9, &Image10};
    void (TTipesTLoadWindow::*const handlers[])() = {
        &TTipesTLoadWindow::Image1Click, &TTipesTLoadWindow::Image2Click, &TTipesTLoadWindow::Image3Click,
        &TTipesTLoadWindow::Image4Click, &TTipesTLoadWindow::Image5Click, &TTipesTLoadWindow::Image6Click,
        &TTipesTLoadWindow::Image7Click, &TTipesTLoadWindow::Image8Click, &TTipesTLoadWindow::Image9Click,
        &TTipesTLoadWindow::Image10Click};
    for (std::size_t i = 0; i < images.size(); ++i) {
        *named[i] = images[i];
        clocks::connectHandler(this, images[i], &ui::ButtonLabel::clicked, handlers[i]);
    }
}

// Builds the controls from top to bottom, then lays the instruction panels over the lower part and
// connects the handlers. The panel ends up hidden; chooseClock brings it to the front.
void TTipesTLoadWindow::buildAllocationPanel()
{
    Panel9 = makePanel(this, "Panel9", QRect());
    auto* layout = new QVBoxLayout(Panel9);
    Label33 = clocks::namedLabel(Panel9, "Label33", true);
    auto* heading = new QHBoxLayout;
    heading->addWidget(makeLabel(Panel9, QStringLiteral("Importing"), true));
    heading->addWidget(Label33, 1);
    layout->addLayout(heading);
    for (const char* line : clocks::allocationTexts())
        layout->addWidget(makeLabel(Panel9, QString::fromUtf8(line)));

    ListBox2 = ui::named<QListWidget>(Panel9, "ListBox2");
    ListBox2->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid5 = clocks::boundGrid(Panel9, "DBGrid5", m_raceSource, {{"RaceName", QStringLiteral("RaceName")}});
    DBGrid3 = clocks::boundGrid(Panel9, "DBGrid3", m_memberSource, {{"MemberName", QStringLiteral("MemberName")}});
    // A click on a cell picks the whole row, since the handlers work with the table's current race
    // or member and not with a single cell.
    for (ui::DataGrid* grid : {DBGrid5, DBGrid3})
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* picks = new QHBoxLayout;
    picks->addWidget(ListBox2, 1);
    picks->addWidget(DBGrid5, 3);
    picks->addWidget(DBGrid3, 3);
    layout->addLayout(picks, 3);

    // The lower part, over which a clock type's instructions lie.
    auto* lower = new QGridLayout;
    layout->addLayout(lower, 2);
    lower->addWidget(makeLabel(Panel9, QStringLiteral("Enter birds shipped manualy in Grit below")), 0, 0);
    DBGrid2 = clocks::boundGrid(Panel9, "DBGrid2", m_allocationSource,
                                  {{"RaceNo", QStringLiteral("No")},
                                   {"RaceName", QStringLiteral("RaceName")},
                                   {"MemberName", QStringLiteral("MemberName")},
                                   {"Shipped", QStringLiteral("Shipped")}});
    DBGrid2->setEditable(true);
    ui::setAlwaysAqua(DBGrid2);
    lower->addWidget(DBGrid2, 1, 0);
    lower->setRowStretch(1, 1);

    Edit1 = clocks::lineEdit(Panel9, "Edit1");
    Edit1->setMaximumWidth(40);
    Edit2 = clocks::lineEdit(Panel9, "Edit2");
    Edit2->setMaximumWidth(60);
    auto* entries = new QHBoxLayout;
    entries->addWidget(makeLabel(Panel9, QStringLiteral("Com Port No:")));
    entries->addWidget(Edit1);
    entries->addWidget(makeLabel(Panel9, QStringLiteral("1 to 5")));
    entries->addStretch();
    auto* only = new QVBoxLayout;
    only->addWidget(makeLabel(Panel9, QStringLiteral("Only For")));
    only->addWidget(makeLabel(Panel9, QStringLiteral("Tipes(Dos) and Bricon")));
    entries->addLayout(only);
    entries->addWidget(makeLabel(Panel9, QStringLiteral("Tipes Breeder No")));
    entries->addWidget(Edit2);
    lower->addLayout(entries, 2, 0);

    BitBtn7 = makeButton(Panel9, "BitBtn7", "1.  Read Race Data from Clock");
    BitBtn4 = makeButton(Panel9, "BitBtn4", "2.  Interpet Race Data");
    auto* run = new QHBoxLayout;
    run->addWidget(BitBtn7);
    run->addWidget(BitBtn4);
    lower->addLayout(run, 3, 0);

    BitBtn9 = makeButton(Panel9, "BitBtn9", "Clear");
    BitBtn16 = makeButton(Panel9, "BitBtn16", "Check Race Numbers");
    ListBox3 = ui::named<QListWidget>(Panel9, "ListBox3");
    ListBox3->setMaximumHeight(60);
    BitBtn8 = makeButton(Panel9, "BitBtn8", "Close");
    auto* tools = new QHBoxLayout;
    tools->addWidget(BitBtn9);
    tools->addWidget(BitBtn16);
    tools->addWidget(ListBox3, 1);
    tools->addWidget(BitBtn8);
    lower->addLayout(tools, 4, 0);

    // Each clock type's instructions lie over the lower part of the allocation.
    struct Close {
        QPushButton** button;
        void (TTipesTLoadWindow::*handler)();
    };
    // Holds the addresses of the button members, not their values, because the buttons do not
    // exist until makeInstructionPanel creates them.
    const std::map<clocks::InstructionPanel, Close> closes{
        {clocks::InstructionPanel::Tipes, {&BitBtn20, &TTipesTLoadWindow::BitBtn20Click}},
        {clocks::InstructionPanel::TipesWindow, {&BitBtn24, &TTipesTLoadWindow::BitBtn24Click}},
        {clocks::InstructionPanel::BriconOld, {&BitBtn19, &TTipesTLoadWindow::BitBtn19Click}},
        {clocks::InstructionPanel::Unikon, {&BitBtn21, &TTipesTLoadWindow::BitBtn21Click}},
        {clocks::InstructionPanel::Tauris, {&BitBtn14, &TTipesTLoadWindow::BitBtn14Click}},
    };
    for (const auto& text : clocks::instructionTexts()) {
        // at() throws if a text names a panel that has no entry in the map, so a new instruction
        // text needs its close button and handler added above.
        const Close& close = closes.at(text.panel);
        QFrame* panel = clocks::makeInstructionPanel(Panel9, text, *close.button);
        // Must come after the rows above are filled: rowCount() is then 5, for rows 0 to 4, and
        // the panel spans them all. Placed earlier, it would cover fewer.
        lower->addWidget(panel, 0, 0, lower->rowCount(), 1);
        clocks::keepRoomWhenBack(panel);
        // Stored under the enum's value, the same number chooseClock, BitBtn8Click and
        // closeInstructions use to find the panel again.
        instructionPanels[static_cast<std::size_t>(text.panel)] = panel;
        // The button is read only now, after makeInstructionPanel has set it.
        clocks::connectHandler(this, *close.button, &QPushButton::clicked, close.handler);
    }

    connect(ListBox2, &QListWidget::itemClicked, this, ui::guard([this] { ListBox2Click(); }));
    connect(DBGrid5, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid5CellClick(); }));
    connect(DBGrid3, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid3CellClick(); }));
    connect(BitBtn9, &QPushButton::clicked, this, ui::guard([this] { BitBtn9Click(); }));
    connect(BitBtn16, &QPushButton::clicked, this, ui::guard([this] { BitBtn16Click(); }));
    connect(BitBtn8, &QPushButton::clicked, this, ui::guard([this] { BitBtn8Click(); }));
    connect(BitBtn7, &QPushButton::clicked, this, ui::guard([this] { BitBtn7Click(); }));
    connect(BitBtn4, &QPushButton::clicked, this, ui::guard([this] { BitBtn4Click(); }));
    Panel9->hide();
}

void TTipesTLoadWindow::buildClockPanel()
{
    Panel6 = makePanel(this, "Panel6", QRect());
    auto* layout = new QVBoxLayout(Panel6);
    DBGrid1 = clocks::boundGrid(Panel6, "DBGrid1", m_clockSource,
                                  {{"Letters", {}}, {"Year", {}}, {"RingNo", {}}, {"BirdSex", {}},
                                   {"BirdClockTime", {}}, {"MemberName", {}}, {"RaceName", {}}});
    DBGrid1->setEditable(true);
    // Its design width: a bird's ring, sex and time beside the member's name; the
    // rest of a row by the grid's own scroll.
    DBGrid1->setMinimumWidth(560);
    layout->addWidget(DBGrid1, 1);
    BitBtn2 = makeButton(Panel6, "BitBtn2", "Print Member Clock Result");
    BitBtn3 = makeButton(Panel6, "BitBtn3", "Clear All Clock Records");
    BitBtn11 = makeButton(Panel6, "BitBtn11", "Delete Selected Item");
    TransferBitBtn = makeButton(Panel6, "TransferBitBtn", "Export Results");
    auto* buttons = new QGridLayout;
    buttons->addWidget(BitBtn2, 0, 0);
    buttons->addWidget(BitBtn3, 0, 1);
    buttons->addWidget(BitBtn11, 1, 0);
    buttons->addWidget(TransferBitBtn, 1, 1);
    layout->addLayout(buttons);
    connect(BitBtn2, &QPushButton::clicked, this, ui::guard([this] { BitBtn2Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, ui::guard([this] { BitBtn3Click(); }));
    connect(BitBtn11, &QPushButton::clicked, this, ui::guard([this] { BitBtn11Click(); }));
    connect(TransferBitBtn, &QPushButton::clicked, this, ui::guard([this] { TransferBitBtnClick(); }));
}

void TTipesTLoadWindow::buildSidePanels()
{
    // Sets BitBtn1 as well, which is why this stands before the connections at the end of the
    // method.
    Panel7 = clocks::makeHelpPanel(this, BitBtn1);

    Panel5 = makePanel(this, "Panel5", QRect());
    auto* exportPanel = new QVBoxLayout(Panel5);
    exportPanel->addWidget(makeLabel(Panel5, QStringLiteral("Select drive to Export TO"), true));
    std::tie(DriveComboBox1, DirectoryListBox2) =
        ui::driveAndFolderLists(Panel5, "DriveComboBox1", "DirectoryListBox2");
    exportPanel->addWidget(DriveComboBox1);
    exportPanel->addWidget(DirectoryListBox2, 1);
    BitBtn15 = makeButton(Panel5, "BitBtn15", "Export File");
    BitBtn18 = makeButton(Panel5, "BitBtn18", "Close");
    auto* exportButtons = new QHBoxLayout;
    exportButtons->addWidget(BitBtn15);
    exportButtons->addWidget(BitBtn18);
    exportPanel->addLayout(exportButtons);
    Panel5->hide();

    Panel1 = makePanel(this, "Panel1", QRect());
    auto* tauris = new QVBoxLayout(Panel1);
    tauris->addWidget(makeLabel(Panel1, QStringLiteral("Specify where the race file was downloaded to"), true));
    Label46 = ui::named<ui::ButtonLabel>(Panel1, "Label46", QStringLiteral("Tauris"));
    tauris->addWidget(Label46);
    BitBtn23 = makeButton(Panel1, "BitBtn23", "Find file on Hard Drive");
    BitBtn22 = makeButton(Panel1, "BitBtn22", "Find file on Drive a:");
    tauris->addWidget(BitBtn23);
    tauris->addWidget(BitBtn22);
    Panel1->hide();

    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    connect(BitBtn15, &QPushButton::clicked, this, ui::guard([this] { BitBtn15Click(); }));
    connect(BitBtn18, &QPushButton::clicked, this, ui::guard([this] { BitBtn18Click(); }));
    connect(BitBtn22, &QPushButton::clicked, this, ui::guard([this] { BitBtn22Click(); }));
    connect(BitBtn23, &QPushButton::clicked, this, ui::guard([this] { BitBtn23Click(); }));
    // The label is a second way to the same search of the hard drive as BitBtn23.
    connect(Label46, &ui::ButtonLabel::clicked, this, ui::guard([this] { BitBtn23Click(); }));
}

// Brings the window to its starting state at each showing: tables opened, allocation empty, logos
// and clock rows in front, no clock chosen. The panels outlive a showing, so what the last one
// left in front is sent back here.
void TTipesTLoadWindow::FormShow()
{
    ui::showBaseDrives(DriveComboBox1, DirectoryListBox2);
    // The race list is limited to races whose Flown field says open. The filter is set while the
    // table is closed, so the rows are right from the first reading.
    m_races.close();
    m_races.setFilter("Flown", std::string(race::flownText(race::Flown::Open)));
    bindAndOpen(m_races, race::raceProgrammeTable);
    bindAndOpen(m_fanciers, clocks::briconFanciersTable);
    bindAndOpen(ElTable, clocks::clockTable);
    ElTableAfterOpen();
    // Closed, bound, emptied and then opened, in that order: rows left from an earlier showing are
    // gone before the grid can show them.
    m_allocation.close();
    m_allocation.setDatabase(catalogue::organisationAlias);
    m_allocation.setTableName(clocks::allocationTable);
    m_allocation.emptyTable();
    m_allocation.open();
    bindAndOpen(m_members, registers::membersTable);
    bindAndOpen(m_printRows, clocks::printTable);
    bindAndOpen(SKTable, clocks::workListTable);
    SKTableAfterOpen();
    // Comes after the last table is opened, so that the grids pick up their rows in one go.
    refreshSources();

    front(Panel6);
    front(Panel2);
    for (QFrame* panel : {Panel9, Panel5, Panel1})
        back(panel);
    for (auto kind : {clocks::InstructionPanel::BriconOld, clocks::InstructionPanel::Unikon,
                      clocks::InstructionPanel::Tauris})
        back(instructionPanels[static_cast<std::size_t>(kind)]);
    Label37->setValue(QString());
    Label33->clear();
    Label35->setValue(QString());
}

void TTipesTLoadWindow::FormClose()
{
    // A value still in a cell's editor is not yet in its table. Committing it before the tables
    // close keeps the last thing the user typed.
    DBGrid1->commitOpenEdit();
    DBGrid2->commitOpenEdit();
    for (store::Table* table : {&m_races, &ElTable, &m_members, &SKTable, &m_printRows, &m_allocation, &m_fanciers})
        store::closeAndUnbind(*table);
    // The sources outlive the closed tables; refreshing them stops the grids from showing rows
    // that are no longer open.
    refreshSources();
}

void TTipesTLoadWindow::refreshSources()
{
    for (ui::DataSource* source : {m_raceSource, m_memberSource, m_allocationSource, m_clockSource})
        source->refresh();
}

// Sets the window up for one clock type. The index counts from 0 in clockTypes() and is not
// checked, so a caller must pass one within the list.
void TTipesTLoadWindow::chooseClock(int index)
{
    const clocks::ClockType& type = clocks::clockTypes()[static_cast<std::size_t>(index)];
    // The code stays in Label37 for later steps: request, BitBtn7Click and BitBtn16Click read it
    // back from there.
    Label37->setValue(QString::fromUtf8(type.code));
    Label33->setText(QString::fromUtf8(type.displayName));
    front(Panel9);
    // After Panel9, as the instructions lie inside it. A type without instructions leaves the
    // lower part as it is.
    if (type.panel != clocks::InstructionPanel::None)
        front(instructionPanels[static_cast<std::size_t>(type.panel)]);
    ListBox2->clear();
    for (const std::string& number : clocks::raceNumberList(type.raceNumbers))
        ListBox2->addItem(QString::fromStdString(number));
    if (type.kind == clocks::ClockKind::Benzing) {
        // A Benzing club reads several clocks into one allocation.
        BitBtn7->setEnabled(true);
        Edit1->clear();
    } else {
        // The other kinds start afresh: allocation and work list are emptied, and reading from the
        // clock is switched off. emptyAllocation also forgets the picked race number, so the user
        // has to click one before giving a race or member.
        emptyAllocation();
        SKTable.emptyTable();
        BitBtn7->setEnabled(false);
    }
    m_allocationSource->refresh();
    // The messages are collected while the busy state lasts and shown after it, so no dialog opens
    // under a busy cursor.
    const clocks::StartMessages messages =
        ui::whileBusy([&] { return clocks::startAtLogo(type.kind, platform::launcher(), programFolder()); });
    for (const std::string& message : messages)
        inform(message);
}

// First of the three picks: a race number must be clicked before DBGrid5CellClick and
// DBGrid3CellClick accept a race or a member.
void TTipesTLoadWindow::ListBox2Click()
{
    const QListWidgetItem* item = ListBox2->currentItem();
    if (!item)
        return;
    // Finishes a half-typed row before allocateRaceNumber works on the same table.
    postOpenEdits();
    const std::string raceNo = item->text().toStdString();
    const bool added = clocks::allocateRaceNumber(m_allocation, raceNo);
    // Set even when the number was allocated before, so that the user can still go on to a race
    // and member after the message.
    Label35->setValue(QString::fromLatin1(racePickedFlag));
    m_allocationSource->refresh();
    if (!added)
        inform("Race No " + raceNo + " is already allocated");
}

// Tests and prompts in one: on false the user has already been told, so a caller simply returns.
bool TTipesTLoadWindow::racePicked()
{
    if (Label35->is(QString::fromLatin1(racePickedFlag)))
        return true;
    inform(firstSelectRaceNo);
    return false;
}

void TTipesTLoadWindow::DBGrid5CellClick()
{
    if (!racePicked())
        return;
    postOpenEdits();
    // Without a current race the test stops at the first half and giveRace is not called. No race
    // row and a refusal by giveRace give the user the same message.
    if (!m_races.hasRow() || !clocks::giveRace(m_allocation, m_races.asString("RaceName")))
        inform(firstSelectRaceNo);
    m_allocationSource->refresh();
}

void TTipesTLoadWindow::DBGrid3CellClick()
{
    if (!racePicked())
        return;
    postOpenEdits();
    // Takes the whole members table, where a race is given by its name alone; giveMember reads
    // what it needs from the current row.
    if (!clocks::giveMember(m_allocation, m_members))
        inform(firstSelectRaceNo);
    m_allocationSource->refresh();
}

void TTipesTLoadWindow::BitBtn9Click()
{
    emptyAllocation();
    m_allocationSource->refresh();
}

void TTipesTLoadWindow::emptyAllocation()
{
    // The cell editor is closed first, then a row still being edited is cancelled, since its
    // contents are about to go anyway. postOpenEdits does the opposite and posts such a row; here
    // that would write a row only to delete it.
    DBGrid2->commitOpenEdit();
    if (m_allocation.state() != store::Table::State::Browse)
        m_allocation.cancel();
    m_allocation.emptyTable();
    // Emptied, the allocation has no row a race or member could go to.
    Label35->setValue(QString());
}

void TTipesTLoadWindow::BitBtn16Click()
{
    ListBox3->clear();
    // Message and numbers are handled independently, so a result may carry both. The list was
    // cleared before, so numbers of another clock do not linger when nothing is found.
    const auto found = clocks::foundRaceNumbers(Label37->value().toStdString(), Edit2->text().toStdString(),
                                                  programFolder());
    if (found.message)
        inform(*found.message);
    for (const std::string& number : found.numbers)
        ListBox3->addItem(QString::fromStdString(number));
}

// Leaves the allocation but keeps its rows; those go when a clock type that starts afresh is
// chosen, on Clear, or at the next showing.
void TTipesTLoadWindow::BitBtn8Click()
{
    back(Panel9);
    back(instructionPanels[static_cast<std::size_t>(clocks::InstructionPanel::Tauris)]);
    Label37->setValue(QString());
    Label33->clear();
    // Undoes the switching off in chooseClock.
    BitBtn7->setEnabled(true);
}

void TTipesTLoadWindow::BitBtn7Click()
{
    const auto start = ui::whileBusy([&] {
        return clocks::startBenzingDownload(Label37->value().toStdString(), Edit1->text().toStdString(),
                                            platform::launcher(), programFolder());
    });
    for (const std::string& message : start.messages)
        inform(message);
    // After the messages, because a dialog would take the focus away again.
    if (start.focusPort)
        Edit1->setFocus();
}

// Interprets what the allocation says, so counts typed into the grid a moment ago must be posted
// first.
void TTipesTLoadWindow::BitBtn4Click()
{
    postOpenEdits();
    clocks::InterpretationOutcome outcome;
    {
        // The inner block ends the hourglass before showOutcome opens its messages.
        ui::SavedCursor hourglass;
        outcome = clocks::interpretClockData(request());
    }
    showOutcome(outcome);
}

// Prints the clock rows of the member on the current row of the members list. The rows are filled
// before the print window is shown, because showing it reads the title from them and runs the
// preview. The window is closed straight after, and the clock table is opened again for the grid.
void TTipesTLoadWindow::BitBtn2Click()
{
    DBGrid1->commitOpenEdit();
    // Empty when the members table is closed or has no row; the fill is then still called, with an
    // empty number.
    const std::string memNo = m_members.isOpen() && m_members.hasRow() ? m_members.asString("MemNo") : std::string();
    clocks::fillMemberClockRows(catalogue::organisationAlias, memNo);
    m_printWindow->show();
    m_printWindow->close();
    openClockTable();
}

void TTipesTLoadWindow::BitBtn3Click()
{
    // The clock files these birds came from may be deleted already: they could not be read again.
    if (!ui::messages().confirm(QStringLiteral("Clear All Clock Records: every bird in the clock table will be "
                                               "deleted, and the clock files they came from may already be "
                                               "deleted! Continue?")))
        return;
    DBGrid1->commitOpenEdit();
    // An export closes the clock table and leaves it so. Opening it here gives the grid a live,
    // empty table to show afterwards.
    if (!ElTable.isOpen())
        openClockTable();
    ElTable.emptyTable();
    m_clockSource->refresh();
}

void TTipesTLoadWindow::BitBtn11Click()
{
    // Committed first so that no editor is left open on a row that is about to be deleted. The
    // test below covers both an empty table and one an export has closed.
    DBGrid1->commitOpenEdit();
    if (ElTable.isOpen() && ElTable.hasRow())
        ElTable.deleteRow();
    m_clockSource->refresh();
}

void TTipesTLoadWindow::TransferBitBtnClick() { front(Panel5); }

void TTipesTLoadWindow::BitBtn15Click()
{
    DBGrid1->commitOpenEdit();
    // The copy takes the file as it is on disk; the grid shows nothing until the
    // table is opened again.
    ElTable.close();
    m_clockSource->refresh();
    // A returned text is a refusal: it is shown and the panel stays in front, so another folder
    // can be tried. With no text the copy was made and the panel goes back. The clock table
    // remains closed either way until openClockTable runs, as it does on printing or clearing.
    if (const auto refused =
            clocks::exportClockTable(ui::shared().organisationFolder, DirectoryListBox2->folder().toStdString())) {
        inform(*refused);
        return;
    }
    inform("Electronic File Copied");
    back(Panel5);
}

void TTipesTLoadWindow::BitBtn18Click() { back(Panel5); }

void TTipesTLoadWindow::BitBtn22Click()
{
    // request() carries the code, folder and date but no allocation rows, so edits must be in the
    // table before the reading starts.
    postOpenEdits();
    showOutcome(clocks::readTaurisFolder(request(), clocks::places::floppy));
}

void TTipesTLoadWindow::BitBtn23Click()
{
    postOpenEdits();
    showOutcome(clocks::readTaurisFolder(request(), clocks::places::taurisHardDrive));
    // Comes after showOutcome, so the panel ends up behind even if the outcome brought it forward.
    // BitBtn22Click leaves the panel where the outcome put it.
    back(Panel1);
}

void TTipesTLoadWindow::BitBtn5Click() { front(Panel7); }

void TTipesTLoadWindow::BitBtn1Click() { back(Panel7); }

void TTipesTLoadWindow::BitBtn6Click() { close(); }

void TTipesTLoadWindow::closeInstructions(clocks::InstructionPanel panel)
{
    back(instructionPanels[static_cast<std::size_t>(panel)]);
}

// Writes the file out after each posted row, so the copy on disk, which an export takes, keeps up
// with the grid. The hook is set again after each opening, in FormShow and in openClockTable.
void TTipesTLoadWindow::ElTableAfterOpen()
{
    ElTable.setAfterPost([](store::Table& table) { table.flush(); });
}

void TTipesTLoadWindow::SKTableAfterOpen()
{
    SKTable.setAfterPost([](store::Table& table) { table.flush(); });
}

// Common ending of the interpretation and the two folder readings. The grid is refreshed first, so
// the new birds are visible behind the messages; passed-over clock data is reported last, and not
// at all when there is no text for it.
void TTipesTLoadWindow::showOutcome(const clocks::InterpretationOutcome& outcome)
{
    m_clockSource->refresh();
    for (const std::string& message : outcome.messages)
        inform(message);
    if (outcome.showTaurisPanel)
        front(Panel1);
    if (const auto text = clocks::passedOverText(outcome.passedOver))
        inform(*text);
}

clocks::InterpretationRequest TTipesTLoadWindow::request() const
{
    // Read once, so year, month and day belong to the same date even when midnight passes in
    // between. They are handed over as plain numbers.
    const QDate today = QDate::currentDate();
    return {Label37->value().toStdString(), Edit2->text().toStdString(), programFolder(),
            catalogue::organisationAlias, {today.year(), today.month(), today.day()}};
}

// Falls back on the shared base folder when the hidden list has no folder, so callers need no test
// of their own.
std::string TTipesTLoadWindow::programFolder() const
{
    const QString folder = DirectoryListBox1->folder();
    return folder.isEmpty() ? ui::shared().baseFolder : folder.toStdString();
}

// Opening, the flush hook and the refresh belong together: without the hook, later edits would not
// be flushed as they are posted, and without the refresh the grid would not follow.
void TTipesTLoadWindow::openClockTable()
{
    bindAndOpen(ElTable, clocks::clockTable);
    ElTableAfterOpen();
    m_clockSource->refresh();
}

// Works in two steps, because an edit can wait in two places. With 12 typed under Shipped,
// committing moves it from the cell editor into the row; if the row is then still being edited,
// post() writes it to the table. In the browse state there is nothing to post.
void TTipesTLoadWindow::postOpenEdits()
{
    DBGrid1->commitOpenEdit();
    DBGrid2->commitOpenEdit();
    if (m_allocation.isOpen() && m_allocation.state() != store::Table::State::Browse)
        m_allocation.post();
}
