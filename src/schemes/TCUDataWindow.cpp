/*
 * Has one award table summed into a ranking, then lets the user open an entry, reorder the list,
 * export it or mail the award files. The request travels in flag labels: setAward() writes the
 * family and key, and family() and award() read them back, so setAward() has to run before
 * FormShow(). FormShow() lets the engine rebuild the summary table and only then opens it for the
 * grid. The later handlers work from that open table's current row or index. A shared panel stack
 * decides whether a ranking or the detail is in view.
 */
#include "TCUDataWindow.h"

#include "award_handoff.h"
#include "award_summaries.h"
#include "organisation/organisation_facts.h"
#include "platform/docx_writer.h"
#include "platform/program_launcher.h"
#include "store/bound_table.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/edit_width.h"
#include "ui/messages.h"
#include "ui/guard.h"
#include "ui/panel_stack.h"
#include "ui/docx_handoff.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using schemes::AwardFamily;

// One table serves both directions: setAward() stores the family in Label7 as its text, and
// family() turns that text back into the value.
const ui::FlagText<AwardFamily> familyTexts[] = {{AwardFamily::Crpu, "CRPU"}, {AwardFamily::Upr, "UPR"}};

QString qs(const std::string& text) { return QString::fromStdString(text); }

// The grids carry no titles of their own: the field names are the titles.
std::vector<ui::GridColumn> columns(const std::vector<const char*>& fields)
{
    std::vector<ui::GridColumn> out;
    for (const char* f : fields) {
        ui::GridColumn c{f, QString::fromLatin1(f)};
        // The comparison goes through std::string because == on two char pointers would compare
        // addresses, not letters.
        if (std::string(f) == "Points1")
            c.align = Qt::AlignRight | Qt::AlignVCenter;
        out.push_back(std::move(c));
    }
    return out;
}

// These lists serve twice: as the grid's columns and, in BitBtn3Click(), as the document's heading
// row and the fields fetched for it. A field added here therefore appears in both. The two
// families differ only in the last column.
const std::vector<const char*> crpuFields = {"Flyer", "Clubname", "Year", "BandNo", "Letters",
                                             "Races", "Points1",  "Group"};
const std::vector<const char*> uprFields = {"Flyer", "Clubname", "Year", "BandNo", "Letters",
                                            "Races", "Points1",  "Distance1"};

// A whole number of 0 or more, or nothing.
std::optional<std::int64_t> rowsWanted(const QString& text)
{
    // " 25 " gives 25 and "0" gives 0, while "", "-1", "2.5" and a number too large for 64 bits
    // give nothing.
    bool ok = false;
    const qlonglong n = text.trimmed().toLongLong(&ok);
    if (!ok || n < 0)
        return std::nullopt;
    return n;
}

}

TCUDataWindow::TCUDataWindow(std::string database, QWidget* parent)
    : ui::FormDialog(parent), m_database(std::move(database))
{
    setObjectName(QStringLiteral("CUDataWindow"));
    setWindowTitle(QStringLiteral("CUDataWindow"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("CU Awards"));
    ui::setTitleFont(*Label1);
    Label4 = ui::named<QLabel>(this, "Label4");
    layout->addWidget(Label1);
    layout->addWidget(Label4);

    // The sources are tied to tables that are still closed. Whoever opens a table later calls
    // refresh() on its source afterwards.
    m_sumSource = new ui::DataSource(m_sumBird, this);
    m_uSumSource = new ui::DataSource(m_uSumBird, this);
    m_detailSource = new ui::DataSource(m_birdDetail, this);

    m_panels = ui::named<ui::PanelStack>(this, "Panels");
    DBGrid1 = ui::named<ui::DataGrid>(this, "DBGrid1");
    DBGrid1->bind(m_sumSource, columns(crpuFields));
    DBGrid3 = ui::named<ui::DataGrid>(this, "DBGrid3");
    DBGrid3->bind(m_uSumSource, columns(uprFields));
    for (ui::DataGrid* grid : {DBGrid1, DBGrid3})
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);

    Panel2 = ui::named<QWidget>(this, "Panel2");
    auto* detail = new QVBoxLayout(Panel2);
    Label3 = ui::named<QLabel>(Panel2, "Label3");
    DBGrid2 = ui::named<ui::DataGrid>(Panel2, "DBGrid2");
    DBGrid2->bind(m_detailSource, columns({"RaceName", "RaceDate", "Distance", "Birds", "Flyers", "Position",
                                           "Points1", "Group"}));
    BitBtn2 = ui::named<QPushButton>(Panel2, "BitBtn2", QStringLiteral("Close"));
    detail->addWidget(Label3);
    detail->addWidget(DBGrid2);
    detail->addWidget(BitBtn2);
    m_panels->addPanel(Panel2);
    m_panels->addPanel(DBGrid3);
    m_panels->addPanel(DBGrid1);
    layout->addWidget(m_panels, 1);

    auto* row = new QHBoxLayout;
    StaticText1 = ui::named<QLabel>(this, "StaticText1", QStringLiteral("Click on Item to see Detail"));
    GroupBox1 = ui::named<QGroupBox>(this, "GroupBox1");
    auto* order = new QHBoxLayout(GroupBox1);
    RadioButton1 = ui::named<QRadioButton>(GroupBox1, "RadioButton1", QStringLiteral("Points"));
    RadioButton2 = ui::named<QRadioButton>(GroupBox1, "RadioButton2", QStringLiteral("Groups"));
    order->addWidget(RadioButton1);
    order->addWidget(RadioButton2);
    Edit1 = ui::named<QLineEdit>(this, "Edit1", QStringLiteral("100"));
    // Room for the widest row count a user asks for.
    ui::widenToShow(*Edit1, QStringLiteral("9999"));
    BitBtn1 = ui::named<QPushButton>(this, "BitBtn1", QStringLiteral("Close"));
    BitBtn3 = ui::named<QPushButton>(this, "BitBtn3", QStringLiteral("Write to Word"));
    BitBtn4 = ui::named<QPushButton>(this, "BitBtn4", QStringLiteral("Send EMail about all data to CU"));
    row->addWidget(StaticText1);
    row->addWidget(GroupBox1);
    row->addWidget(Edit1);
    row->addWidget(BitBtn3);
    row->addWidget(BitBtn4);
    row->addWidget(BitBtn1);
    layout->addLayout(row);

    Label7 = new ui::FlagLabel(QStringLiteral("Label7"), this);
    Label22 = new ui::FlagLabel(QStringLiteral("Label22"), this);
    Label27 = new ui::FlagLabel(QStringLiteral("Label27"), this);
    Label5 = new ui::FlagLabel(QStringLiteral("Label5"), this);

    // Push buttons in a dialog are auto-default, so Enter typed in Edit1 would otherwise press one
    // of them.
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4})
        b->setAutoDefault(false);
    connect(DBGrid1, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid1CellClick(); }));
    // The UPR grid shares the handler, which returns at once unless the family is CRPU, so a click
    // here opens no detail.
    connect(DBGrid3, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid1CellClick(); }));
    connect(RadioButton1, &QRadioButton::clicked, this, ui::guard([this] { RadioButton1Click(); }));
    connect(RadioButton2, &QRadioButton::clicked, this, ui::guard([this] { RadioButton2Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guard([this] { BitBtn2Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, ui::guard([this] { BitBtn3Click(); }));
    connect(BitBtn4, &QPushButton::clicked, this, ui::guard([this] { BitBtn4Click(); }));
}

TCUDataWindow::~TCUDataWindow() = default;

void TCUDataWindow::setAward(AwardFamily family, const std::string& key)
{
    ui::TypedFlag(*Label7, familyTexts).set(family);
    Label22->setValue(qs(key));
    // An unknown key is not refused here: Label27 falls back to "Bird", and FormShow() stops when
    // it finds no award.
    const schemes::AwardKey* found = schemes::findAwardKey(key);
    Label27->setValue(found && found->loft() ? QStringLiteral("Loft") : QStringLiteral("Bird"));
    Label5->setValue(QString::fromLatin1(schemes::crpuTitlePrefix));
}

std::optional<AwardFamily> TCUDataWindow::family() const { return ui::TypedFlag(*Label7, familyTexts).get(); }

const schemes::AwardKey* TCUDataWindow::award() const { return schemes::findAwardKey(Label22->value().toStdString()); }

ui::DataGrid* TCUDataWindow::summaryGrid() const { return family() == AwardFamily::Upr ? DBGrid3 : DBGrid1; }

void TCUDataWindow::FormShow()
{
    // Anything but UPR is shown as CRPU, even a missing family. The click and reorder handlers are
    // stricter and ask for CRPU itself.
    const bool crpu = family() != AwardFamily::Upr;
    Label1->setText(crpu ? QStringLiteral("CU Awards") : QStringLiteral("UPR Awards"));
    StaticText1->setVisible(crpu);
    GroupBox1->setVisible(crpu);
    GroupBox1->setEnabled(crpu);
    Edit1->setText(QStringLiteral("100"));

    // The engine rewrites the summary tables: nothing of ours may hold them meanwhile.
    for (store::Table* t : {&m_sumBird, &m_uSumBird, &m_birdDetail})
        t->close();
    // A detail left open at the last showing would otherwise still cover the ranking.
    m_panels->sendToBack(Panel2);
    const schemes::AwardKey* key = award();
    // Without a known award the tables stay closed. The handlers allow for that: a click does
    // nothing and the document gets its heading row alone.
    if (!key) {
        Label4->clear();
        return;
    }
    Label27->setValue(key->loft() ? QStringLiteral("Loft") : QStringLiteral("Bird"));
    {
        ui::SavedCursor busy;
        // The returned title is used again by BitBtn3Click(), as the proposed file name and as the
        // document's heading.
        Label4->setText(qs(crpu ? schemes::crpuSummary(m_database, *key) : schemes::uprSummary(m_database, *key)));
    }
    if (crpu) {
        // setChecked() emits no clicked signal, so RadioButton1Click() does not run and the table
        // has to be opened explicitly on the next line.
        RadioButton1->setChecked(true);
        orderSumBird("SumPoint");
        m_panels->bringToFront(DBGrid1);
    } else {
        store::openBound(m_uSumBird, m_database, "USumBird", "USumPoint");
        m_uSumSource->refresh();
        m_panels->bringToFront(DBGrid3);
    }
}

void TCUDataWindow::orderSumBird(const char* index)
{
    // The order comes from the index alone; switching it does not sum the awards again.
    store::openBound(m_sumBird, m_database, "SumBird", index);
    m_sumSource->refresh();
}

void TCUDataWindow::DBGrid1CellClick()
{
    const schemes::AwardKey* key = award();
    if (family() != AwardFamily::Crpu || !key || !m_sumBird.isOpen() || !m_sumBird.hasRow())
        return;
    // The entry is taken from the table's current row, not from the grid's cells. Its points are
    // the text of "Points", not the "Points1" field that the grid shows.
    schemes::SummaryEntry entry;
    entry.flyer = m_sumBird.asString("Flyer");
    entry.clubName = m_sumBird.asString("Clubname");
    entry.bandNo = m_sumBird.asString("BandNo");
    entry.letters = m_sumBird.asString("Letters");
    entry.year = m_sumBird.asString("Year");
    entry.points = m_sumBird.asString("Points");
    entry.races = m_sumBird.asInteger("Races");
    // The detail table is closed before the engine call and opened again after it, by the same
    // rule that FormShow() keeps for the summary tables.
    m_birdDetail.close();
    Label3->setText(qs(schemes::crpuDetail(m_database, *key, entry)));
    store::openBound(m_birdDetail, m_database, "BirdDetail", "BPoint");
    m_detailSource->refresh();
    m_panels->bringToFront(Panel2);
}

void TCUDataWindow::RadioButton1Click()
{
    if (family() == AwardFamily::Crpu)
        orderSumBird("SumPoint");
}

void TCUDataWindow::RadioButton2Click()
{
    if (family() == AwardFamily::Crpu)
        orderSumBird("SumGroup");
}

void TCUDataWindow::BitBtn1Click() { accept(); }

// The ranking lies behind the detail, so sending the detail back uncovers it with its order
// unchanged.
void TCUDataWindow::BitBtn2Click() { m_panels->sendToBack(Panel2); }

void TCUDataWindow::BitBtn3Click()
{
    // The row count is checked first, so a bad entry ends here before any document is begun.
    const auto wanted = rowsWanted(Edit1->text());
    if (!wanted) {
        ui::messages().info(QStringLiteral("'%1' is not a valid integer value").arg(Edit1->text()));
        return;
    }
    const bool crpu = family() != AwardFamily::Upr;
    ui::saveAndOpenDocx(this, Label4->text() + QStringLiteral(".docx"), [&](const std::string& path) {
        store::Table& summary = crpu ? m_sumBird : m_uSumBird;
        const std::vector<const char*>& shown = crpu ? crpuFields : uprFields;
        std::vector<std::string> fields(shown.begin(), shown.end());
        platform::DocxTable table;
        table.rows.push_back(fields);   // the grid's titles are its field names
        if (summary.isOpen()) {
            // Table and index names come from the open table, so the document follows the order
            // last chosen with the radio buttons.
            auto rows =
                schemes::summaryRows(m_database, summary.tableName(), summary.indexName(), fields, *wanted);
            table.rows.insert(table.rows.end(), rows.begin(), rows.end());
        }
        platform::DocxDocument doc;
        doc.landscape = true;
        doc.blocks.push_back(platform::DocxParagraph{Label4->text().toStdString(), 14, true, {}});
        doc.blocks.push_back(std::move(table));
        return platform::writeDocx(path, doc);
    });
}

void TCUDataWindow::BitBtn4Click()
{
    // The hand-off goes by family alone; the chosen award and the rows on screen play no part.
    // Without a family nothing happens, where FormShow() would fall back to CRPU.
    const auto fam = family();
    if (!fam)
        return;
    const schemes::AwardHandOff request{*fam, organisation::fixedOrganisationName(m_database),
                                        ui::shared().organisationFolder, ui::shared().baseFolder};
    const exchange::HandOffOutcome outcome =
        ui::whileBusy([&] { return schemes::handOffAwards(request, platform::launcher()); });
    // Success is silent; any other outcome shows its message.
    if (outcome.result != exchange::HandOffResult::Opened)
        ui::messages().info(qs(outcome.message));
}
