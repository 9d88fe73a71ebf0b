/*
 * Feeds a grid of races from MapTable and turns a click on a row into a choice of what to open
 * next. FormShow prepares the race list, opens MapTable and refreshes m_mapSource, which the grid
 * is bound to; FormClose releases the table again. A click stores the race name in the shared
 * values and then asks racePrints whether the print options or a message should follow. The check
 * for the export window runs both after a click and whenever this window becomes active.
 */
#include "TRaceResultWindow.h"

#include "TRaceNomSelectWindow.h"
#include "TRaceResultHelp.h"
#include "race_result_picking.h"

#include "race/settled_races.h"
#include "store/bound_table.h"
#include "ui/aqua_focus.h"
#include "ui/buttons.h"
#include "ui/data_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TRaceResultWindow::TRaceResultWindow(std::string database, QWidget* parent)
    : ui::FormDialog(parent), m_database(std::move(database))
{
    setObjectName(QStringLiteral("RaceResultWindow"));
    setWindowTitle(QStringLiteral("Race Results"));
    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("Racing Results for Season"));
    ui::setTitleFont(*Label1);
    Label2 = ui::named<QLabel>(this, "Label2", QStringLiteral("Select Race from List"));
    DBGrid1 = ui::named<ui::DataGrid>(this, "DBGrid1");
    DBGrid1->bind(&m_mapSource, {{"Flown", {}, Qt::AlignCenter}, {"RaceName", {}}});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ui::setAlwaysAqua(DBGrid1);
    connect(DBGrid1, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid1CellClick(); }));
    BitBtn1 = ui::button(this, "BitBtn1", QStringLiteral("Help"), [this] { BitBtn1Click(); });
    BackBitBtn = ui::button(this, "BackBitBtn", QStringLiteral("Back to Main Menu"), [this] { BackBitBtnClick(); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn1);
    buttons->addStretch();
    buttons->addWidget(BackBitBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
    resize(420, 520);
}

TRaceResultWindow::~TRaceResultWindow() = default;

void TRaceResultWindow::FormShow()
{
    ui::SavedCursor hourglass;
    // The table is let go before prepareRaceList runs and opened again after it, so the grid shows
    // the rows as that call left them.
    store::closeAndUnbind(MapTable);
    results::prepareRaceList(m_database);
    store::openBound(MapTable, m_database, race::raceProgrammeTable);
    MapTable.first();
    m_mapSource.refresh();
}

void TRaceResultWindow::FormClose() { store::closeAndUnbind(MapTable); }

void TRaceResultWindow::DBGrid1CellClick()
{
    // An empty race list has no current row, so a click there must end before any field is read.
    if (!MapTable.hasRow())
        return;
    const std::string raceName = MapTable.asString("RaceName");
    // The choice is stored before racePrints runs and stays stored even when the race turns out
    // not to have been flown.
    ui::shared().resultRaceName = raceName;
    if (results::racePrints(m_database, raceName, MapTable.asString("Flown")))
        ui::bringForward(ui::persistent<TRaceNomSelectWindow>());
    else
        ui::messages().info(QStringLiteral("Race was not Flown"));
    showExportIfAsked();
}

void TRaceResultWindow::FormActivate() { showExportIfAsked(); }

bool TRaceResultWindow::event(QEvent* event)
{
    // Returning from another window arrives here as an activation. The event still goes on to the
    // base class, so its own handling is kept.
    if (event->type() == QEvent::WindowActivate)
        ui::runGuarded([this] { FormActivate(); });
    return ui::FormDialog::event(event);
}

void TRaceResultWindow::showExportIfAsked()
{
    // The print options may not exist yet when this window is first activated, hence the null test
    // before exportAsked().
    const TRaceNomSelectWindow* options = ui::persistent<TRaceNomSelectWindow>();
    if (options && options->exportAsked() && ui::windows())
        ui::bringForward(ui::windows()->byClass("TTextWindow"));
}

void TRaceResultWindow::BitBtn1Click()
{
    TRaceResultHelp help(this);
    ui::showModal(help);
}

void TRaceResultWindow::BackBitBtnClick() { close(); }
