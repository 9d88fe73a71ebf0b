/*
 * Lets distances be entered by hand, one row at a time, with a grid panel and an edit panel that
 * take turns in the same place. Picking a member positions m_distances, clicking a row opens the
 * edit panel on it, and OK posts the value and returns to the grid. Both panels work on the
 * current row of m_distances, so moving that table changes what is edited. FormShow opens both
 * tables, and FormClose drops an unposted edit before it closes them.
 */
#include "TDisUpdateWindow.h"

#include "TDistanceCalcWindow.h"
#include "catalogue/organisation_alias.h"
#include "registers/register_tables.h"
#include "registers/shown_text_room.h"
#include "registers/station_controls.h"
#include "store/bound_table.h"
#include "ui/aqua_focus.h"
#include "ui/controls.h"
#include "ui/data_edit.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/guard.h"
#include "ui/lookup_list.h"
#include "ui/window_registry.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDisUpdateWindow::TDisUpdateWindow(QWidget* parent) : ui::FormDialog(parent)
{
    setObjectName(QStringLiteral("DisUpdateWindow"));
    setWindowTitle(QStringLiteral("Update Member Distances"));
    m_memberSource = new ui::DataSource(m_members, this);
    m_distanceSource = new ui::DataSource(m_distances, this);

    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("Select Member"));
    DBLookupComboBox1 = ui::named<ui::LookupList>(this, "DBLookupComboBox1");
    DBLookupComboBox1->bind(m_memberSource, "MemberName", "MemNo");
    DBLookupComboBox1->setMaxVisibleItems(20);
    // The list is sized for the names in the members table, so that its width does not hang on
    // which member is picked.
    registers::keepRoomFor(*DBLookupComboBox1, registers::membersTable, "MemberName");
    Label2 = ui::named<QLabel>(this, "Label2", QStringLiteral("Use only when calculation on Co-ordinates are not used"));
    Label3 = ui::named<QLabel>(this, "Label3", QStringLiteral("Add/Change DISTANCES ONLY"));
    ui::setTitleFont(*Label3, 1.2);

    GridPanel = ui::named<QFrame>(this, "GridPanel");
    DBGrid1 = ui::named<ui::DataGrid>(GridPanel, "DBGrid1");
    DBGrid1->bind(m_distanceSource, {{"MemberName", {}}, {"RaceName", {}}, {"Distance", {}}, {"OrgName", {}}});
    auto* gridLayout = new QVBoxLayout(GridPanel);
    gridLayout->addWidget(DBGrid1);

    EditPanel = ui::named<QFrame>(this, "EditPanel");
    EditPanel->setFrameShape(QFrame::StyledPanel);
    Label4 = ui::named<QLabel>(EditPanel, "Label4");
    Label5 = ui::named<QLabel>(EditPanel, "Label5");
    // Both labels are empty until a row is clicked, so their room is measured here from the widest
    // values in the distances table.
    registers::keepRoomFor(*Label4, registers::widestValue(registers::distancesTable, "MemberName"));
    registers::keepRoomFor(*Label5, registers::widestValue(registers::distancesTable, "RaceName"));
    DBEdit1 = ui::named<ui::DataEdit>(EditPanel, "DBEdit1");
    // The edit is bound to the same source as the grid, and so to the same current row.
    DBEdit1->bind(m_distanceSource, "Distance");
    BitBtn1 = registers::plainButton(EditPanel, "BitBtn1", QStringLiteral("OK"));
    auto* editLayout = new QGridLayout(EditPanel);
    editLayout->addWidget(new QLabel(QStringLiteral("Member"), EditPanel), 0, 0);
    editLayout->addWidget(Label4, 0, 1);
    editLayout->addWidget(new QLabel(QStringLiteral("Race Station"), EditPanel), 1, 0);
    editLayout->addWidget(Label5, 1, 1);
    editLayout->addWidget(new QLabel(QStringLiteral("Distance"), EditPanel), 2, 0);
    editLayout->addWidget(DBEdit1, 2, 1);
    editLayout->addWidget(new QLabel(QStringLiteral("Example: 567.429"), EditPanel), 2, 2);
    editLayout->addWidget(BitBtn1, 3, 1);
    // Rows 0 to 3 hold the fields and the button; the empty row 4 takes the spare height and keeps
    // them together at the top.
    editLayout->setRowStretch(4, 1);

    BitBtn2 = registers::plainButton(this, "BitBtn2", QStringLiteral("Close"));
    auto* top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(DBLookupComboBox1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(Label2);
    layout->addWidget(Label3);
    layout->addWidget(GridPanel, 1);
    // The edit panel stands where the grid stood, in the room the grid had.
    layout->addWidget(EditPanel, 1);
    layout->addWidget(BitBtn2);

    connect(DBLookupComboBox1, &ui::LookupList::picked, this,
            ui::guard([this](const QString& memNo) { DBLookupComboBox1Click(memNo); }));
    connect(DBGrid1, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid1CellClick(); }));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guard([this] { BitBtn2Click(); }));
    ui::installAquaFocus(this);
    // The grid scrolls sideways through its columns.
    resize(640, 480);
}

TDisUpdateWindow::~TDisUpdateWindow() = default;

void TDisUpdateWindow::FormShow()
{
    store::openBound(m_members, catalogue::organisationAlias, registers::membersTable);
    store::openBound(m_distances, catalogue::organisationAlias, registers::distancesTable);
    m_memberSource->refresh();
    m_distanceSource->refresh();
    DBLookupComboBox1->setCurrentIndex(-1);
    // The window is kept between showings, so the starting panel is set each time.
    showGrid();
    DBLookupComboBox1->setFocus();
}

// The one place that returns to the grid, used on showing, after OK and on closing. One panel is
// hidden before the other is shown, so the two do not share the height between them for a moment.
void TDisUpdateWindow::showGrid()
{
    EditPanel->hide();
    GridPanel->show();
}

void TDisUpdateWindow::DBLookupComboBox1Click(const QString& memNo)
{
    // The key search is given the member number alone. The source is told of a move only when a
    // row was found; for a member without distances the grid gets no such notice.
    if (m_distances.findKey({registers::str(memNo)}))
        m_distanceSource->rowMoved();
    DBGrid1->setFocus();
}

void TDisUpdateWindow::DBGrid1CellClick()
{
    // The two names are shown as plain labels, since only the distance can be changed here.
    Label4->setText(registers::qs(m_distances.asString("MemberName")));
    Label5->setText(registers::qs(m_distances.asString("RaceName")));
    // Announced before the panel is shown, so that the bound edit has the clicked row's distance
    // when it appears.
    m_distanceSource->rowMoved();
    GridPanel->hide();
    EditPanel->show();
    DBEdit1->setFocus();
}

void TDisUpdateWindow::BitBtn1Click()
{
    // A distance the field cannot take is told by the store, and the panel stays.
    DBEdit1->writeBack();
    // After a refusal nothing is posted and the panels are not switched, so the value can be
    // corrected on the same row.
    if (DBEdit1->refused())
        return;
    // Post is called only on a table in the Edit state; when the write-back leaves it in another
    // state, OK just goes back to the grid.
    if (m_distances.state() == store::Table::State::Edit)
        m_distances.post();
    m_distanceSource->refresh();
    showGrid();
    DBGrid1->setFocus();
}

void TDisUpdateWindow::BitBtn2Click() { close(); }

void TDisUpdateWindow::FormClose()
{
    // An edit left open by closing without OK is thrown away, and this has to come while the table
    // is still open.
    if (m_distances.state() == store::Table::State::Edit)
        m_distances.cancel();
    store::closeAndUnbind(m_members);
    store::closeAndUnbind(m_distances);
    // Refreshed after the tables are closed, so that list and grid follow them.
    m_memberSource->refresh();
    m_distanceSource->refresh();
    // Puts the edit panel away in case the window is closed from it.
    showGrid();
    if (auto* distance = ui::persistent<TDistanceCalcWindow>())
        distance->showAgain();
}
