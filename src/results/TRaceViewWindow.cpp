/*
 * Shows the rows of one race table in a grid with a fixed set of columns. The constructor binds
 * the grid to m_source while Table1 is still closed; FormShow then opens the table named by
 * m_raceName and refreshes the source. FormClose unbinds the table, and the Close button gets
 * there through close().
 */
#include "TRaceViewWindow.h"

#include "store/bound_table.h"
#include "ui/buttons.h"
#include "ui/data_grid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TRaceViewWindow::TRaceViewWindow(std::string database, std::string raceName, QWidget* parent)
    : ui::FormDialog(parent), m_database(std::move(database)), m_raceName(std::move(raceName))
{
    setObjectName(QStringLiteral("RaceViewWindow"));
    setWindowTitle(QStringLiteral("Captured Data"));
    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("Organisations and Flyers/Members  for "));
    Label2 = ui::named<QLabel>(this, "Label2", QString());
    DBGrid1 = ui::named<ui::DataGrid>(this, "DBGrid1");
    std::vector<ui::GridColumn> columns;
    // The order of this list is the order of the columns, and each name must be a field of the
    // race table.
    for (const char* field : {"ClubName", "OrgName", "Position", "Year", "RingNo", "Letters", "MemberName", "MemNo",
                              "Velocity", "ClubNom"})
        columns.push_back({field, {}});
    DBGrid1->bind(&m_source, std::move(columns));
    BitBtn1 = ui::button(this, "BitBtn1", QStringLiteral("Close"), [this] { BitBtn1Click(); });

    auto* title = new QHBoxLayout;
    title->addWidget(Label1);
    title->addWidget(Label2);
    title->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(title);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(BitBtn1, 0, Qt::AlignRight);
    resize(900, 520);
}

TRaceViewWindow::~TRaceViewWindow() = default;

void TRaceViewWindow::FormShow()
{
    // The race name doubles as the table name, so the same string opens the data and completes the
    // title.
    store::openBound(Table1, m_database, m_raceName);
    Label2->setText(QString::fromStdString(m_raceName));
    m_source.refresh();
}

void TRaceViewWindow::FormClose() { store::closeAndUnbind(Table1); }

void TRaceViewWindow::BitBtn1Click() { close(); }
