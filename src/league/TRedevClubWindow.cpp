/*
 * Shows four league tables in a stack of grids, with panels for a bird's detail, the print count,
 * the nomination texts and the rules laid over them. `showView` records the shown league's code in
 * `Label5`, and the print handlers get their league back from it through `shownView`. Clicking a
 * bird fills `RedevTemp`; the summary and the nomination work on that same table, so each fill is
 * followed by a refresh of `m_tempSource` before a print starts. `FormShow` opens the tables and
 * `FormClose` releases them.
 */
#include "TRedevClubWindow.h"

#include "TPrintRedevNom.h"
#include "TPrintRedevSum.h"
#include "league/bird_detail.h"
#include "store/bound_table.h"
#include "league/league_prints.h"
#include "league/league_rules.h"
#include "store/text_format.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/panel_stack.h"
#include "ui/saved_cursor.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// A button whose click runs the window's handler, guarded.
template <class Handler>
QPushButton* namedButton(const char* name, const QString& caption, QWidget* parent, TRedevClubWindow* window,
                         Handler handler)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // Otherwise Qt lets Enter, typed in a field of a dialog, press one of its buttons.
    button->setAutoDefault(false);
    // The window is also the connection's context object, so Qt drops the connection when the
    // window is destroyed and the captured pointer is not used after that.
    QObject::connect(button, &QPushButton::clicked, window, ui::guard([window, handler] { (window->*handler)(); }));
    return button;
}

// One list serves all four league grids, so a column named here has to exist in each of the four
// league tables.
std::vector<ui::GridColumn> leagueColumns()
{
    return {{"MemberName", {}},
            {"Year", {}},
            {"Letters", {}},
            {"RingNo", {}},
            {"BirdSex", QStringLiteral("Sex")},
            {"Score", QStringLiteral("Times"), Qt::AlignCenter},
            {"ClubEfficient", QStringLiteral("Co-Eff")}};
}

std::vector<ui::GridColumn> detailColumns()
{
    return {{"MemberName", {}},
            {"Year", {}},
            {"Letters", {}},
            {"RingNo", {}},
            {"BirdSex", QStringLiteral("Sex")},
            {"ClubEfficient", QStringLiteral("Co-Eff")},
            {"ClubPosition", QStringLiteral("Pos")},
            {"RaceName", {}},
            {"Distance", {}},
            {"ClubMembers", QStringLiteral("Mem")},
            {"ClubPigeons", QStringLiteral("Birds")}};
}

// The platform's own words for a count that is not a whole number.
QString notAWholeNumber(const QString& text) { return QStringLiteral("'%1' is not a valid integer value").arg(text); }

}

// Only builds the controls; no league table is opened before `FormShow`.
TRedevClubWindow::TRedevClubWindow(std::string database, QWidget* parent)
    : ui::FormDialog(parent), m_database(std::move(database))
{
    setObjectName(QStringLiteral("RedevClubWindow"));
    setWindowTitle(QStringLiteral("RedevClubWindow"));
    buildControls();
}

TRedevClubWindow::~TRedevClubWindow() = default;

void TRedevClubWindow::buildControls()
{
    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("REDEV Inter Club League"));
    ui::setTitleFont(*Label1);
    Label1->setAlignment(Qt::AlignCenter);
    Label5 = new ui::FlagLabel(QStringLiteral("Label5"), this);
    Label14 = new ui::FlagLabel(QStringLiteral("Label14"), this);

    PanelPlace = new ui::PanelStack(this);
    PanelPlace->setObjectName(QStringLiteral("PanelPlace"));
    Panel1 = buildLeaguePanel();
    Panel2 = buildDetailPanel();
    Panel3 = buildPositionsPanel();
    Panel4 = buildNominationPanel();
    Panel5 = buildRulesPanel();
    for (QWidget* panel : {Panel5, Panel4, Panel3, Panel2, Panel1})
        PanelPlace->addPanel(panel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(PanelPlace, 1);

    // Edit4 keeps its colour: it is filled in for the user, not typed.
    ui::installAquaFocus({Edit1, Edit2, Edit5, Edit6});
    resize(760, 520);

    // Both print windows are made once and used again for each print. As children of this window
    // they are destroyed with it.
    PrintRedevSum = new TPrintRedevSum(m_database, this);
    PrintRedevNom = new TPrintRedevNom(m_database, this);
}

QWidget* TRedevClubWindow::buildLeaguePanel()
{
    // Made without a parent, like the other panels; `buildControls` puts it into `PanelPlace`.
    QWidget* panel = ui::named<QWidget>(nullptr, "Panel1");
    Label2 = ui::named<QLabel>(panel, "Label2", QStringLiteral("Bird Summary Result - Click on Bird to see Detail"));
    Label4 = ui::named<QLabel>(panel, "Label4", QString());

    GridPlace = new ui::PanelStack(panel);
    GridPlace->setObjectName(QStringLiteral("GridPlace"));
    DBGrid1 = ui::named<ui::DataGrid>(panel, "DBGrid1");
    DBGrid3 = ui::named<ui::DataGrid>(panel, "DBGrid3");
    DBGrid4 = ui::named<ui::DataGrid>(panel, "DBGrid4");
    DBGrid5 = ui::named<ui::DataGrid>(panel, "DBGrid5");
    // The grid numbers skip 2, which is the detail grid on another panel. This pairing of grid and
    // league appears again in `showView` and in the cell click handlers, so a change here has to
    // be made in all three places.
    const std::pair<ui::DataGrid*, ui::DataSource*> grids[] = {
        {DBGrid5, &m_aSource}, {DBGrid4, &m_lSource}, {DBGrid3, &m_mSource}, {DBGrid1, &m_sSource}};
    for (auto [grid, source] : grids) {
        grid->bind(source, leagueColumns());
        GridPlace->addPanel(grid);
    }
    connect(DBGrid1, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid1CellClick(); }));
    connect(DBGrid3, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid3CellClick(); }));
    connect(DBGrid4, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid4CellClick(); }));
    connect(DBGrid5, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid5CellClick(); }));

    using W = TRedevClubWindow;
    BitBtn1 = namedButton("BitBtn1", QStringLiteral("Short Distance"), panel, this, &W::BitBtn1Click);
    BitBtn2 = namedButton("BitBtn2", QStringLiteral("Middle Distance"), panel, this, &W::BitBtn2Click);
    BitBtn3 = namedButton("BitBtn3", QStringLiteral("Long Distance"), panel, this, &W::BitBtn3Click);
    BitBtn4 = namedButton("BitBtn4", QStringLiteral("All Distances"), panel, this, &W::BitBtn4Click);
    BitBtn6 = namedButton("BitBtn6", QStringLiteral("Print Bird Summary"), panel, this, &W::BitBtn6Click);
    BitBtn10 = namedButton("BitBtn10", QStringLiteral("REDEV Inter Club Rules"), panel, this, &W::BitBtn10Click);
    BitBtn8 = namedButton("BitBtn8", QStringLiteral("Close"), panel, this, &W::BitBtn8Click);

    auto* buttons = new QGridLayout;
    buttons->addWidget(BitBtn1, 0, 0);
    buttons->addWidget(BitBtn2, 0, 1);
    buttons->addWidget(BitBtn3, 0, 2);
    buttons->addWidget(BitBtn4, 0, 3);
    buttons->addWidget(BitBtn6, 1, 0);
    buttons->addWidget(BitBtn10, 1, 1);
    // Column 2 of this row stays free, so Close stands below All Distances.
    buttons->addWidget(BitBtn8, 1, 3);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(Label2);
    layout->addWidget(Label4);
    layout->addWidget(GridPlace, 1);
    layout->addLayout(buttons);
    return panel;
}

QWidget* TRedevClubWindow::buildDetailPanel()
{
    QWidget* panel = ui::named<QWidget>(nullptr, "Panel2");
    Label3 = ui::named<QLabel>(panel, "Label3", QStringLiteral("Detail of Selected Bird"));
    DBGrid2 = ui::named<ui::DataGrid>(panel, "DBGrid2");
    DBGrid2->bind(&m_tempSource, detailColumns());
    // Edits made here land in `RedevTemp`, the table the nomination form is printed from, so they
    // can still change what is printed.
    DBGrid2->setEditable(true);
    using W = TRedevClubWindow;
    BitBtn5 = namedButton("BitBtn5", QStringLiteral("Print REDEV Nomination Form"), panel, this, &W::BitBtn5Click);
    BitBtn7 = namedButton("BitBtn7", QStringLiteral("Close"), panel, this, &W::BitBtn7Click);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn5);
    buttons->addStretch();
    buttons->addWidget(BitBtn7);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(Label3);
    layout->addWidget(DBGrid2, 1);
    layout->addLayout(buttons);
    return panel;
}

QWidget* TRedevClubWindow::buildPositionsPanel()
{
    QWidget* panel = ui::named<QWidget>(nullptr, "Panel3");
    Label7 = ui::named<QLabel>(panel, "Label7", QStringLiteral("Number of Positions to print"));
    // The field accepts any text; `BitBtn9Click` decides whether it is a number.
    Edit1 = ui::named<QLineEdit>(panel, "Edit1");
    BitBtn9 = namedButton("BitBtn9", QStringLiteral("O K"), panel, this, &TRedevClubWindow::BitBtn9Click);
    auto* layout = new QVBoxLayout(panel);
    layout->addStretch();
    layout->addWidget(Label7);
    layout->addWidget(Edit1);
    layout->addWidget(BitBtn9);
    layout->addStretch();
    return panel;
}

QWidget* TRedevClubWindow::buildNominationPanel()
{
    QWidget* panel = ui::named<QWidget>(nullptr, "Panel4");
    Label6 = ui::named<QLabel>(panel, "Label6", QStringLiteral("Additional Information Required"));
    Label9 = ui::named<QLabel>(panel, "Label9", QStringLiteral("Club Name"));
    Edit2 = ui::named<QLineEdit>(panel, "Edit2");
    Label10 = ui::named<QLabel>(panel, "Label10", QStringLiteral("Contact Person"));
    Edit4 = ui::named<QLineEdit>(panel, "Edit4");
    Label11 = ui::named<QLabel>(panel, "Label11", QStringLiteral("Chairman Full Names and Surname"));
    Edit5 = ui::named<QLineEdit>(panel, "Edit5");
    Label12 = ui::named<QLabel>(panel, "Label12", QStringLiteral("Race Recretary Full Name and Surname"));
    Edit6 = ui::named<QLineEdit>(panel, "Edit6");
    BitBtn11 = namedButton("BitBtn11", QStringLiteral("O K"), panel, this, &TRedevClubWindow::BitBtn11Click);
    auto* fields = new QGridLayout;
    int row = 0;
    // Only the first pair spells out its type, and the braces after it follow that type.
    for (auto [caption, edit] : {std::pair{Label9, Edit2}, {Label10, Edit4}, {Label11, Edit5}, {Label12, Edit6}}) {
        fields->addWidget(caption, row, 0);
        // The row moves on only after the edit is placed, so a caption and its field share a row:
        // the club in row 0, the race secretary in row 3.
        fields->addWidget(edit, row++, 1);
    }
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(Label6);
    layout->addLayout(fields);
    layout->addWidget(BitBtn11);
    layout->addStretch();
    return panel;
}

QWidget* TRedevClubWindow::buildRulesPanel()
{
    QWidget* panel = ui::named<QWidget>(nullptr, "Panel5");
    Label8 = ui::named<QLabel>(panel, "Label8", QStringLiteral("Rules for REDEV Inter Club League"));
    Memo1 = ui::named<QPlainTextEdit>(panel, "Memo1", QString::fromStdString(league::leagueRulesText()));
    ui::setAlwaysAqua(Memo1);
    BitBtn12 = namedButton("BitBtn12", QStringLiteral("Close"), panel, this, &TRedevClubWindow::BitBtn12Click);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(Label8);
    layout->addWidget(Memo1, 1);
    layout->addWidget(BitBtn12);
    return panel;
}

void TRedevClubWindow::FormShow()
{
    if (const QScreen* shownOn = screen()) {
        // The frame is centred rather than the inner area, so the title bar counts towards the
        // height. Without a screen the window stays where it is.
        QRect frame = frameGeometry();
        frame.moveCenter(shownOn->availableGeometry().center());
        move(frame.topLeft());
    }
    {
        // The block limits the hourglass to the opening of the tables; leaving it ends the
        // cursor's life, also when an open throws.
        ui::SavedCursor hourglass;
        const std::pair<store::Table*, league::LeagueView> leagues[] = {{&STable, league::LeagueView::Short},
                                                                        {&MTable, league::LeagueView::Middle},
                                                                        {&LTable, league::LeagueView::Long},
                                                                        {&ATable, league::LeagueView::All}};
        // The table and index names come from the view's own data, so opening and showing a league
        // rely on the same entry.
        for (auto [table, view] : leagues)
            store::openBound(*table, m_database, league::viewInfo(view).sumTable, league::viewInfo(view).sumIndex);
        store::openBound(TempTable, m_database, league::tempTable);
    }
    // The sources are refreshed only now that their tables are open. The detail source needs its
    // own call because `readTablesAgain` leaves it out.
    readTablesAgain();
    m_tempSource.refresh();
    // A panel left open when the window was last closed would otherwise still cover the leagues.
    for (QWidget* panel : {Panel2, Panel3, Panel4, Panel5})
        PanelPlace->sendToBack(panel);
    // Also gives `Label5` its first code, so a print has a league even if no distance button was
    // pressed.
    showView(league::LeagueView::Short);
}

void TRedevClubWindow::FormClose()
{
    // Closed before the refresh below, so that the grids take up the closed state instead of rows
    // from tables that are gone.
    for (store::Table* table : {&STable, &MTable, &LTable, &ATable, &TempTable})
        store::closeAndUnbind(*table);
    readTablesAgain();
    m_tempSource.refresh();
}

bool TRedevClubWindow::event(QEvent* event)
{
    // The league tables may have been rebuilt while another window was active, so they are read
    // again on return. The read is guarded because an exception must not leave a Qt event handler,
    // and the event still goes on to the base class.
    if (event->type() == QEvent::WindowActivate)
        ui::runGuarded([this] { readTablesAgain(); });
    return ui::FormDialog::event(event);
}

// The league tables only: the step rebuilds those, while a detail row may be
// being edited in RedevTemp.
void TRedevClubWindow::readTablesAgain()
{
    for (ui::DataSource* source : {&m_sSource, &m_mSource, &m_lSource, &m_aSource})
        source->refresh();
}

void TRedevClubWindow::showView(league::LeagueView view)
{
    // Indexed by the enum's value, so the grids must stand in the order of its enumerators: short,
    // middle, long, all. The long view, for instance, brings up `DBGrid4`.
    ui::DataGrid* const grids[] = {DBGrid1, DBGrid3, DBGrid4, DBGrid5};
    GridPlace->bringToFront(grids[static_cast<std::size_t>(view)]);
    Label4->setText(QString::fromUtf8(league::viewInfo(view).title));
    // This code is what `shownView` looks up; a view brought forward without setting it would
    // print under the previous league.
    Label5->setValue(QString::fromUtf8(league::viewInfo(view).code));
}

// Gives null when the text in `Label5` is no view's code, which is why the callers test the result
// before using it.
const league::LeagueViewInfo* TRedevClubWindow::shownView() const
{
    return league::findView(Label5->value().toStdString());
}

void TRedevClubWindow::BitBtn1Click() { showView(league::LeagueView::Short); }
void TRedevClubWindow::BitBtn2Click() { showView(league::LeagueView::Middle); }
void TRedevClubWindow::BitBtn3Click() { showView(league::LeagueView::Long); }
void TRedevClubWindow::BitBtn4Click() { showView(league::LeagueView::All); }

void TRedevClubWindow::showDetail(store::Table& leagueTable, const league::LeagueViewInfo& view)
{
    // A click on an empty league, or one whose table is closed, has no bird to read and leaves the
    // detail as it was.
    if (!leagueTable.isOpen() || !leagueTable.hasRow())
        return;
    const league::Ring bird = league::ringOf(leagueTable);
    // A view with a category fills the detail for that category only; one without takes the fill
    // over all distances.
    if (view.category)
        league::fillCategoryDetail(m_database, *view.category, bird);
    else
        league::fillAllDistancesDetail(m_database, bird);
    PanelPlace->bringToFront(Panel2);
    // The fill works through the alias and not through `TempTable`, so the grid has to be told to
    // read the new rows.
    m_tempSource.refresh();
}

// Each handler names its own league instead of asking `Label5`, so the bird and the view always
// come from the grid that was clicked.
void TRedevClubWindow::DBGrid1CellClick() { showDetail(STable, league::viewInfo(league::LeagueView::Short)); }
void TRedevClubWindow::DBGrid3CellClick() { showDetail(MTable, league::viewInfo(league::LeagueView::Middle)); }
void TRedevClubWindow::DBGrid4CellClick() { showDetail(LTable, league::viewInfo(league::LeagueView::Long)); }
void TRedevClubWindow::DBGrid5CellClick() { showDetail(ATable, league::viewInfo(league::LeagueView::All)); }

// Only the panel goes back; the bird's rows stay in `RedevTemp`.
void TRedevClubWindow::BitBtn7Click() { PanelPlace->sendToBack(Panel2); }

// Only asks for the count; the summary is filled and printed by `BitBtn9Click`.
void TRedevClubWindow::BitBtn6Click()
{
    PanelPlace->bringToFront(Panel3);
    Edit1->setFocus();
}

void TRedevClubWindow::BitBtn9Click()
{
    const league::LeagueViewInfo* view = shownView();
    if (!view)
        return;
    // Checked before anything is emptied: a wrong count loses nothing.
    const auto positions = store::parseInteger(Edit1->text().toStdString());
    // For example, "ten" gives no number: the user reads "'ten' is not a valid integer value" and
    // the panel stays open with the focus back in the field.
    if (!positions) {
        ui::messages().info(notAWholeNumber(Edit1->text()));
        Edit1->setFocus();
        return;
    }
    // Puts the league's birds into the table that also held the detail of the bird last clicked,
    // so that detail is gone afterwards. The fill has to come before the print, which reads this
    // table.
    league::fillBirdSummary(m_database, *view, *positions);
    PanelPlace->sendToBack(Panel3);
    m_tempSource.refresh();
    PrintRedevSum->FormShow(*view);
}

// Club, secretary and contact are filled in afresh each time, overwriting what was typed before.
// The chairman's name is not looked up: `Edit5` keeps its earlier text and gets the focus.
void TRedevClubWindow::BitBtn5Click()
{
    PanelPlace->bringToFront(Panel4);
    const league::NominationContact contact = league::nominationContact(m_database);
    Edit2->setText(QString::fromStdString(contact.club));
    Edit6->setText(QString::fromStdString(contact.secretary));
    Edit4->setText(QString::fromStdString(contact.contact));
    Edit5->setFocus();
}

void TRedevClubWindow::BitBtn11Click()
{
    // The panel goes back before the view is looked up, so it closes even when there is nothing to
    // print.
    PanelPlace->sendToBack(Panel4);
    const league::LeagueViewInfo* view = shownView();
    if (!view)
        return;
    // `keepNominated` decides which performances count and the average is taken from its result,
    // so it must run before the grid is refreshed and the form printed.
    Label14->setValue(QString::fromStdString(league::averageText(league::keepNominated(m_database, *view))));
    m_tempSource.refresh();
    // The texts are passed by position: average, club, contact, chairman, secretary. All are
    // strings, so two swapped fields would still compile and print under the wrong caption.
    PrintRedevNom->FormShow({*view, Label14->value(), Edit2->text(), Edit4->text(), Edit5->text(), Edit6->text()});
}

void TRedevClubWindow::BitBtn10Click() { PanelPlace->bringToFront(Panel5); }
void TRedevClubWindow::BitBtn12Click() { PanelPlace->sendToBack(Panel5); }
void TRedevClubWindow::BitBtn8Click() { close(); }

void showRedevClubWindow(TRedevClubWindow& viewer) { ui::bringForward(&viewer); }
