/*
 * Shows the stations with their co-ordinates in a grid and lets the six values of one station be
 * edited beside it. A click copies the row's name into m_station and its values into the edits;
 * the button then sends m_station and the edit texts to the station register, which answers with a
 * verdict. FormShow opens the table and empties the form, and FormClose releases the table and
 * brings the distance window back.
 */
#include "TDisChangeWindow.h"

#include "TDistanceCalcWindow.h"
#include "catalogue/organisation_alias.h"
#include "registers/point_fields.h"
#include "registers/register_tables.h"
#include "registers/shown_text_room.h"
#include "registers/station_register.h"
#include "store/bound_table.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/window_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Used both to measure the label's room and to fill it, so the prefix is counted in the width.
QString changingCaption(const QString& station) { return QStringLiteral("Changing ") + station; }

}

TDisChangeWindow::TDisChangeWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("DisChangeWindow"));
    setWindowTitle(QStringLiteral("Change Distance Point Co-ordinates"));
    m_source = new ui::DataSource(m_stations, this);
    DBGrid1 = ui::named<ui::DataGrid>(this, "DBGrid1");
    DBGrid1->bind(m_source, {{"RaceName", QStringLiteral("Race Station")},
                             {"Lat1", {}},
                             {"Lat2", {}},
                             {"Lat3", {}},
                             {"Long1", {}},
                             {"Long2", {}},
                             {"Long3", {}}});
    Label1 = ui::named<QLabel>(this, "Label1");
    ui::setTitleFont(*Label1, 1.2);
    // Room is kept for the longest station name in the table, so that a click on another row does
    // not change the width of the right-hand column.
    registers::keepRoomFor(*Label1, changingCaption(registers::widestValue(registers::stationsTable, "RaceName")));
    BitBtn1 = registers::plainButton(this, "BitBtn1", QStringLiteral("Change Detail"));
    BitBtn2 = registers::plainButton(this, "BitBtn2", QStringLiteral("Close"));

    auto* right = new QVBoxLayout;
    right->addWidget(Label1);
    right->addWidget(registers::buildCoordinateEdits(
        this, CoordinateEdits, {QStringLiteral("24"), QStringLiteral("37"), QStringLiteral("56.2")}));
    right->addWidget(BitBtn1);
    right->addStretch();
    right->addWidget(BitBtn2);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(right);

    connect(DBGrid1, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid1CellClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guard([this] { BitBtn2Click(); }));
    ui::installAquaFocus(this);
    // The grid takes what the edits leave and scrolls sideways through its columns.
    resize(860, 420);
}

TDisChangeWindow::~TDisChangeWindow() = default;

void TDisChangeWindow::FormShow()
{
    store::openBound(m_stations, catalogue::organisationAlias, registers::stationsTable);
    m_source->refresh();
    // Name, label and edits are emptied together, because the window outlives its closing and
    // would otherwise come up with the station of the last showing.
    m_station.clear();
    Label1->clear();
    for (QLineEdit* edit : CoordinateEdits)
        edit->clear();
    DBGrid1->setFocus();
}

void TDisChangeWindow::DBGrid1CellClick()
{
    // The name is held apart from the table, so the button changes the station whose values were
    // loaded, not whichever row is current by then.
    m_station = m_stations.asString("RaceName");
    registers::showCoordinateTexts(CoordinateEdits, registers::pointTexts(m_stations, registers::stationFields));
    Label1->setText(changingCaption(registers::qs(m_station)));
    CoordinateEdits.front()->setFocus();
}

void TDisChangeWindow::BitBtn1Click()
{
    // The six texts go over together with the station name; this window does no checking or
    // conversion of its own.
    const auto verdict =
        registers::changeStationCoordinates(catalogue::organisationAlias, m_station, registers::coordinateTexts(CoordinateEdits));
    if (!verdict.ok()) {
        ui::messages().info(registers::qs(verdict.message));
        // Only a co-ordinate fault names a field to return to; for other faults the message is
        // all. The typed texts stay in the edits either way.
        if (verdict.fault == registers::StationFault::Coordinate)
            registers::coordinateEdit(CoordinateEdits, verdict.field)->setFocus();
        return;
    }
    // The change was made by alias and name, not through m_stations, so the grid is made to read
    // the rows again.
    m_source->refresh();
}

void TDisChangeWindow::BitBtn2Click() { close(); }

void TDisChangeWindow::FormClose()
{
    store::closeAndUnbind(m_stations);
    m_source->refresh();
    m_station.clear();
    // The distance window is looked up at closing, and the step is skipped if the registry gives
    // none.
    if (auto* distance = ui::persistent<TDistanceCalcWindow>())
        distance->showAgain();
}
