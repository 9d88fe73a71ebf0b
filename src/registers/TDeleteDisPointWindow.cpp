/*
 * Lists the race stations in a grid and deletes a station as soon as its row is clicked. FormShow
 * opens the stations table and FormClose closes it, so the click handler relies on running between
 * the two. Grid and handler share that one table through m_source, and the station to delete is
 * read from the table's current row.
 */
#include "TDeleteDisPointWindow.h"

#include "catalogue/organisation_alias.h"
#include "registers/register_tables.h"
#include "registers/station_controls.h"
#include "registers/station_register.h"
#include "store/bound_table.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/saved_cursor.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDeleteDisPointWindow::TDeleteDisPointWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("DeleteDisPointWindow"));
    setWindowTitle(QStringLiteral("Delete Race Station/Distance Point"));
    m_source = new ui::DataSource(m_stations, this);
    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("Click on Race Station to Delete"));
    ui::setTitleFont(*Label1, 1.2);
    DBGrid1 = ui::named<ui::DataGrid>(this, "DBGrid1");
    DBGrid1->bind(m_source, {{"RaceName", QStringLiteral("Race Station")}});
    BitBtn1 = registers::plainButton(this, "BitBtn1", QStringLiteral("Close"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(DBGrid1);
    layout->addWidget(BitBtn1);
    connect(DBGrid1, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid1CellClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    resize(320, 420);
}

TDeleteDisPointWindow::~TDeleteDisPointWindow() = default;

void TDeleteDisPointWindow::FormShow()
{
    store::openBound(m_stations, catalogue::organisationAlias, registers::stationsTable);
    m_source->refresh();
    DBGrid1->setFocus();
}

void TDeleteDisPointWindow::DBGrid1CellClick()
{
    // Copied into a local first: the deletion gets only the alias and this name, not m_stations.
    const std::string station = m_stations.asString("RaceName");
    // The lambda limits the life of the hourglass, which is destroyed on return and so before a
    // message can be shown.
    const auto verdict = [&] {
        const ui::SavedCursor hourglass;
        return registers::deleteStation(catalogue::organisationAlias, station);
    }();
    if (!verdict.ok()) {
        ui::messages().info(registers::qs(verdict.message));
        return;
    }
    // The deletion went round m_stations, so the grid has to be told to read the rows again.
    m_source->refresh();
}

void TDeleteDisPointWindow::BitBtn1Click() { close(); }

void TDeleteDisPointWindow::FormClose()
{
    store::closeAndUnbind(m_stations);
    m_source->refresh();
}
