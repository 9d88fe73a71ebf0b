/*
 * Builds a window of stacked panels over nine tables and passes button presses on to the panels or
 * to the year book import and document functions. The constructor makes all widgets while the
 * tables are still closed; FormShow opens the tables, reloads the grids' data sources and brings
 * the help page forward, and FormClose closes the same tables. An import runs under a busy cursor
 * on the place that place() gives, and ends with its outcome shown as a message. Where the changed
 * table is shown in a grid here, its source is refreshed afterwards, because the imports work from
 * the database and not through the grids.
 */
#include "TCUYearWindow.h"

#include "results/yearbook_advert_panel.h"
#include "results/yearbook_import_panel.h"
#include "results/yearbook_list_panel.h"
#include "results/yearbook_result_document.h"
#include "store/bound_table.h"
#include "ui/aqua_focus.h"
#include "ui/buttons.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/docx_handoff.h"
#include "ui/messages.h"
#include "ui/panel_stack.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

using results::YearBookList;

// Pairs each field name with an empty second part, so that the grids below can be described by a
// plain list of fields.
std::vector<ui::GridColumn> columns(std::initializer_list<const char*> fields)
{
    std::vector<ui::GridColumn> out;
    for (const char* f : fields)
        out.push_back({f, {}});
    return out;
}

// The values are positional, so a name that a panel lacks must be passed as nullptr and not left
// out. The edit names given here and in the next three functions appear again in entryEdits;
// renaming one means changing both places.
ListPanelNames addressNames()
{
    return {YearBookList::Addresses, "Panel4", "Managing the Address Register", "DBGrid3", "Address Register",
            columns({"Surname", "FirstName", "Telephone", "Address"}), "Panel5", "Manual Capturing",
            {"FirstEdit", "SurEdit", "AdEdit", "TelEdit"}, "Label30", "Label32",
            {"BitBtn19", "Add"}, {"BitBtn20", "Change"}, {"BitBtn18", "Delete Selected Record"},
            {"BitBtn22", "Write to File"}, {"BitBtn24", "Close"}, {"BitBtn63", "Write to Word"},
            "FirstName", nullptr, nullptr, true};
}

ListPanelNames loftNames()
{
    return {YearBookList::Lofts, "Panel7", "Managing Loft Registration", "DBGrid4", "Loft Register",
            columns({"Loftname", "FlyerAddress"}), nullptr, nullptr, {"LoftEdit", "FlyEdit"}, "Label39", "Label40",
            {"BitBtn27", "Add"}, {"BitBtn28", "Change"}, {"BitBtn29", "Delete Selected Record"},
            {"BitBtn25", "Write to File"}, {"BitBtn26", "Cancel"}, {"BitBtn62", "Write to Word"},
            "Loftname", nullptr, nullptr, false};
}

ListPanelNames clubBandNames()
{
    return {YearBookList::ClubBands, "Panel14", "Managing Band List", "DBGrid8", "Club Name bands",
            columns({"BandStart", "ClubBand", "Clubname", "Secretary", "Telephone"}), nullptr, nullptr,
            {"StartEdit", "CBandEdit", "CNamEdit", "SekEdit", "CTelEdit"}, "Label83", "Label84",
            {"BitBtn50", "Add"}, {"BitBtn49", "Change"}, {"BitBtn48", "Delete Selected record"},
            {"BitBtn51", "Write to File"}, {"BitBtn52", "Close"}, {"BitBtn60", "Write to Word"},
            "BandStart", "BandStart", "CU-99-", false};
}

// Here the edits and the grid differ: the year is typed in YEdit but is not among the three grid
// columns.
ListPanelNames cuBandNames()
{
    return {YearBookList::CuBands, "Panel15", "Managing CU Bands", "DBGrid10", "CU Bands for the year",
            columns({"BandStart", "BandEnd", "Flyer"}), "Panel16", nullptr,
            {"YEdit", "CStartEdit", "CEndEdit", "CBFlyEdit"}, "Label91", "Label92",
            {"BitBtn53", "Add"}, {"BitBtn47", "Change"}, {"BitBtn46", "Delete Selected record"},
            {"BitBtn54", "Write to File"}, {"BitBtn55", "Close"}, {"BitBtn61", "Write to Word"},
            "Year", "Year", "1999", false};
}

// The seventeen entry edits; the import count field keeps its colour.
const char* const entryEdits[] = {"AdvertEdit", "ContactEdit", "FirstEdit", "SurEdit",   "AdEdit",    "TelEdit",
                                  "LoftEdit",   "FlyEdit",     "StartEdit", "CBandEdit", "CNamEdit",  "SekEdit",
                                  "CTelEdit",   "YEdit",       "CStartEdit", "CEndEdit", "CBFlyEdit"};

// Adjacent literals join into one text, so a comma belongs only at the end of a whole paragraph.
// There are three texts, and makeHelp() gives each its own label.
const char* const helpTexts[] = {
    "Advertisements, the address register and the loft register are typed in by hand: choose the list, "
    "type the entry and press Write to File. Click a row of a list to change it.",
    "The band list holds each club's band name and secretary; the CU bands the ranges handed out to flyers. "
    "Import a club's bird register file on the CU band panel to fill the lost and found register.",
    "To make the year book's result tables, import each club's race file under Import Results for Word, "
    "then press Write to Word. The imported results are cleared once their document is written.",
};

}

// The order of construction matters: m_panels must exist before the panels that take it as parent,
// and Panel4 and Panel15 before the import panels placed inside them. The tables handed over here
// are not open yet; FormShow opens them.
TCUYearWindow::TCUYearWindow(std::string database, QWidget* parent)
    : ui::FormDialog(parent), m_database(std::move(database))
{
    setObjectName(QStringLiteral("CUYearWindow"));
    setWindowTitle(QStringLiteral("CUYearWindow"));

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("CU Yearbook Administration System"), this);
    ui::setTitleFont(*heading);
    layout->addWidget(heading);
    auto* body = new QHBoxLayout;
    body->addWidget(makeMainButtons());
    m_panels = ui::named<ui::PanelStack>(this, "Panels");
    body->addWidget(m_panels, 1);
    layout->addLayout(body, 1);

    // Lets a panel bring back the help page without knowing this window. Panel2 is only made
    // further down, so the function must not be called while the constructor is still running.
    const auto start = [this] { showStart(); };
    Panel3 = new YearbookAdvertPanel(m_advertGeneral, m_advertClubs, start, m_panels);
    Panel4 = new YearbookListPanel(addressNames(), m_addresses, m_database, start, m_panels);
    Panel7 = new YearbookListPanel(loftNames(), m_lofts, m_database, start, m_panels);
    Panel14 = new YearbookListPanel(clubBandNames(), m_clubBands, m_database, start, m_panels);
    Panel15 = new YearbookListPanel(cuBandNames(), m_cuBands, m_database, start, m_panels);

    // The two null names stand where Panel19 passes its count field and that field's caption:
    // importing addresses takes a file and no limit.
    Panel6 = new YearbookImportPanel({"Panel6",
                                      {QStringLiteral("Import Addresses"), QStringLiteral("Import file MembersList.Db")},
                                      "DriveComboBox1", "DirectoryListBox1", "FileListBox1", nullptr, nullptr,
                                      "BitBtn23"},
                                     [this] { BitBtn23Click(); }, Panel4);
    Panel4->addSidePanel(Panel6);
    Panel4->addButton({"BitBtn16", "Manual"}, [this] { BitBtn16Click(); });
    Panel4->addButton({"BitBtn21", "Import"}, [this] { BitBtn21Click(); });

    // Built like Panel6, but inside Panel15, since the bird file is imported from the CU band
    // panel.
    Panel17 = new YearbookImportPanel({"Panel17",
                                       {QStringLiteral("Import Addresses"), QStringLiteral("Import file BirdRegister.Db")},
                                       "DriveComboBox4", "DirectoryListBox4", "FileListBox4", nullptr, nullptr,
                                       "BitBtn57"},
                                      [this] { BitBtn57Click(); }, Panel15);
    Panel15->addSidePanel(Panel17);
    Panel15->addButton({"BitBtn56", "Import Bands for Central Database"}, [this] { BitBtn56Click(); });

    // Both functions create their page as a child of m_panels, so they cannot run before the stack
    // is made.
    Panel2 = makeHelp();
    Panel18 = makeResults();
    // The list type is spelled out because the pointers have different classes and would not
    // deduce to one. Panels 6, 17 and 19 are left out: they are not pages of the stack but parts
    // of Panel4, Panel15 and Panel18.
    for (QWidget* panel : std::initializer_list<QWidget*>{Panel18, Panel15, Panel14, Panel7, Panel4, Panel3, Panel2})
        m_panels->addPanel(panel);

    // Runs last because findChild searches the widgets that exist at that moment; a name that
    // matches no edit yields a null pointer. Fifteen of the seventeen names come from the four
    // list descriptions above.
    for (const char* name : entryEdits)
        ui::installAquaFocus({findChild<QLineEdit*>(QLatin1String(name))});
}

TCUYearWindow::~TCUYearWindow() = default;

QWidget* TCUYearWindow::makeMainButtons()
{
    Panel1 = ui::named<QWidget>(this, "Panel1");
    auto* buttons = new QVBoxLayout(Panel1);
    buttons->addWidget(ui::button(Panel1, "BitBtn1", QStringLiteral("Advertisements"), [this] { BitBtn1Click(); }));
    buttons->addWidget(ui::button(Panel1, "BitBtn4", QStringLiteral("Address Register"), [this] { BitBtn4Click(); }));
    buttons->addWidget(ui::button(Panel1, "BitBtn5", QStringLiteral("Loft Registration"), [this] { BitBtn5Click(); }));
    buttons->addWidget(ui::button(Panel1, "BitBtn6", QStringLiteral("Band List"), [this] { BitBtn6Click(); }));
    buttons->addWidget(ui::button(Panel1, "BitBtn7", QStringLiteral("CU Bands"), [this] { BitBtn7Click(); }));
    buttons->addWidget(
        ui::button(Panel1, "BitBtn8", QStringLiteral("Import Results for Word"), [this] { BitBtn8Click(); }));
    // The stretch takes up the spare height and so keeps Close at the bottom, apart from the list
    // buttons.
    buttons->addStretch(1);
    buttons->addWidget(ui::button(Panel1, "BitBtn9", QStringLiteral("Close"), [this] { close(); }));
    return Panel1;
}

QWidget* TCUYearWindow::makeHelp()
{
    auto* help = ui::named<QWidget>(m_panels, "Panel2");
    auto* layout = new QVBoxLayout(help);
    for (const char* text : helpTexts) {
        auto* label = new QLabel(QLatin1String(text), help);
        // Without wrapping, a label asks for the full width of its text on one line, and these
        // paragraphs would force the window wide.
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    layout->addStretch(1);
    return help;
}

// Builds the results page and sets the two data sources as a side effect. FormShow refreshes both,
// so this has to run in the constructor.
QWidget* TCUYearWindow::makeResults()
{
    auto* panel = ui::named<QWidget>(m_panels, "Panel18");
    auto* layout = new QVBoxLayout(panel);
    auto* heading = new QLabel(QStringLiteral("Managing Combine/Fed Results"), panel);
    ui::setTitleFont(*heading, 1.3);
    layout->addWidget(heading);
    layout->addWidget(new QLabel(QStringLiteral("Combine/Fed Results"), panel));
    m_resultSource = new ui::DataSource(m_oldBirdResult, this);
    DBGrid9 = ui::named<ui::DataGrid>(panel, "DBGrid9");
    DBGrid9->bind(m_resultSource, columns({"Clubname", "RaceName", "Position", "Flyer", "BandNo", "Velocity"}));
    m_wordgridSource = new ui::DataSource(m_wordgrid, this);
    DBGrid13 = ui::named<ui::DataGrid>(panel, "DBGrid13");
    DBGrid13->bind(m_wordgridSource, columns({"Position", "Flyer", "BandNo", "Velocity"}));
    for (ui::DataGrid* grid : {DBGrid9, DBGrid13})
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* grids = new QHBoxLayout;
    // The stretch factors share the width 3 to 2: of 1000 free pixels the imported results get 600
    // and the second grid 400, as far as their minimum sizes allow.
    grids->addWidget(DBGrid9, 3);
    grids->addWidget(DBGrid13, 2);
    layout->addLayout(grids, 1);

    // Unlike Panel6 and Panel17 this import panel goes straight into the page's layout, so no
    // button is needed to bring it up. It is also the one with a count field.
    Panel19 = new YearbookImportPanel({"Panel19",
                                       {QStringLiteral("Import Results for Word"),
                                        QStringLiteral("Import file with Name of Race")},
                                       "DriveComboBox5", "DirectoryListBox5", "FileListBox5", "Edit10",
                                       "Number to Import", "BitBtn64"},
                                      [this] { BitBtn64Click(); }, panel);
    layout->addWidget(Panel19);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ui::button(panel, "BitBtn30", QStringLiteral("Clear File"), [this] { BitBtn30Click(); }));
    buttons->addWidget(ui::button(panel, "BitBtn72", QStringLiteral("Write to Word"), [this] { BitBtn72Click(); }));
    buttons->addStretch(1);
    buttons->addWidget(ui::button(panel, "BitBtn71", QStringLiteral("Close"), [this] { showStart(); }));
    layout->addLayout(buttons);
    return panel;
}

// Opening comes first, since the sources and the advertisement counts need open tables. Everything
// below is repeated at each showing, because FormClose closes the tables again.
void TCUYearWindow::FormShow()
{
    // Pairs each member with its table name in the database. A table added here must also be added
    // to the list in FormClose, or it would stay open after the window closes.
    const std::pair<store::Table*, const char*> tables[] = {
        {&m_advertClubs, "AdvertClubs"}, {&m_advertGeneral, "AdvertGeneral"}, {&m_addresses, "AddressRegister"},
        {&m_lofts, "LoftRegister"},      {&m_oldBirdResult, "OldBirdResult"}, {&m_clubBands, "ClubBandList"},
        {&m_cuBands, "CUBandList"},      {&m_lostFound, "LostFoundRegister"}, {&m_wordgrid, "Wordgrid"}};
    for (const auto& [table, name] : tables)
        store::openBound(*table, m_database, name);
    // Six of the nine tables are reloaded through a source; the two advertisement tables and the
    // lost and found register have none in this list.
    for (ui::DataSource* source : {Panel4->source(), Panel7->source(), Panel14->source(), Panel15->source(),
                                   m_resultSource, m_wordgridSource})
        source->refresh();
    Panel3->countBoth();
    for (YearbookImportPanel* panel : {Panel6, Panel17, Panel19})
        panel->prepare();
    // Set at each showing, so a number typed last time does not carry over.
    Panel19->number()->setText(QLatin1String(results::defaultImportLimit));
    showStart();
}

// Closes the nine tables that FormShow opened; the widgets and sources stay for the next showing.
void TCUYearWindow::FormClose()
{
    for (store::Table* table : {&m_advertClubs, &m_advertGeneral, &m_addresses, &m_lofts, &m_oldBirdResult,
                                &m_clubBands, &m_cuBands, &m_lostFound, &m_wordgrid})
        store::closeAndUnbind(*table);
}

// This handler and the next four work alike: the panel comes to the front, then its start() runs.
// Pressing the button of a panel already in front therefore runs start() again.
void TCUYearWindow::BitBtn1Click()
{
    showPanel(Panel3);
    Panel3->start();
}

void TCUYearWindow::BitBtn4Click()
{
    showPanel(Panel4);
    Panel4->start();
}

void TCUYearWindow::BitBtn5Click()
{
    showPanel(Panel7);
    Panel7->start();
}

void TCUYearWindow::BitBtn6Click()
{
    showPanel(Panel14);
    Panel14->start();
}

void TCUYearWindow::BitBtn7Click()
{
    showPanel(Panel15);
    Panel15->start();
}

// Has no start() to call: Panel18 is a plain widget whose grids and import panel FormShow has
// prepared, and they keep their contents between presses.
void TCUYearWindow::BitBtn8Click() { showPanel(Panel18); }

// Goes through start() before add(), so that adding begins from the same state as after the main
// button.
void TCUYearWindow::BitBtn16Click()
{
    Panel4->start();
    Panel4->add();
}

// Only shows the import panel, which the constructor registered with addSidePanel(); the import
// itself waits for that panel's own button, BitBtn23.
void TCUYearWindow::BitBtn21Click() { Panel4->showSidePanel(Panel6); }

void TCUYearWindow::BitBtn56Click() { Panel15->showSidePanel(Panel17); }

void TCUYearWindow::BitBtn23Click()
{
    // Declared outside the block so that it outlives it. The block ends the busy cursor before the
    // message opens.
    results::YearbookImportOutcome outcome;
    {
        ui::SavedCursor busy;
        outcome = results::importAddresses(place(), Panel6->filePath().toStdString());
    }
    // Refreshed before the message, so the new addresses are already in the grid while it is being
    // read.
    Panel4->source()->refresh();
    tell(outcome);
}

// Needs no refresh: the lost and found register is not shown in a grid of this window.
void TCUYearWindow::BitBtn57Click()
{
    results::YearbookImportOutcome outcome;
    {
        ui::SavedCursor busy;
        outcome = results::importLostAndFound(place(), Panel17->filePath().toStdString());
    }
    tell(outcome);
}

void TCUYearWindow::BitBtn64Click()
{
    results::YearbookImportOutcome outcome;
    {
        ui::SavedCursor busy;
        // The limit is handed on as the text typed; nothing is checked here, and the outcome's
        // message is what the user gets to see.
        outcome = results::importResults(place(), Panel19->filePath().toStdString(),
                                         Panel19->number()->text().toStdString());
    }
    m_resultSource->refresh();
    tell(outcome);
}

// Speaks up only when `imported` is false; otherwise the reloaded grid is the answer.
void TCUYearWindow::BitBtn30Click()
{
    const results::YearbookImportOutcome outcome = results::clearYearbookResults(place());
    m_resultSource->refresh();
    if (!outcome.imported)
        tell(outcome);
}

void TCUYearWindow::BitBtn72Click()
{
    // The function given here writes the document to the chosen path and returns nothing on
    // success or the message on failure. The busy cursor lasts only while it runs.
    ui::saveAndOpenDocx(this, QStringLiteral("OldBirdResult.docx"), [this](const std::string& path) {
        ui::SavedCursor busy;
        const results::ResultDocumentOutcome outcome = results::writeYearbookResultDocument(place(), path);
        // The explicit optional is needed: a bare string and nullopt have no common type for the
        // conditional.
        return outcome.written ? std::nullopt : std::optional<std::string>(outcome.message);
    });
    // Both grids are reloaded whether or not a document was written, since writing clears the
    // imported results.
    m_resultSource->refresh();
    m_wordgridSource->refresh();
}

void TCUYearWindow::showPanel(QWidget* panel) { m_panels->bringToFront(panel); }

void TCUYearWindow::showStart() { m_panels->bringToFront(Panel2); }

// Put together afresh at each call, so a change of the shared level counts from the next import
// on. With no level set, the club level is used.
results::YearbookPlace TCUYearWindow::place() const
{
    const ui::LevelInfo* level = ui::shared().level();
    return {m_database, level ? level->level : race::Level::Club};
}

void TCUYearWindow::tell(const results::YearbookImportOutcome& outcome)
{
    ui::messages().info(QString::fromStdString(outcome.message));
}
