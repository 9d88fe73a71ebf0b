/*
 * Imports a file picked on the left into the open organisation: register files go into its
 * registers, and race files into the race picked on the right. ImportBitBtnClick() sorts the file
 * by its name, opens it as RacePTable and hands it to the register or race import in exchange. The
 * race picked is kept in ImportRaceName and ImportRacePoint, and the user's answers during an
 * import in m_answers. Panels for nominations, advice, club names and a missing release date share
 * one stack with the race grid, and handlers bring them forward or send them back. FormShow()
 * opens the tables the handlers count on, and FormClose() closes them.
 */
#include "TTransferCalcWindow.h"

#include "catalogue/organisation_alias.h"
#include "catalogue/race_file.h"
#include "exchange/club_names.h"
#include "exchange/dialog_questions.h"
#include "exchange/earlier_race_merge.h"
#include "exchange/import_checks.h"
#include "exchange/import_dispatch.h"
#include "exchange/import_race.h"
#include "exchange/import_rows.h"
#include "exchange/race_completion.h"
#include "exchange/race_merge.h"
#include "exchange/import_source.h"
#include "exchange/register_files.h"
#include "organisation/organisation_facts.h"
#include "race/flown_flags.h"
#include "race/settled_races.h"
#include "registers/TBirdWindow.h"
#include "registers/distance_rows.h"
#include "registers/register_tables.h"
#include "store/bound_table.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/file_lists.h"
#include "ui/guard.h"
#include "ui/lookup_list.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panel_stack.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString windowFiles = QStringLiteral("*.db");
const QString dosFiles = QStringLiteral("*.dbf");
// Opened in FormShow() together with the registers, as Table2.
constexpr const char* raceTempTable = "RaceTemp2";
constexpr const char* recalculateText =
    "To Recalculate Schemes and Competitions go to Schemes and Competitions and run Recalculate All";

QGroupBox* panel(QWidget* parent, const char* name, const QString& caption)
{
    return ui::named<QGroupBox>(parent, name, caption);
}

QPushButton* button(QWidget* parent, const char* name, const char* caption)
{
    return ui::named<QPushButton>(parent, name, QString::fromUtf8(caption));
}

// The picked file is closed and unbound, and its copy gone, however the click ends.
struct SourceRelease {
    // These are references, so the tables and the copy must outlive the guard. They do, as the
    // handlers pass in members of the window.
    store::Table& source;
    store::Table& second;
    store::ForeignCopy& copy;
    ~SourceRelease()
    {
        // The copy is closed before the table that was opened from it. FormClose() keeps the same
        // order.
        copy.close();
        store::closeAndUnbind(source);
        store::closeAndUnbind(second);
    }
};

}

TTransferCalcWindow::TTransferCalcWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("TransferCalcWindow"));
    setWindowTitle(QStringLiteral("Calculate Races from Results Transfered"));
    m_answers = std::make_unique<exchange::ImportAnswerFlags>(this);
    // Both sources must exist before buildRacePanel() runs, which binds the race list and the grid
    // to them.
    m_mapSource = new ui::DataSource(MapTable, this);
    m_raceSource = new ui::DataSource(RaceTable, this);

    auto* work = new QHBoxLayout;
    work->addWidget(buildFilePanel(), 2);
    work->addWidget(buildRacePanel(), 3);
    // Comes after buildRacePanel(), because it adds its panels to the stack made there.
    buildSidePanels();

    BitBtn1 = button(this, "BitBtn1", "Window Files");
    BitBtn2 = button(this, "BitBtn2", "DOS Files");
    BitBtn3 = button(this, "BitBtn3", "Remove from Race");
    CompBitBtn = button(this, "CompBitBtn", "Close");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, CompBitBtn})
        buttons->addWidget(b);
    Label11 = ui::named<QLabel>(this, "Label11",
                                QStringLiteral("To import Pavorin DOS Race files Directly - Use file that end on F"));

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Calculate Races from Results Transfered"), this);
    ui::setTitleFont(*heading, 1.2);
    layout->addWidget(heading);
    layout->addLayout(work, 1);
    layout->addWidget(Label11);
    layout->addLayout(buttons);
    // Connected last, when each control the handlers and signals refer to has been made.
    connectHandlers();
    ui::installAquaFocus(this);
}

// The function given to TBirdWindow in FormShow() captures this window. It is taken back here as
// well as in FormClose(), so that it cannot be called on a destroyed window.
TTransferCalcWindow::~TTransferCalcWindow() { TBirdWindow::setSource(registers::importCaller, {}); }

QWidget* TTransferCalcWindow::buildFilePanel()
{
    Panel1 = panel(this, "Panel1", QStringLiteral("Import Files FROM"));
    DriveComboBox1 = ui::named<ui::DriveList>(Panel1, "DriveComboBox1");
    DirectoryListBox1 = ui::named<ui::FolderList>(Panel1, "DirectoryListBox1");
    FileListBox1 = ui::named<ui::FileList>(Panel1, "FileListBox1");
    ImportBitBtn = button(Panel1, "ImportBitBtn", "Import Selected File ");
    auto* layout = new QVBoxLayout(Panel1);
    layout->addWidget(DriveComboBox1);
    layout->addWidget(DirectoryListBox1, 1);
    layout->addWidget(FileListBox1, 1);
    layout->addWidget(ImportBitBtn);
    // Tells the user which file name goes with which kind of import, since the kind is worked out
    // from the name.
    for (const char* line : {"1. Member Register: MembersList1", "2. Race Points: DistPoint",
                             "3. Distances: DistanceRecord", "4. Bird Register: BirdRegister",
                             "5. Race Program: RaceMap1", "6. Race File: The same as Race Name"})
        layout->addWidget(new QLabel(QString::fromUtf8(line), Panel1));
    return Panel1;
}

QWidget* TTransferCalcWindow::buildRacePanel()
{
    Panel2 = panel(this, "Panel2", QStringLiteral("Race to Import TO"));
    DBLookupComboBox1 = ui::named<ui::LookupList>(Panel2, "DBLookupComboBox1");
    DBLookupComboBox1->setMaxVisibleItems(15);
    DBLookupComboBox1->setMoreColumns({"Flown"});
    DBLookupComboBox1->bind(m_mapSource, "RaceName");
    RaceDBGrid = ui::named<ui::DataGrid>(Panel2, "RaceDBGrid");
    RaceDBGrid->bind(m_raceSource, {{"Position", {}}, {"MemberName", {}}, {"RingNo", {}}, {"BirdClockTime", {}},
                                    {"Velocity", {}}, {"OrgName", {}}});
    // The other panels come up over the race grid, never over the race list: a
    // race can be picked whatever panel is in front.
    m_panels = new ui::PanelStack(Panel2);
    // The grid is one page of the stack like the panels, which is why closing a panel usually goes
    // with raceGridToFront().
    m_panels->addPanel(RaceDBGrid);
    auto* layout = new QVBoxLayout(Panel2);
    layout->addWidget(DBLookupComboBox1);
    layout->addWidget(m_panels, 1);
    return Panel2;
}

void TTransferCalcWindow::buildSidePanels()
{
    Panel3 = panel(this, "Panel3", QStringLiteral("Enter Nominations to Import"));
    auto* noms = new QVBoxLayout(Panel3);
    // Each pair holds the address of a member and its object name, so the loop can make the edit
    // and store it. importRaceFile() reads the five texts in this same order.
    for (auto [edit, name] : {std::pair{&Edit1, "Edit1"}, {&Edit2, "Edit2"}, {&Edit3, "Edit3"}, {&Edit4, "Edit4"},
                              {&Edit5, "Edit5"}}) {
        *edit = ui::named<QLineEdit>(Panel3, name);
        noms->addWidget(*edit);
    }
    BitBtn6 = button(Panel3, "BitBtn6", "Close");
    noms->addWidget(BitBtn6);

    Panel4 = panel(this, "Panel4", QStringLiteral("Member/Flyer Codes and Names"));
    auto* advice = new QVBoxLayout(Panel4);
    auto* adviceText = new QLabel(
        QStringLiteral("Import each club's Member Register (MembersList1.db) before that club's race files, or keep "
                       "the members yourself and let your clubs import them from you. Member codes and club names "
                       "are compared exactly: capitals, small letters and blanks count."),
        Panel4);
    adviceText->setWordWrap(true);
    advice->addWidget(adviceText);
    BitBtn4 = button(Panel4, "BitBtn4", "Close");
    advice->addWidget(BitBtn4);

    Panel5 = panel(this, "Panel5", QStringLiteral("Warning: MemberList/DistanceRecord"));
    auto* clubs = new QVBoxLayout(Panel5);
    auto* warning = new QLabel(QStringLiteral("A club imports only the members (and distances) of its own club: "
                                              "your club name must be spelt exactly as in the file."),
                               Panel5);
    warning->setWordWrap(true);
    clubs->addWidget(warning);
    clubs->addWidget(new QLabel(QStringLiteral("Your Club Name"), Panel5));
    // Label40, ListBox1 and Label42 stay empty until FileListBox1Change() fills in the user's own
    // club, the clubs found in the picked file, and whether they match.
    Label40 = ui::named<QLabel>(Panel5, "Label40");
    clubs->addWidget(Label40);
    clubs->addWidget(new QLabel(QStringLiteral("Club Names in File"), Panel5));
    ListBox1 = ui::named<QListWidget>(Panel5, "ListBox1");
    clubs->addWidget(ListBox1, 1);
    Label42 = ui::named<QLabel>(Panel5, "Label42");
    clubs->addWidget(Label42);
    BitBtn5 = button(Panel5, "BitBtn5", "Close");
    clubs->addWidget(BitBtn5);

    Panel6 = panel(this, "Panel6", QStringLiteral("Release Date is 1899 - Supply Correct Date/Time"));
    auto* release = new QVBoxLayout(Panel6);
    release->addWidget(new QLabel(QStringLiteral("Release Date"), Panel6));
    // Edit6, Edit7 and Label48 are filled by importRaceFile() when a race comes in undated, and
    // BitBtn7Click() reads the two edits back.
    Edit6 = ui::named<QLineEdit>(Panel6, "Edit6");
    Edit6->setToolTip(QStringLiteral("mm/hh/yyyy"));
    release->addWidget(Edit6);
    release->addWidget(new QLabel(QStringLiteral("Release Time"), Panel6));
    Edit7 = ui::named<QLineEdit>(Panel6, "Edit7");
    Edit7->setToolTip(QStringLiteral("hh:mm:sec"));
    release->addWidget(Edit7);
    Label48 = ui::named<QLabel>(Panel6, "Label48");
    release->addWidget(Label48);
    BitBtn7 = button(Panel6, "BitBtn7", "O K");
    release->addWidget(BitBtn7);

    for (QWidget* p : {Panel3, Panel4, Panel5, Panel6})
        m_panels->addPanel(p);
}

void TTransferCalcWindow::connectHandlers()
{
    // Ties a button to a handler without arguments, through ui::guard like the other handlers
    // here. Both captures are by value, as the connection outlives this function.
    const auto onClick = [this](QPushButton* b, void (TTransferCalcWindow::*handler)()) {
        connect(b, &QPushButton::clicked, this, ui::guard([this, handler] { (this->*handler)(); }));
    };
    onClick(ImportBitBtn, &TTransferCalcWindow::ImportBitBtnClick);
    onClick(BitBtn1, &TTransferCalcWindow::BitBtn1Click);
    onClick(BitBtn2, &TTransferCalcWindow::BitBtn2Click);
    onClick(BitBtn3, &TTransferCalcWindow::BitBtn3Click);
    onClick(BitBtn7, &TTransferCalcWindow::BitBtn7Click);
    onClick(BitBtn4, &TTransferCalcWindow::BitBtn4Click);
    onClick(BitBtn5, &TTransferCalcWindow::BitBtn5Click);
    onClick(BitBtn6, &TTransferCalcWindow::BitBtn6Click);
    onClick(CompBitBtn, &TTransferCalcWindow::CompBitBtnClick);
    connect(DBLookupComboBox1, &ui::LookupList::picked, this, ui::guard([this] { DBLookupComboBox1Click(); }));
    // Qt calls slots in the order they were connected. The folder list must therefore be connected
    // before DriveComboBox1Change(), which reads the folder from it.
    connect(DriveComboBox1, &ui::DriveList::driveChanged, DirectoryListBox1, &ui::FolderList::setFolder);
    connect(DriveComboBox1, &ui::DriveList::driveChanged, this, ui::guard([this] { DriveComboBox1Change(); }));
    connect(DirectoryListBox1, &ui::FolderList::folderChanged, FileListBox1, &ui::FileList::setFolder);
    // A click on a folder counts as entering the file side, and so puts the advice panel away just
    // as the drive list does.
    connect(DirectoryListBox1, &QListWidget::itemClicked, this, ui::guard([this] { DriveComboBox1Enter(); }));
    // The selection, not the current row: a mouse press moves the current row
    // before it selects, so the current row's signal would see the file picked before.
    connect(FileListBox1, &QListWidget::itemSelectionChanged, this, ui::guard([this] { FileListBox1Change(); }));
    // The signal belongs to the whole application and reports focus changes in other windows too;
    // focusMoved() sorts out its own. Naming this window as context ends the connection when it is
    // destroyed.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* from, QWidget* to) { ui::runGuarded([&] { focusMoved(from, to); }); });
}

void TTransferCalcWindow::focusMoved(QWidget* from, QWidget* to)
{
    // A control is entered from another control of this window: not when the
    // window comes up or back, nor when a box or a drop-down gives the focus back.
    if (!from || !to || from->window() != this || to->window() != this)
        return;
    // The grid is tested by itself as well as through isAncestorOf(), which is false for the
    // widget itself. Moves between the race list and the grid or its inner widgets do not count as
    // entering the panel again.
    const auto inRacePanel = [this](QWidget* w) {
        return w == DBLookupComboBox1 || w == RaceDBGrid || RaceDBGrid->isAncestorOf(w);
    };
    if (to == DriveComboBox1 && from != DriveComboBox1)
        DriveComboBox1Enter();
    else if (inRacePanel(to) && !inRacePanel(from))
        Panel2Enter();
}

void TTransferCalcWindow::raceGridToFront()
{
    m_panels->bringToFront(RaceDBGrid);
}

std::string TTransferCalcWindow::database() const { return catalogue::organisationAlias; }

// Tells TBirdWindow which bird the import is at, read from the current row of the picked file.
// With no file open, or past its last row, the answer is an empty bird. The row is read by
// m_sourceLayout, so that has to be set before a merge starts.
registers::WarnedBird TTransferCalcWindow::importedBird() const
{
    if (!RacePTable.isOpen() || RacePTable.eof())
        return {};
    return registers::warnedBirdOfRow(RacePTable, m_sourceLayout);
}

void TTransferCalcWindow::FormShow()
{
    const std::string db = database();
    // MapTable is left out of this list, because the flown flags have to be refreshed before it is
    // opened. RaceTable and RacePTable wait until a race and a file have been picked.
    for (auto [table, name] : {std::pair{&MemTable, registers::membersTable}, {&DisTable, registers::distancesTable},
                               {&ClubTable, registers::clubsTable}, {&DistTable, registers::stationsTable},
                               {&RegTable, registers::birdsTable}, {&Table2, raceTempTable},
                               {&NominationTable, registers::nominationsTable}})
        store::openBound(*table, db, name);
    // Each race's `Flown` follows its race file before the race list shows it.
    race::refreshFlownFlags(db);
    store::openBound(MapTable, db, race::raceProgrammeTable);
    m_mapSource->refresh();
    store::openBound(FixTable, db, registers::fixedInformationTable);
    m_answers->resetForShowing();
    // Registered for as long as the window is shown, so that TBirdWindow can ask for the bird in
    // hand during an import.
    TBirdWindow::setSource(registers::importCaller, [this] { return importedBird(); });

    // Set up just while the drive list is still empty. When the window is shown again, the drive
    // and folder the user chose last are kept.
    if (DriveComboBox1->count() == 0) {
        DriveComboBox1->setBaseFolder(QString::fromStdString(ui::shared().baseFolder));
        DirectoryListBox1->setFolder(DriveComboBox1->driveFolder());
    }
    // Each showing starts with the advice in front, even if the release date panel was left open
    // the last time.
    m_panels->sendToBack(Panel6);
    m_panels->bringToFront(Panel4);
    FileListBox1->setMask(windowFiles);
    // The advice lies over the race grid only: the race list stays ready.
    DBLookupComboBox1->setFocus();
}

// Runs one import from the picked file. The checks that need no open file come first, then
// registers, which need no race, and last the race files, which do. Each early return leaves the
// tables of the organisation as the steps before it left them.
void TTransferCalcWindow::ImportBitBtnClick()
{
    m_panels->sendToBack(Panel3);
    // A replacement club picked in an earlier click is not carried into this one.
    m_answers->setReplacementClub({});
    m_answers->Label13->setValue(QString());
    const std::string db = database();
    const race::Level level = ui::shared().openLevel();
    // The failure is just noted here and acted on further down. A register file can still be
    // imported after it, as that branch returns before "Done" is looked at; a race file then leads
    // to the file name window and closes this one.
    if (!ImportRaceName.empty() && !exchange::ensureRaceFile(db, ImportRaceName, level))
        m_answers->Label13->setValue(QStringLiteral("Done"));

    // No file picked: nothing to do, and no message.
    const std::string fileName = FileListBox1->fileName().toStdString();
    if (fileName.empty())
        return;
    const std::string folder = FileListBox1->folder().toStdString();
    const exchange::ImportKind kind = exchange::importKind(exchange::bareName(fileName));
    // The organisation's own tables are refused before anything is opened, as the import would
    // otherwise read from and write to the same file.
    if (exchange::isOwnTableFile(ui::shared().organisationFolder, FileListBox1->filePath().toStdString())) {
        ui::messages().info(QString::fromStdString(exchange::ownTableFileText(fileName)));
        return;
    }
    // Made before the file is opened, so that each return below closes it, and still alive while
    // importRaceFile() runs at the end.
    const SourceRelease release{RacePTable, Table9, m_sourceCopy};
    if (exchange::openImportSource(RacePTable, m_sourceCopy, folder, fileName, kind) == exchange::SourceOpening::AliasFailed) {
        ui::messages().info(QString::fromUtf8(exchange::aliasErrorText));
        return;
    }

    if (exchange::isRegisterImport(kind)) {
        // Registers are imported for the organisation as a whole, so its level and own name are
        // passed on but no race name.
        const exchange::ImportPlace place{db, level, organisation::fixedOrganisationName(db)};
        const exchange::RegisterImportOutcome outcome = exchange::importRegisterFile(kind, RacePTable, fileName, place);
        // The club names panel is brought up before the message, so that the names are already in
        // view behind it.
        if (outcome.clubPanel)
            m_panels->bringToFront(Panel5);
        ui::messages().info(QString::fromStdString(outcome.message));
        return;
    }
    // Reached with a race file when the race's own file could not be made ready above. The file
    // name window is shown if it is registered, and this window closes in either case.
    if (m_answers->Label13->is(QStringLiteral("Done"))) {
        if (auto* registry = ui::windows())
            if (auto* wrongName = qobject_cast<QDialog*>(registry->byClass("TFileNameWindow")))
                ui::showModal(*wrongName);
        close();
        return;
    }
    // From here on rows go into a race table, so a race must have been picked.
    if (ImportRaceName.empty()) {
        ui::messages().info(QString::fromUtf8(exchange::noRaceChosenText));
        return;
    }
    // Checked before the race is marked and opened, so a file that is no race file leaves the
    // chosen race untouched.
    if (kind == exchange::ImportKind::RaceFile)
        if (auto problem = exchange::notRaceFileProblem(RacePTable, fileName)) {
            ui::messages().info(QString::fromStdString(*problem));
            return;
        }
    exchange::markImportRaceOpen(db, ImportRaceName);
    store::openBound(RaceTable, db, ImportRaceName);
    m_raceSource->refresh();
    // The merge starts from the first row, and importedBird() has a row to read from then on.
    RacePTable.first();
    // Set before the merge, because TBirdWindow may ask importedBird() for the current row while
    // it runs.
    m_sourceLayout = kind == exchange::ImportKind::EarlierRaceFile ? registers::RaceRowLayout::EarlierEdition
                                                                    : registers::RaceRowLayout::RaceFile;
    importRaceFile(kind == exchange::ImportKind::EarlierRaceFile);
}

// Merges the open RacePTable into the chosen race and shows the result. It relies on
// ImportBitBtnClick() having opened the file, checked the race and set the layout, and leaves the
// closing to it.
void TTransferCalcWindow::importRaceFile(bool earlierEdition)
{
    const exchange::RaceImportPlace place{database(), ui::shared().openLevel(), ImportRaceName, ImportRacePoint};
    exchange::DialogQuestions questions(*m_answers, this);
    const std::string file = FileListBox1->fileName().toStdString();
    // The nominations typed in Panel3, in box order and with empty boxes included. Only the merge
    // of an earlier race file takes them.
    std::vector<std::string> boxes;
    for (const QLineEdit* box : {Edit1, Edit2, Edit3, Edit4, Edit5})
        boxes.push_back(box->text().toStdString());
    const exchange::RaceImportOutcome outcome =
        earlierEdition ? exchange::mergeEarlierRaceFile(RacePTable, file, place, boxes, exchange::importChecks(),
                                                        *m_answers, questions)
                       : exchange::mergeRaceFile(RacePTable, file, place, exchange::importChecks(), *m_answers,
                                                 questions);
    // The race as it now stands on the board: fastest first.
    store::openBound(RaceTable, database(), ImportRaceName, catalogue::raceIndexNames(ImportRaceName).velocity);
    // RaceTable has just been opened again on the velocity index, and the grid must be told to
    // show it in that order.
    m_raceSource->refresh();
    // The race came in without a usable release date. The panel shows the date found, keeps the
    // time found in Edit7 and offers today in Edit6: on 5 March 2024 that is 03/05/2024, month
    // first. The user corrects these and confirms with BitBtn7.
    if (outcome.undated) {
        Label48->setText(QString::fromStdString(outcome.undatedDate));
        Edit7->setText(QString::fromStdString(outcome.undatedTime));
        Edit6->setText(QDate::currentDate().toString(QStringLiteral("MM/dd/yyyy")));
        m_panels->bringToFront(Panel6);
        Edit6->setFocus();
    }
    // Comes after the panel is filled, so the user returns from the message straight to the date
    // to correct. An empty message means there is nothing to tell.
    if (!outcome.message.empty())
        ui::messages().info(QString::fromStdString(outcome.message));
}

// Opens the picked file for BitBtn3Click() and returns the reason it cannot be used, or nothing
// when it is ready. It does not close the file after a problem, so the caller must hold a
// SourceRelease before calling. The layout is set once the file has been opened.
std::optional<std::string> TTransferCalcWindow::openPickedRaceFile(registers::RaceRowLayout& layout)
{
    const std::string fileName = FileListBox1->fileName().toStdString();
    const exchange::ImportKind kind = exchange::importKind(exchange::bareName(fileName));
    // A register holds no race rows to match against a race, so it is turned away before being
    // opened.
    if (exchange::isRegisterImport(kind))
        return fileName + " is not a race file";
    if (exchange::isOwnTableFile(ui::shared().organisationFolder, FileListBox1->filePath().toStdString()))
        return exchange::ownTableFileText(fileName);
    if (exchange::openImportSource(RacePTable, m_sourceCopy, FileListBox1->folder().toStdString(), fileName, kind)
        == exchange::SourceOpening::AliasFailed)
        return std::string(exchange::aliasErrorText);
    layout = kind == exchange::ImportKind::EarlierRaceFile ? registers::RaceRowLayout::EarlierEdition
                                                           : registers::RaceRowLayout::RaceFile;
    // Each layout has its own check: a race file goes through the same test as on import, while an
    // earlier edition must have the four fields named below.
    if (layout == registers::RaceRowLayout::RaceFile)
        return exchange::notRaceFileProblem(RacePTable, fileName);
    return exchange::missingFieldProblem(RacePTable, fileName, {"LidNo", "Letters", "Jaar", "RingNo"});
}

// Takes the picked file's rows as the list of what to remove from the chosen race. The file itself
// is just read, and is closed again by the guard on each way out.
void TTransferCalcWindow::BitBtn3Click()
{
    if (ImportRaceName.empty()) {
        ui::messages().info(QString::fromUtf8(exchange::noRaceChosenText));
        return;
    }
    if (FileListBox1->fileName().isEmpty())
        return;
    // Has to stand before openPickedRaceFile(), which may leave the file open when it reports a
    // problem.
    const SourceRelease release{RacePTable, Table9, m_sourceCopy};
    registers::RaceRowLayout layout = registers::RaceRowLayout::RaceFile;
    if (auto problem = openPickedRaceFile(layout)) {
        ui::messages().info(QString::fromStdString(*problem));
        return;
    }
    exchange::removeFromRace(database(), ui::shared().openLevel(), ImportRaceName, RacePTable, layout);
    // Opened again on the velocity index, as after an import, so that the grid shows the race as
    // it stands without the removed rows.
    store::openBound(RaceTable, database(), ImportRaceName, catalogue::raceIndexNames(ImportRaceName).velocity);
    m_raceSource->refresh();
}

void TTransferCalcWindow::BitBtn7Click()
{
    if (ImportRaceName.empty()) {
        ui::messages().info(QString::fromUtf8(exchange::noRaceChosenText));
        return;
    }
    // On a problem the panel stays in front with the typed date and time, ready to be corrected.
    // It is sent back once the correction has been accepted.
    if (auto problem = exchange::correctReleaseDate(database(), ImportRaceName, Edit6->text().toStdString(),
                                                    Edit7->text().toStdString())) {
        ui::messages().info(QString::fromStdString(*problem));
        return;
    }
    m_panels->sendToBack(Panel6);
    m_raceSource->refresh();
}

// Remembers the race for the handlers that follow. The grid does not change yet: the race's table
// is opened by an import or a removal.
void TTransferCalcWindow::DBLookupComboBox1Click()
{
    ImportRaceName = DBLookupComboBox1->key().toStdString();
    // The race point is looked up in the programme now, because importRaceFile() passes it on with
    // the race name.
    if (const auto race = exchange::programmeRace(database(), ImportRaceName))
        ImportRacePoint = race->point;
}

void TTransferCalcWindow::DriveComboBox1Change()
{
    // The folder list has already moved to the new drive, thanks to the order of the connections
    // in connectHandlers(), so its folder is the new one.
    FileListBox1->setFolder(DirectoryListBox1->folder());
    raceGridToFront();
}

// Turning to the drive or folder list means the advice has been read, so it goes away as if its
// Close button had been clicked.
void TTransferCalcWindow::DriveComboBox1Enter() { BitBtn4Click(); }

// Called from focusMoved() when the focus comes to the race list or the grid from elsewhere in the
// window.
void TTransferCalcWindow::Panel2Enter() { BitBtn4Click(); }

// The mask stays until the other button is clicked or the window is shown again, when FormShow()
// goes back to "*.db".
void TTransferCalcWindow::BitBtn1Click() { FileListBox1->setMask(windowFiles); }

void TTransferCalcWindow::BitBtn2Click() { FileListBox1->setMask(dosFiles); }

void TTransferCalcWindow::BitBtn4Click()
{
    m_panels->sendToBack(Panel4);
    raceGridToFront();
}

void TTransferCalcWindow::BitBtn5Click()
{
    m_panels->sendToBack(Panel5);
    raceGridToFront();
}

// Closing the panel does not clear the five edits; their texts are read when an earlier race file
// is imported.
void TTransferCalcWindow::BitBtn6Click() { m_panels->sendToBack(Panel3); }

// Prepares the panels for a newly picked file. Those of the file before are put away first, then
// the nominations panel comes up for a DBF file and the club names panel where the level and the
// file call for it. Nothing is imported yet.
void TTransferCalcWindow::FileListBox1Change()
{
    const std::string fileName = FileListBox1->fileName().toStdString();
    // The selection also changes when it is cleared, and then there is no file to look at.
    if (fileName.empty())
        return;
    const std::string bare = exchange::bareName(fileName);
    m_panels->sendToBack(Panel4);
    m_panels->sendToBack(Panel5);
    raceGridToFront();
    // The comparison minds capitals, so it depends on bareName() giving the ending in capital
    // letters.
    if (QString::fromStdString(bare).endsWith(QLatin1String("DBF")))
        m_panels->bringToFront(Panel3);
    if (!exchange::showsClubNames(ui::shared().openLevel(), bare))
        return;
    // Brought up after the nominations panel, so it lies on top if both apply. The old names and
    // verdict are cleared before the file is read, so they cannot be taken for those of the new
    // file.
    m_panels->bringToFront(Panel5);
    Label42->clear();
    ListBox1->clear();
    const std::string ownClub = organisation::fixedOrganisationName(database());
    Label40->setText(QString::fromStdString(ownClub));
    // Local tables, so that looking at a file leaves RacePTable and m_sourceCopy alone. The copy
    // is declared after the table and is therefore destroyed before it, the order kept elsewhere
    // too.
    store::Table file;
    store::ForeignCopy copy;
    copy.open(file, FileListBox1->filePath().toStdString());
    const exchange::ClubNamesInFile found = exchange::clubNamesInFile(file, ownClub);
    for (const auto& name : found.names)
        ListBox1->addItem(QString::fromStdString(name));
    Label42->setText(QString::fromUtf8(found.match ? exchange::clubMatchText : exchange::clubNoMatchText));
}

void TTransferCalcWindow::CompBitBtnClick() { close(); }

void TTransferCalcWindow::FormClose()
{
    // Taken back before RacePTable is closed, so that TBirdWindow no longer asks for a row of it.
    TBirdWindow::setSource(registers::importCaller, {});
    registers::BlankRowPurge(database(), registers::clubsTable, "OrgName");
    for (store::Table* table : {&MemTable, &DisTable, &DistTable, &RegTable, &ClubTable, &Table2, &NominationTable,
                                &MapTable, &FixTable, &RaceTable, &RacePTable}) {
        // The copy behind RacePTable goes first, as in SourceRelease. Table9 is not in the list
        // because SourceRelease closes it at the end of each click.
        if (table == &RacePTable)
            m_sourceCopy.close();
        store::closeAndUnbind(*table);
    }
    // With the tables closed, the race list and the grid are refreshed so that they do not go on
    // showing the old rows.
    m_mapSource->refresh();
    m_raceSource->refresh();
    // Shown at each closing, whether or not anything was imported, since this window does not
    // recalculate schemes and competitions itself.
    ui::messages().info(QString::fromUtf8(recalculateText));
}
