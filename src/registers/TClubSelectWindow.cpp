/*
 * Lists clubs in a grid and hands the clicked name back through the shared `selectedClubName`. The
 * constructor only binds the grid; FormShow() opens the table and FormClose() closes it again.
 * `m_picked` links the click to the closing, so that FormClose() keeps a name just picked.
 */
#include "TClubSelectWindow.h"

#include "catalogue/organisation_alias.h"
#include "registers/member_picker.h"
#include "registers/register_tables.h"
#include "store/bound_table.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/guard.h"
#include "ui/shared_values.h"

#include <QLabel>
#include <QVBoxLayout>

TClubSelectWindow::TClubSelectWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("ClubSelectWindow"));
    setWindowTitle(QStringLiteral("Select from List"));
    // The heading follows the level as the window shows; a heading from the start
    // gives it its height before then, the height a first showing lays out.
    Label1 = ui::named<QLabel>(this, "Label1",
                               QString::fromStdString(registers::clubPickerHeading(race::Level::Club)));
    ui::setTitleFont(*Label1, 1.2);
    m_source = new ui::DataSource(m_clubs, this);
    DBGrid1 = ui::named<ui::DataGrid>(this, "DBGrid1");
    DBGrid1->bind(m_source, {{"OrgName", QStringLiteral("Name")}});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(DBGrid1);
    connect(DBGrid1, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid1CellClick(); }));
    resize(320, 420);
}

TClubSelectWindow::~TClubSelectWindow() = default;

void TClubSelectWindow::FormShow()
{
    m_picked = false;
    const ui::LevelInfo* level = ui::shared().level();
    // Without a current level the heading falls back to the one for a club.
    Label1->setText(QString::fromStdString(registers::clubPickerHeading(level ? level->level : race::Level::Club)));
    store::openBound(m_clubs, catalogue::organisationAlias, registers::clubsTable);
    m_source->refresh();
    const std::string& last = ui::shared().selectedClubName;
    // The search needs the table open, so it follows openBound(). When the last name is not found,
    // rowMoved() is skipped.
    if (!last.empty() && m_clubs.findKey({last}))
        m_source->rowMoved();
    DBGrid1->setFocus();
}

void TClubSelectWindow::DBGrid1CellClick()
{
    // The name and the flag are set before accept(), because FormClose() tests the flag and closes
    // the table the name is read from.
    ui::shared().selectedClubName = m_clubs.asString("OrgName");
    m_picked = true;
    accept();
}

void TClubSelectWindow::FormClose()
{
    if (!m_picked)
        ui::shared().selectedClubName.clear();
    store::closeAndUnbind(m_clubs);
    m_source->refresh();
}
