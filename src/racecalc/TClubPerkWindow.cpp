/*
 * Lets the user put a limit on the number of birds that count for a club in a race. FormShow opens
 * the clubs for the picker and the limits for the grid. A pick is remembered outside the window,
 * and the add button hands it with the typed number to addClubLimit, whose result decides whether
 * a message appears and where the focus goes. FormClose posts a grid edit still open before it
 * closes both tables.
 */
#include "TClubPerkWindow.h"

#include "calc_tables.h"
#include "race_options.h"

#include "catalogue/organisation_alias.h"
#include "registers/register_tables.h"
#include "store/bound_table.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/guard.h"
#include "ui/lookup_list.h"
#include "ui/messages.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The window lives for one use; the club picked outlives it.
std::string& lastPickedClub()
{
    // One string serves every window of this class while the program runs. It starts empty,
    // changes at each pick, and is what the add button uses even when nothing has been picked in
    // the present showing.
    static std::string club;
    return club;
}

}

const std::array<const char*, 6>& TClubPerkWindow::lines()
{
    // Each entry becomes one label, so the text breaks in the window where an entry ends. The
    // count is part of the return type, so a line added or removed changes the declaration too.
    static const std::array<const char*, 6> texts = {
        "Use this option where the organisation wants to restrict the number",
        "of birds that will count for Schemes and Compitions of spesific Clubs",
        "This is normally in country areas where birds come in from a certain ",
        "direction and the Clubs in those areas takes all the positions ",
        "This is the restriction for the Organisation only but does not effect",
        "the results going through to the higher body or National Level ",
    };
    return texts;
}

// Until the next pick, an add passes an empty club name to addClubLimit.
void TClubPerkWindow::forgetPickedClub() { lastPickedClub().clear(); }

TClubPerkWindow::TClubPerkWindow(std::string raceName, QWidget* parent)
    : ui::FormDialog(parent), m_race(std::move(raceName))
{
    setObjectName(QStringLiteral("ClubPerkWindow"));
    setWindowTitle(QStringLiteral("Select Clubs to Impose Limit on"));
    // Both tables are still closed here; the sources only tie them to the picker and the grid
    // until FormShow opens them.
    m_clubSource = new ui::DataSource(CLimitTable, this);
    m_limitSource = new ui::DataSource(SLimitTable, this);
    auto* layout = new QVBoxLayout(this);

    Panel1 = ui::named<QFrame>(this, "Panel1");
    auto* explanation = new QVBoxLayout(Panel1);
    for (const char* line : lines())
        explanation->addWidget(new QLabel(QString::fromUtf8(line), Panel1));
    layout->addWidget(Panel1);

    Panel2 = ui::named<QFrame>(this, "Panel2");
    auto* entry = new QGridLayout(Panel2);
    auto* caption = new QLabel(QStringLiteral("Restriction on Number of Birds for Club"), Panel2);
    ui::setTitleFont(*caption, 1.2);
    entry->addWidget(caption, 0, 0, 1, 3);
    CLimitDBLookupComboBox = ui::named<ui::LookupList>(Panel2, "CLimitDBLookupComboBox");
    // The text of `OrgName` is also what a pick remembers, so it is the club name a limit is added
    // under.
    CLimitDBLookupComboBox->bind(m_clubSource, "OrgName");
    NoEdit = ui::named<QLineEdit>(Panel2, "NoEdit");
    BitBtn2 = ui::named<QPushButton>(Panel2, "BitBtn2", QStringLiteral("Add Limit"));
    entry->addWidget(CLimitDBLookupComboBox, 1, 0);
    entry->addWidget(NoEdit, 1, 1);
    entry->addWidget(BitBtn2, 1, 2);
    entry->addWidget(new QLabel(QStringLiteral("Selections for this race at present"), Panel2), 2, 0, 1, 3);
    DBGrid1 = ui::named<ui::DataGrid>(Panel2, "DBGrid1");
    DBGrid1->bind(m_limitSource, {{racecalc::clubField, {}}, {"Limit", {}}, {"RaceName", {}}});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    entry->addWidget(DBGrid1, 3, 0, 1, 3);
    // The stretch of 1 gives this panel the spare height, so the grid grows with the window and
    // the explanation does not.
    layout->addWidget(Panel2, 1);

    BitBtn1 = ui::named<QPushButton>(this, "BitBtn1", QStringLiteral("Close"));
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);

    connect(CLimitDBLookupComboBox, &ui::LookupList::picked, this,
            ui::guard([this] { CLimitDBLookupComboBoxClick(); }));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guard([this] { BitBtn2Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    ui::installAquaFocus({CLimitDBLookupComboBox, NoEdit});
}

TClubPerkWindow::~TClubPerkWindow() = default;

void TClubPerkWindow::FormShow()
{
    // Both tables are opened before either source is refreshed, so the picker and the grid show
    // the rows just opened.
    store::openBound(CLimitTable, catalogue::organisationAlias, registers::clubsTable);
    store::openBound(SLimitTable, catalogue::organisationAlias, racecalc::clubLimitsTable);
    m_clubSource->refresh();
    m_limitSource->refresh();
    // Cleared after the refresh, so the list starts with no club chosen. The remembered club is
    // not touched by this line.
    CLimitDBLookupComboBox->setCurrentIndex(-1);
    CLimitDBLookupComboBox->setFocus();
}

void TClubPerkWindow::FormClose()
{
    // A row still being changed or added in the grid is posted while its table is open. In another
    // state there is nothing to post.
    if (SLimitTable.state() == store::Table::State::Edit || SLimitTable.state() == store::Table::State::Insert)
        SLimitTable.post();
    store::closeAndUnbind(CLimitTable);
    store::closeAndUnbind(SLimitTable);
    // Refreshed after the closing, so the controls do not go on showing rows of closed tables.
    m_clubSource->refresh();
    m_limitSource->refresh();
}

void TClubPerkWindow::CLimitDBLookupComboBoxClick()
{
    // The add button reads the club from here and not from the list, so each pick has to be
    // recorded.
    lastPickedClub() = CLimitDBLookupComboBox->currentText().toStdString();
}

void TClubPerkWindow::BitBtn2Click()
{
    // The number goes over as typed; whether it is a whole number comes back in the result.
    const racecalc::LimitAdding adding =
        racecalc::addClubLimit(SLimitTable, m_race, lastPickedClub(), NoEdit->text().toStdString());
    // Done before the result is looked at, so the grid is up to date after a refusal as well.
    m_limitSource->refresh();
    if (adding.result == racecalc::LimitResult::Added)
        return;
    // After the message the focus goes to what needs correcting: the number when it was not whole,
    // the club list for every other refusal. The casts give both branches one pointer type, which
    // the conditional operator needs.
    ui::messages().info(QString::fromStdString(adding.message));
    (adding.result == racecalc::LimitResult::NotWholeNumber ? static_cast<QWidget*>(NoEdit)
                                                             : static_cast<QWidget*>(CLimitDBLookupComboBox))
        ->setFocus();
}

void TClubPerkWindow::BitBtn1Click() { close(); }
