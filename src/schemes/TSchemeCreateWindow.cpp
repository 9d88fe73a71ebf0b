/*
 * Builds the scheme window from three panel stacks and steers which panel is in front while
 * schemes are created, recalculated, inspected or deleted. Showing the window opens the tables and
 * clears leftovers, and closing it cleans up and closes them. The work panels call back through
 * the `SchemeWindowHost` methods, and the picker reports by signals. The calculation handlers meet
 * in `runCalculation`, which takes its settings from the engine window and returns to the start
 * panel. `m_flags` carries the selected scheme and the recalculation state between handlers.
 */
#include "TSchemeCreateWindow.h"

#include "TNormalSchemePanel.h"
#include "TPackagePanel.h"
#include "TPoolPanel.h"
#include "TRaceMultiWindow.h"
#include "TSchemePicker.h"
#include "calculation_run.h"
#include "register_marks.h"
#include "scheme_deletion.h"
#include "scheme_detail.h"
#include "scheme_help_text.h"
#include "scheme_window_text.h"
#include "ui/buttons.h"
#include "ui/data_grid.h"
#include "ui/messages.h"
#include "ui/panel_stack.h"
#include "ui/saved_cursor.h"
#include "ui/screen_room.h"
#include "ui/window_registry.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

ui::FlagLabel* flagLabel(const char* name, QWidget* parent)
{
    return new ui::FlagLabel(QString::fromUtf8(name), parent);
}


}

// Members are built in the order the header declares them: the five labels first, then
// `m_database`, then `m_flags`, which is handed the labels and so needs them to exist. Moving
// `m_flags` above the labels in the header would pass it uninitialised pointers.
TSchemeCreateWindow::TSchemeCreateWindow(std::string database, QWidget* parent)
    : QWidget(parent), Label108(flagLabel("Label108", this)), Label109(flagLabel("Label109", this)),
      Label110(flagLabel("Label110", this)), Label28(flagLabel("Label28", this)), Label122(flagLabel("Label122", this)),
      m_database(std::move(database)), m_flags(*Label108, *Label109, *Label110, *Label28, *Label122)
{
    setObjectName(QStringLiteral("SchemeCreateWindow"));
    setWindowTitle(QStringLiteral("Create Schemes and Competitions"));
    // Taller than a laptop's screen once the normal scheme panel is in: a scroll
    // area there, the whole window on a monitor.
    QWidget* content = ui::scrollingContent(*this);
    auto* layout = new QHBoxLayout(content);
    // Every panel keeps its own margins: the layouts holding them add none, or the
    // edges and the gap between the work and lower panels would count twice and
    // the normal scheme panel with the help below it would outgrow a monitor.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    layout->addLayout(left, 3);

    WorkPanels = ui::named<ui::PanelStack>(content, "WorkPanels");
    LowerPanels = ui::named<ui::PanelStack>(content, "LowerPanels");
    RightPanels = ui::named<ui::PanelStack>(content, "RightPanels");
    // Stretch 3 against 1 shares out spare room: about three quarters of the height goes to the
    // work panels here, and about three quarters of the width to the left column.
    left->addWidget(WorkPanels, 3);
    left->addWidget(LowerPanels, 1);
    layout->addWidget(RightPanels, 1);

    // These four receive the window as host while it is still being built. `m_registerSource` and
    // `HelpPanel` are set further down, so a host call such as `showStart` must wait until the
    // constructor is through.
    Picker = new TSchemePicker(*this, this);
    NormalPanel = new TNormalSchemePanel(*this, this);
    PackagePanel = new TPackagePanel(*this, this);
    PoolPanel = new TPoolPanel(*this, this);
    StartPanel = makeStartPanel();
    DetailPanel = makeDetailPanel();
    RacePlacesPanel = makeRacePlacesPanel();
    for (QWidget* panel : std::initializer_list<QWidget*>{RacePlacesPanel, DetailPanel, PoolPanel, PackagePanel,
                                                         NormalPanel, StartPanel})
        WorkPanels->addPanel(panel);

    QStringList help;
    for (const std::string& line : schemes::assistanceLines())
        help << QString::fromStdString(line);
    HelpPanel = ui::named<QWidget>(this, "HelpPanel");
    auto* helpLayout = new QVBoxLayout(HelpPanel);
    helpLayout->addWidget(new QLabel(QString::fromUtf8(schemes::assistanceHeading), HelpPanel));
    helpLayout->addWidget(ui::helpMemo(HelpPanel, help.join(QLatin1Char('\n'))));
    LowerPanels->addPanel(Picker->ListPanel);
    LowerPanels->addPanel(HelpPanel);

    SchemeListPanel = makeSchemeList();
    RightPanels->addPanel(Picker->GroupsPanel);
    RightPanels->addPanel(Picker);
    RightPanels->addPanel(SchemeListPanel);

    // Picking is ended and the scheme list is back in front before the normal panel carries on
    // with the finished selection, so whatever that step brings up comes on top of this state.
    connect(Picker, &TSchemePicker::selectionCompleted, this, ui::guard([this] {
                Picker->endPicking();
                RightPanels->bringToFront(SchemeListPanel);
                NormalPanel->SelectionCompleted();
            }));
    connect(Picker, &TSchemePicker::pointsCompleted, this, ui::guard([this] { NormalPanel->PointsCompleted(); }));
    connect(Picker, &TSchemePicker::groupsWanted, this, [this] { RightPanels->bringToFront(Picker->GroupsPanel); });
    connect(Picker, &TSchemePicker::groupsDone, this, [this] { RightPanels->sendToBack(Picker->GroupsPanel); });
}

TSchemeCreateWindow::~TSchemeCreateWindow() = default;

QWidget* TSchemeCreateWindow::makeStartPanel()
{
    auto* panel = ui::named<QWidget>(this, "StartPanel");
    auto* layout = new QVBoxLayout(panel);
    NorSchemeBitBtn = ui::button(panel, "NorSchemeBitBtn", QStringLiteral("Create Normal Schemes"), [this] {
        bringToFront(WorkPanel::NormalScheme);
        NormalPanel->NorSchemeBitBtnClick();
    });
    layout->addWidget(NorSchemeBitBtn);
    addTextLines(panel, layout,
             {"Normal schemes: races, members and birds, all or selected, with four types of point calculation,",
              "and schemes on nominated birds."});
    // Pools and packages are reset before they come to the front, so each visit begins at their
    // start state; the normal panel above is brought forward first and then prepared by its own
    // handler.
    PoolsBitBtn = ui::button(panel, "PoolsBitBtn", QStringLiteral("Create Pools "), [this] {
        PoolPanel->reset();
        bringToFront(WorkPanel::Pools);
    });
    layout->addWidget(PoolsBitBtn);
    addTextLines(panel, layout, {"Pools you define here then appear with every race."});
    PackageBitBtn = ui::button(panel, "PackageBitBtn", QStringLiteral("Choose Pre-defined Packaged Schemes"), [this] {
        PackagePanel->reset();
        bringToFront(WorkPanel::Packages);
    });
    layout->addWidget(PackageBitBtn);
    addTextLines(panel, layout,
             {"Packaged schemes have fixed rules: three Inter Club competitions, the Saplo rating, the award",
              "packages and the one- and two-bird averages schemes."});
    layout->addStretch();
    // Lets `eventFilter` see the panel's Show event, which refreshes the scheme list.
    panel->installEventFilter(this);
    return panel;
}

QWidget* TSchemeCreateWindow::makeSchemeList()
{
    auto* panel = ui::named<QWidget>(this, "SchemeListPanel");
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(QStringLiteral("Schemes already Created"), panel));
    m_registerSource = new ui::DataSource(m_register, this);
    SchemeGrid = ui::named<ui::DataGrid>(panel, "SchemeGrid");
    SchemeGrid->bind(m_registerSource, {{"SchemeName", {}}});
    SchemeGrid->installEventFilter(this);
    layout->addWidget(SchemeGrid, 1);
    // The clicked name is stored in the flags, and "Recalculate Selected Scheme" works from that
    // stored name. "Delete Scheme" and "Detail of Scheme" read the register's current row instead,
    // so a change to how rows are selected has to keep both in step.
    connect(SchemeGrid, &ui::DataGrid::cellClicked, this, ui::guard([this] {
                DeleteBitBtn->setEnabled(true);
                m_flags.setSelectedScheme(m_register.asString("SchemeName"));
            }));
    ChangeBitBtn = ui::button(panel, "ChangeBitBtn", QStringLiteral("Recalculate All Schemes"),
                              [this] { ChangeBitBtnClick(); });
    BitBtn4 = ui::button(panel, "BitBtn4", QStringLiteral("Recalculate Selected Scheme"), [this] { BitBtn4Click(); });
    DeleteBitBtn = ui::button(panel, "DeleteBitBtn", QStringLiteral("Delete Scheme"), [this] { DeleteBitBtnClick(); });
    BitBtn10 = ui::button(panel, "BitBtn10", QStringLiteral("Detail of Scheme"), [this] { BitBtn10Click(); });
    CompleteBitBtn = ui::button(panel, "CompleteBitBtn", QStringLiteral("Close"), [this] { CompleteBitBtnClick(); });
    for (QPushButton* b : {ChangeBitBtn, BitBtn4, DeleteBitBtn, BitBtn10, CompleteBitBtn})
        layout->addWidget(b);
    return panel;
}

QWidget* TSchemeCreateWindow::makeDetailPanel()
{
    auto* panel = ui::named<QWidget>(this, "DetailPanel");
    auto* layout = new QVBoxLayout(panel);
    Label127 = ui::named<QLabel>(panel, "Label127", QStringLiteral("Detail of Selected Scheme"));
    layout->addWidget(Label127);
    // Runs over the addresses of the member pointers, because the labels do not exist yet and the
    // loop itself fills the members in.
    for (QLabel** label : {&Label132, &Label133, &Label134, &Label135}) {
        *label = new QLabel(panel);
        layout->addWidget(*label);
    }
    Label132->setObjectName(QStringLiteral("Label132"));
    Label133->setObjectName(QStringLiteral("Label133"));
    Label134->setObjectName(QStringLiteral("Label134"));
    Label135->setObjectName(QStringLiteral("Label135"));
    // The numbers 1, 2 and 3 are cast to `schemes::DetailList` in `showDetailList`, so they must
    // stay equal to that enum's values for races, members and birds.
    DetailRacesBtn = ui::button(panel, "DetailRacesBtn", QStringLiteral("Races"), [this] { showDetailList(1); });
    DetailMembersBtn =
        ui::button(panel, "DetailMembersBtn", QStringLiteral("Members/Flyers"), [this] { showDetailList(2); });
    DetailBirdsBtn = ui::button(panel, "DetailBirdsBtn", QStringLiteral("Birds"), [this] { showDetailList(3); });
    for (QPushButton* b : {DetailRacesBtn, DetailMembersBtn, DetailBirdsBtn})
        layout->addWidget(b);
    m_detailSource = new ui::DataSource(m_detail, this);
    DetailGrid = ui::named<ui::DataGrid>(panel, "DetailGrid");
    // Bound without columns: which ones fit depends on the list shown, so `BitBtn10Click` and
    // `showDetailList` bind the grid again with their own.
    DetailGrid->bind(m_detailSource, {});
    layout->addWidget(DetailGrid, 1);
    layout->addWidget(ui::button(panel, "DetailCloseBtn", QStringLiteral("Close"),
                                 [this] { WorkPanels->sendToBack(DetailPanel); }));
    return panel;
}

QWidget* TSchemeCreateWindow::makeRacePlacesPanel()
{
    auto* panel = ui::named<QWidget>(this, "RacePlacesPanel");
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(QStringLiteral("Places to apply Races "), panel));
    m_racePlacesSource = new ui::DataSource(m_racePlaces, this);
    RacePlacesGrid = ui::named<ui::DataGrid>(panel, "RacePlacesGrid");
    RacePlacesGrid->bind(m_racePlacesSource, {{"RaceName", {}}, {"Places", {}}});
    RacePlacesGrid->setEditable(true);
    layout->addWidget(RacePlacesGrid, 1);
    layout->addWidget(ui::button(panel, "RacePlacesCloseBtn", QStringLiteral("Close"), [this] {
        // Commits a number still open in the cell editor first, so that the close handler finds it
        // in the table.
        RacePlacesGrid->commitOpenEdit();
        NormalPanel->RacePlacesCloseClick();
    }));
    return panel;
}

// Closing each table first makes this repeatable: `FormShow` calls it at each fresh showing, also
// when the window was hidden without being closed. Database and table name are set while the table
// is closed, before `open`.
void TSchemeCreateWindow::openTables()
{
    const std::pair<store::Table*, const char*> tables[] = {
        {&m_register, "SchemeRegister"}, {&m_detail, "SchemeDetailTemp"}, {&m_racePlaces, "RacePlaces"}};
    for (const auto& [table, name] : tables) {
        table->close();
        table->setDatabase(m_database);
        table->setTableName(name);
        table->open();
    }
    Picker->openTables();
}

void TSchemeCreateWindow::closeTables()
{
    for (store::Table* table : {&m_register, &m_detail, &m_racePlaces})
        table->close();
    // The sources are told after the tables are closed, so the grids bound to them do not go on
    // showing rows of a closed table.
    for (ui::DataSource* source : {m_registerSource, m_detailSource, m_racePlacesSource})
        source->refresh();
    Picker->closeTables();
    PoolPanel->closeTables();
}

void TSchemeCreateWindow::resetOptions()
{
    Picker->ListCaption->clear();
    // Delete stays disabled until the user clicks a scheme or the grid takes the focus, so no
    // scheme is deleted straight after a reset.
    DeleteBitBtn->setEnabled(false);
    Picker->SelCompleteBtn->setEnabled(true);
    NormalPanel->disableOptions();
}

void TSchemeCreateWindow::FormShow()
{
    ui::SavedCursor hourglass;
    openTables();
    // Repeats until the call returns false, since several leftovers may have piled up: answers of
    // true, true, false make three calls. It runs before the refresh, so the list is drawn from
    // the cleaned register.
    while (schemes::deleteUnnamedScheme(m_database)) {
    }
    m_registerSource->refresh();
    resetOptions();
    m_register.first();
    // The stored selection is set to the first row to match the cursor; with an empty register it
    // becomes an empty name instead of keeping one from the last showing.
    m_flags.setSelectedScheme(m_register.hasRow() ? m_register.asString("SchemeName") : std::string());
    m_registerSource->rowMoved();
    WorkPanels->sendToBack(RacePlacesPanel);
    WorkPanels->sendToBack(DetailPanel);
    showStart();
}

void TSchemeCreateWindow::FormClose()
{
    // Removes a scheme left without a name while the tables are still open; closing them comes
    // last.
    schemes::deleteUnnamedScheme(m_database);
    closeTables();
}

void TSchemeCreateWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored. Skipping them keeps a half-entered scheme from being reset by `FormShow`.
    if (!event->spontaneous())
        ui::runGuarded([this] { FormShow(); });
}

void TSchemeCreateWindow::closeEvent(QCloseEvent* event)
{
    ui::runGuarded([this] { FormClose(); });
    QWidget::closeEvent(event);
}

// Watches without consuming: the event goes on to the base class, so the grid and the start panel
// still handle it themselves. Focus in the scheme grid also disables the list panel, until
// `showStart` enables it again.
bool TSchemeCreateWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SchemeGrid && event->type() == QEvent::FocusIn) {
        DeleteBitBtn->setEnabled(true);
        Picker->ListPanel->setEnabled(false);
    }
    // Entering the start panel shows the register as it now is.
    if (watched == StartPanel && event->type() == QEvent::Show && m_register.isOpen())
        m_registerSource->refresh();
    return QWidget::eventFilter(watched, event);
}

void TSchemeCreateWindow::bringToFront(WorkPanel panel)
{
    // The enum value is the index, so this array must keep the order of the `WorkPanel`
    // enumerators. A new enumerator needs its panel at the same position, or the wrong panel comes
    // up or the index runs past the end.
    QWidget* const panels[] = {StartPanel, NormalPanel, PackagePanel, PoolPanel, RacePlacesPanel, DetailPanel};
    WorkPanels->bringToFront(panels[static_cast<int>(panel)]);
    if (panel == WorkPanel::RacePlaces)
        m_racePlacesSource->refresh();
}

void TSchemeCreateWindow::showStart()
{
    LowerPanels->bringToFront(HelpPanel);
    WorkPanels->bringToFront(StartPanel);
    RightPanels->bringToFront(SchemeListPanel);
    Picker->ListPanel->setEnabled(true);
    // A start panel that is already visible gets no new Show event, so the list is refreshed here
    // as well; after a deletion or a run it would otherwise be out of date.
    m_registerSource->refresh();
}

void TSchemeCreateWindow::showPicker(const std::string& scheme, schemes::ListKind kind)
{
    // The picker is loaded for the scheme and kind before its two panels come to the front.
    Picker->pick(scheme, kind);
    LowerPanels->bringToFront(Picker->ListPanel);
    RightPanels->bringToFront(Picker);
}

void TSchemeCreateWindow::showListPanel() { LowerPanels->bringToFront(Picker->ListPanel); }

void TSchemeCreateWindow::showPointsList(schemes::ListKind kind)
{
    Picker->showPoints(kind);
    LowerPanels->bringToFront(Picker->ListPanel);
}

void TSchemeCreateWindow::placesFor(const std::string& scheme) { NormalPanel->placesFor(scheme); }

// Prefers the engine window registered for the whole program. Without one, a private window is
// made at first use and kept, so later calls reach the same labels. It has no parent widget;
// `m_ownEngine` owns it and frees it with this window.
TRaceMultiWindow& TSchemeCreateWindow::engineWindow()
{
    if (auto* shared = ui::persistent<TRaceMultiWindow>())
        return *shared;
    if (!m_ownEngine)
        m_ownEngine = std::make_unique<TRaceMultiWindow>(m_database);
    return *m_ownEngine;
}

void TSchemeCreateWindow::setRacePlacesVariable() { engineWindow().setRacePlacesVariable(); }

// Notes come first, in the order the run produced them, then the closing message if there is one.
void TSchemeCreateWindow::present(const schemes::CalculationOutcome& outcome)
{
    for (const std::string& note : outcome.notes)
        ui::messages().info(QString::fromStdString(note));
    if (outcome.message)
        ui::messages().info(QString::fromStdString(*outcome.message));
}

void TSchemeCreateWindow::calculateNewScheme(const std::string& name)
{
    // The name must be set before `FormClick`, which reads it back from the definition.
    // `FormClick` also looks at the recalculation flag, and while that is set it recalculates
    // instead of using the name.
    NormalPanel->definition().setNewSchemeName(name);
    FormClick();
}

// Common path of the calculation handlers; `mode` picks the kind of run. It is called before this
// method returns, so callers may pass lambdas that capture their local variables by reference.
void TSchemeCreateWindow::runCalculation(bool recalculation,
                                         const std::function<schemes::CalculationOutcome(
                                             const schemes::SchemeCalculationRun&)>& mode)
{
    // The settings are taken once, before the run starts: year, level and variable places flags
    // are fixed for this run, and a later change counts from the next one.
    const schemes::SchemeCalculationRun run(engineWindow().engineSettings());
    if (recalculation)
        m_flags.setRecalculating(true);
    schemes::CalculationOutcome outcome;
    {
        // The block restores the cursor before the start panel and the message boxes appear.
        ui::SavedCursor hourglass;
        outcome = mode(run);
    }
    // Cleared whatever the `recalculation` argument was, so the next `FormClick` defaults to a new
    // scheme.
    m_flags.setRecalculating(false);
    // Comes before `present`, so the messages appear over the start panel with the list already
    // refreshed.
    showStart();
    present(outcome);
}

void TSchemeCreateWindow::FormClick()
{
    // Read once, so that the flag handling and the run chosen in the lambda rest on the same
    // answer.
    const bool recalculation = m_flags.recalculating();
    runCalculation(recalculation, [&](const schemes::SchemeCalculationRun& run) {
        return recalculation ? run.recalculation() : run.newScheme(NormalPanel->definition().newSchemeName());
    });
}

void TSchemeCreateWindow::ChangeBitBtnClick()
{
    runCalculation(true, [](const schemes::SchemeCalculationRun& run) { return run.recalculateAll(); });
}

void TSchemeCreateWindow::BitBtn4Click()
{
    // A copy of the name, so the run does not depend on the flag keeping its value meanwhile.
    const std::string selected = m_flags.selectedScheme();
    runCalculation(true, [&](const schemes::SchemeCalculationRun& run) { return run.recalculateSelected(selected); });
}

void TSchemeCreateWindow::DeleteBitBtnClick()
{
    if (!m_register.hasRow())
        return;
    // The name is copied before the deletion, because the row it comes from is about to go.
    const std::string name = m_register.asString("SchemeName");
    NormalPanel->definition().setNewSchemeName(name);
    schemes::deleteScheme(m_database, name);
    NormalPanel->SchemeNameEdit->clear();
    // Disables Delete again, so another deletion needs a fresh click or focus in the grid;
    // `showStart` then refreshes the list.
    resetOptions();
    showStart();
}

void TSchemeCreateWindow::BitBtn10Click()
{
    if (!m_register.hasRow())
        return;
    const schemes::SchemeDetail detail = schemes::schemeDetail(m_database, m_register.asString("SchemeName"));
    // The title is more than a caption: `showDetailList` reads it back to know which scheme is
    // meant, so text added to this label would reach the lookup too.
    Label127->setText(QString::fromStdString(detail.title));
    Label132->setText(QString::fromStdString(detail.race));
    Label133->setText(QString::fromStdString(detail.member));
    Label134->setText(QString::fromStdString(detail.bird));
    Label135->setText(QString::fromStdString(detail.pointBasis));
    // Only the lists the scheme's detail reports can be opened; the grid starts with the one named
    // in `detail.shown`.
    DetailRacesBtn->setEnabled(detail.races);
    DetailMembersBtn->setEnabled(detail.members);
    DetailBirdsBtn->setEnabled(detail.birds);
    std::vector<ui::GridColumn> columns;
    for (const std::string& field : schemes::detailColumns(detail.shown))
        columns.push_back({field, {}});
    DetailGrid->bind(m_detailSource, columns);
    m_detailSource->refresh();
    WorkPanels->bringToFront(DetailPanel);
}

void TSchemeCreateWindow::showDetailList(int list)
{
    // `list` is not range-checked; the three buttons pass 1 to 3. The detail is prepared first,
    // then the columns are bound, then the source is refreshed to show the new rows.
    const auto kind = static_cast<schemes::DetailList>(list);
    schemes::showDetailList(m_database, Label127->text().toStdString(), kind);
    std::vector<ui::GridColumn> columns;
    for (const std::string& field : schemes::detailColumns(kind))
        columns.push_back({field, {}});
    DetailGrid->bind(m_detailSource, columns);
    m_detailSource->refresh();
}

// Goes through `close` so that `closeEvent` runs `FormClose`; merely hiding the window would leave
// the tables open.
void TSchemeCreateWindow::CompleteBitBtnClick() { close(); }
