/*
 * Asks which clock detail a race is to use and hands the answer back through picked(). FormShow
 * opens the table, a click on a row is checked against the race before it ends the dialog, and
 * FormClose lets the table go. The answer is held as a key in the window, not as a position in the
 * table, so it can be read after the table has closed.
 */
#include "TClockDetailWindow.h"

#include "calc_tables.h"
#include "clock_detail_choice.h"

#include "store/bound_table.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/guard.h"
#include "ui/messages.h"

#include <QLabel>
#include <QVBoxLayout>

TClockDetailWindow::TClockDetailWindow(std::string database, std::string raceName, QWidget* parent)
    : ui::FormDialog(parent), m_database(std::move(database)), m_race(std::move(raceName))
{
    setObjectName(QStringLiteral("ClockDetailWindow"));
    setWindowTitle(QStringLiteral("Clock Detail"));
    Label1 = ui::named<QLabel>(this, "Label1",
                               QStringLiteral("Choose which Clock Detail to use for ") + QString::fromStdString(m_race));
    ui::setTitleFont(*Label1, 1.2);
    // The table is still closed here; FormShow opens it and refreshes the source.
    m_source = new ui::DataSource(m_details, this);
    DBGrid1 = ui::named<ui::DataGrid>(this, "DBGrid1");
    DBGrid1->bind(m_source, {{"RaceName", {}}, {"StartDateTime", {}}, {"ReleaseDateTime", {}}, {"EndDateTime", {}},
                             {"NightTimeN", {}}});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(DBGrid1);
    resize(640, 300);
    connect(DBGrid1, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid1CellClick(); }));
}

TClockDetailWindow::~TClockDetailWindow() = default;

void TClockDetailWindow::FormShow()
{
    // An answer from an earlier showing must not pass for one given now.
    m_picked.reset();
    store::openBound(m_details, m_database, racecalc::clockDetailsTable);
    m_source->refresh();
    DBGrid1->setFocus();
}

void TClockDetailWindow::DBGrid1CellClick()
{
    // Without a current row, as in an empty table, there is no key to read.
    if (!m_details.hasRow())
        return;
    const race::ClockDetailKey clicked = race::ClockDetailKey::ofClockDetail(m_details);
    // The grid lists the details of other races too, so the race is checked before anything is
    // kept. A refused click leaves m_picked as it was.
    if (const auto problem = racecalc::otherRaceProblem(clicked, m_race)) {
        ui::messages().info(QString::fromStdString(*problem));
        return;
    }
    // Stored before accept() ends the dialog, so the caller finds it on return.
    m_picked = clicked;
    accept();
}

void TClockDetailWindow::FormClose()
{
    store::closeAndUnbind(m_details);
    m_source->refresh();
}
