/*
 * Lists the organisation's clubs and writes the name in the clicked row into the answers that
 * pick() lends to the window. The table is open only from FormShow to FormClose, and the answers
 * are attached only while the modal showing runs. Closing without a click writes no replacement.
 */
#include "TClubSWindow.h"

#include "catalogue/organisation_alias.h"
#include "registers/register_tables.h"
#include "store/bound_table.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/guard.h"
#include "ui/modal.h"
#include "ui/window_registry.h"

#include <QLabel>
#include <QVBoxLayout>

TClubSWindow::TClubSWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("ClubSWindow"));
    setWindowTitle(QStringLiteral("Select Club"));
    m_clubSource = new ui::DataSource(CClubTable, this);
    auto* heading = new QLabel(QStringLiteral("Select Club Name to Use"), this);
    ui::setTitleFont(*heading, 1.2);
    DBGrid1 = ui::named<ui::DataGrid>(this, "DBGrid1");
    DBGrid1->bind(m_clubSource, {{"OrgName", {}}});
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(DBGrid1);
    connect(DBGrid1, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid1CellClick(); }));
}

void TClubSWindow::pick(exchange::ImportAnswers& answers, QWidget* parent)
{
    TClubSWindow* window = ui::persistent<TClubSWindow>();
    std::unique_ptr<TClubSWindow> own;
    // The fallback window belongs to `own` and is destroyed on return, while a registered one is
    // left standing for the next call.
    if (!window) {
        own = std::make_unique<TClubSWindow>(parent);
        window = own.get();
    }
    window->m_answers = &answers;
    ui::showModal(*window);
    // The window can outlive the caller's answers, so the pointer is dropped here;
    // DBGrid1CellClick tests it before writing.
    window->m_answers = nullptr;
}

void TClubSWindow::FormShow()
{
    store::openBound(CClubTable, catalogue::organisationAlias, registers::clubsTable);
    // Refreshed only after the table is open, so that the grid shows the rows just opened.
    m_clubSource->refresh();
}

void TClubSWindow::DBGrid1CellClick()
{
    if (m_answers && CClubTable.isOpen() && CClubTable.hasRow())
        m_answers->setReplacementClub(CClubTable.asString("OrgName"));
}

void TClubSWindow::FormClose()
{
    store::closeAndUnbind(CClubTable);
    m_clubSource->refresh();
}
