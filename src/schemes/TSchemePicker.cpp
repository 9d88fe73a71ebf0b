/*
 * Holds the grids from which races, members or birds are added to a scheme, the list of what is in
 * it, and the panel for saved groups. openTables must run first; pick then sets the scheme and the
 * list kind, and each click or chosen group adds to the scheme and shows its list again. The
 * scheme name is kept here, the list kind in the host's flags. Opening and closing the groups
 * panel and ending a step are only signalled, for the owner to act on.
 */
#include "TSchemePicker.h"

#include "saved_groups.h"
#include "scheme_lists.h"
#include "ui/buttons.h"
#include "ui/data_grid.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

using schemes::ListKind;

namespace {

const QString silver = QStringLiteral("background-color: silver;");

std::vector<ui::GridColumn> columns(std::initializer_list<const char*> fields)
{
    std::vector<ui::GridColumn> out;
    for (const char* f : fields)
        out.push_back({f, {}});
    return out;
}

}

TSchemePicker::TSchemePicker(SchemeWindowHost& host, QWidget* parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("PickerPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Select Items or Group"), this));
    PickerCaption = ui::named<QLabel>(this, "PickerCaption");
    layout->addWidget(PickerCaption);
    PickerGrids = ui::named<QStackedWidget>(this, "PickerGrids");
    layout->addWidget(PickerGrids, 1);
    m_raceSource = new ui::DataSource(m_races, this);
    m_memberSource = new ui::DataSource(m_members, this);
    m_birdSource = new ui::DataSource(m_birds, this);
    RaceGrid = ui::named<ui::DataGrid>(PickerGrids, "RaceGrid");
    RaceGrid->bind(m_raceSource, columns({"RaceName"}));
    MemberGrid = ui::named<ui::DataGrid>(PickerGrids, "MemberGrid");
    MemberGrid->bind(m_memberSource, columns({"MemberName", "Group", "OrgName"}));
    BirdGrid = ui::named<ui::DataGrid>(PickerGrids, "BirdGrid");
    BirdGrid->bind(m_birdSource, columns({"RingNo", "Letters", "Year", "Sex", "MemberName"}));
    const std::pair<ui::DataGrid*, ListKind> grids[] = {
        {RaceGrid, ListKind::RaceName}, {MemberGrid, ListKind::MemberName}, {BirdGrid, ListKind::RingNo}};
    for (const auto& [grid, kind] : grids) {
        PickerGrids->addWidget(grid);
        // The kind is copied under a new name, since C++17 does not let a lambda capture a
        // structured binding directly.
        connect(grid, &ui::DataGrid::cellClicked, this, ui::guard([this, k = kind] { itemClicked(k); }));
    }
    GroupComboBox = ui::named<QComboBox>(this, "GroupComboBox");
    layout->addWidget(GroupComboBox);
    // `activated` comes only from the user's choice, so refilling the box in refreshGroupLists
    // applies no group.
    connect(GroupComboBox, &QComboBox::activated, this,
            ui::guard([this](int index) { applyGroup(GroupComboBox->itemText(index)); }));
    SelCompleteBtn = ui::button(this, "SelCompleteBtn", QStringLiteral("Selection Completed"),
                                [this] { emit selectionCompleted(); });
    layout->addWidget(SelCompleteBtn);
    // The signal goes first so that a connected owner can show the panel before the name edit
    // takes the focus.
    SaveDelGroupBtn = ui::button(this, "SaveDelGroupBtn", QStringLiteral("Save/Del Group"), [this] {
        emit groupsWanted();
        GroupNameEdit->setFocus();
    });
    layout->addWidget(SaveDelGroupBtn);

    // ListPanel and GroupsPanel are children of `parent`, not of the picker, so disabling the
    // picker leaves them usable. Neither is put into a layout of the parent here.
    ListPanel = ui::named<QWidget>(parent, "ListPanel");
    auto* list = new QVBoxLayout(ListPanel);
    ListCaption = ui::named<QLabel>(ListPanel, "ListCaption");
    list->addWidget(ListCaption);
    m_listSource = new ui::DataSource(m_list, this);
    ListGrid = ui::named<ui::DataGrid>(ListPanel, "ListGrid");
    list->addWidget(ListGrid, 1);
    // A click in the list turns the picker off; pick turns it on again.
    connect(ListGrid, &ui::DataGrid::cellClicked, this, [this] { setEnabled(false); });
    PointsCompletedBtn = ui::button(ListPanel, "PointsCompletedBtn", QStringLiteral("Addition of Points Completed"),
                                    [this] {
                                        // A value still open in the editor must reach the table
                                        // before the signal says that the points are complete.
                                        ListGrid->commitOpenEdit();
                                        PointsCompletedBtn->hide();
                                        ListCaption->clear();
                                        emit pointsCompleted();
                                    });
    list->addWidget(PointsCompletedBtn);
    PointsCompletedBtn->hide();

    GroupsPanel = ui::named<QWidget>(parent, "GroupsPanel");
    auto* groups = new QVBoxLayout(GroupsPanel);
    // The lines wrap where the right-hand column is narrower than they are.
    for (const char* text : {"Name of Group to Save", "This will save the Members/Races/Birds you have ",
                             "Just Selected as a group for future use"}) {
        auto* label = new QLabel(QString::fromUtf8(text), GroupsPanel);
        label->setWordWrap(true);
        groups->addWidget(label);
    }
    GroupNameEdit = ui::named<QLineEdit>(GroupsPanel, "GroupNameEdit");
    GroupNameEdit->setMaxLength(20);
    groups->addWidget(GroupNameEdit);
    SaveGroupBtn = ui::button(GroupsPanel, "SaveGroupBtn", QStringLiteral("Save Group"), [this] { SaveGroupBtnClick(); });
    groups->addWidget(SaveGroupBtn);
    groups->addWidget(new QLabel(QStringLiteral("O R"), GroupsPanel));
    groups->addWidget(new QLabel(QStringLiteral("Select Group to Delete"), GroupsPanel));
    DeleteGroupCombo = ui::named<QComboBox>(GroupsPanel, "DeleteGroupCombo");
    groups->addWidget(DeleteGroupCombo);
    connect(DeleteGroupCombo, &QComboBox::activated, this,
            ui::guard([this](int index) { deleteGroup(DeleteGroupCombo->itemText(index)); }));
    GroupsCloseBtn = ui::button(GroupsPanel, "GroupsCloseBtn", QStringLiteral("Close"), [this] { emit groupsDone(); });
    groups->addWidget(GroupsCloseBtn);
}

TSchemePicker::~TSchemePicker() = default;

// Can be run again for another database: each table is closed before its database and name are
// changed. The sources are refreshed after all three are open.
void TSchemePicker::openTables()
{
    const std::pair<store::Table*, const char*> tables[] = {
        {&m_races, "RaceMap1"}, {&m_members, "MembersList1"}, {&m_birds, "BirdRegister"}};
    for (const auto& [table, name] : tables) {
        table->close();
        table->setDatabase(m_host.database());
        table->setTableName(name);
        table->open();
    }
    for (ui::DataSource* source : {m_raceSource, m_memberSource, m_birdSource})
        source->refresh();
    refreshGroupLists();
}

void TSchemePicker::closeTables()
{
    for (store::Table* table : {&m_races, &m_members, &m_birds, &m_list})
        table->close();
    for (ui::DataSource* source : {m_raceSource, m_memberSource, m_birdSource, m_listSource})
        source->refresh();
}

// One table and one grid serve all five lists, so the table is closed, pointed at another name and
// opened again. The grid's columns are bound anew before the refresh, as the lists have different
// fields.
void TSchemePicker::bindList(const char* table, std::vector<std::pair<std::string, QString>> fields,
                             const QString& caption)
{
    m_list.close();
    m_list.setDatabase(m_host.database());
    m_list.setTableName(table);
    m_list.open();
    std::vector<ui::GridColumn> cols;
    for (auto& [field, title] : fields)
        cols.push_back({field, title});
    ListGrid->bind(m_listSource, cols);
    ListCaption->setText(caption);
    m_listSource->refresh();
}

void TSchemePicker::showSchemeList()
{
    switch (m_host.flags().listKind()) {
    case ListKind::RaceName:
        bindList("SchemeRaces", {{"RaceName", {}}, {"SchemeName", {}}}, QStringLiteral("Races Selected"));
        break;
    case ListKind::MemberName:
        bindList("SchemeMembers", {{"MemberName", {}}, {"SchemeName", {}}}, QStringLiteral("Members Selected"));
        break;
    case ListKind::RingNo:
        bindList("SchemeBirds", {{"RingNo", {}}, {"Letters", {}}, {"Year", {}}, {"SchemeName", {}}},
                 QStringLiteral("Birds Selected"));
        break;
    // Other kinds, such as Second, have no list of a scheme's items, so the search for the scheme
    // below must not run on whatever table is open.
    default: return;
    }
    // Positioned at the scheme's first row.
    if (m_list.findKey({m_scheme}))
        m_listSource->rowMoved();
}

// Starts picking for one scheme. The name and the kind are stored before showSchemeList, which
// reads both, and the controls are put back from what endPicking, showPoints or a click in the
// list left.
void TSchemePicker::pick(const std::string& scheme, ListKind kind)
{
    m_scheme = scheme;
    m_host.flags().setListKind(kind);
    setEnabled(true);
    setStyleSheet(QString());
    ListPanel->setStyleSheet(QString());
    PointsCompletedBtn->hide();
    ui::DataGrid* grids[] = {RaceGrid, MemberGrid, BirdGrid};
    // The index follows the order of `grids`: MemberName gives 1 and so MemberGrid. Whatever is
    // neither race nor member counts as a bird.
    const int index = kind == ListKind::RaceName ? 0 : kind == ListKind::MemberName ? 1 : 2;
    PickerGrids->setCurrentWidget(grids[index]);
    PickerCaption->setText(kind == ListKind::RaceName     ? QStringLiteral("Race Program")
                           : kind == ListKind::MemberName ? QStringLiteral("Members/Flyers")
                                                          : QStringLiteral("Bird Register"));
    showSchemeList();
}

// Shows a points table for typing in values. Second opens SecondList and any other kind
// SpecialList; the grid stays editable until endPicking, and the button shown last reports the end
// of the typing.
void TSchemePicker::showPoints(ListKind kind)
{
    if (kind == ListKind::Second)
        bindList("SecondList", {{"PositionRange", {}}, {"Points", {}}},
                 QStringLiteral("Enter the Points for each Position Range"));
    else
        bindList("SpecialList", {{"Position", {}}, {"Points", {}}},
                 QStringLiteral("Enter the Points for each Position Range"));
    ListGrid->setEditable(true);
    ListPanel->setStyleSheet(QString());
    PointsCompletedBtn->show();
}

void TSchemePicker::endPicking()
{
    ListGrid->setEditable(false);
    ListPanel->setStyleSheet(silver);
    setStyleSheet(silver);
    PickerCaption->clear();
}

// Adds the register's current row to the scheme. Each add function returns a message only when it
// refuses; the list is opened again in both cases, so a new row shows.
void TSchemePicker::itemClicked(ListKind kind)
{
    std::optional<std::string> refused;
    const std::string& db = m_host.database();
    if (kind == ListKind::RaceName)
        refused = schemes::addSchemeRace(db, m_scheme, m_races.asString("RaceName"));
    else if (kind == ListKind::MemberName)
        refused = schemes::addSchemeMember(db, m_scheme, m_members.asString("MemNo"),
                                           m_members.asString("MemberName"));
    else
        refused = schemes::addSchemeBird(db, m_scheme,
                                         {m_birds.asString("MemberName"), m_birds.asString("Letters"),
                                          m_birds.asString("Year"), m_birds.asString("RingNo")});
    if (refused)
        ui::messages().info(QString::fromStdString(*refused));
    showSchemeList();
}

// Both boxes hold the same names. Filling an empty box makes its first item current, so the index
// is set to -1 to show that no group is chosen.
void TSchemePicker::refreshGroupLists()
{
    QStringList names;
    for (const std::string& name : schemes::groupNames(m_host.database()))
        names << QString::fromStdString(name);
    for (QComboBox* combo : {GroupComboBox, DeleteGroupCombo}) {
        combo->clear();
        combo->addItems(names);
        combo->setCurrentIndex(-1);
    }
}

// Like a click on an item, but for a whole group, with the scheme and kind of the last pick.
void TSchemePicker::applyGroup(const QString& name)
{
    const auto refused =
        schemes::applyGroup(m_host.database(), m_scheme, m_host.flags().listKind(), name.toStdString());
    if (refused)
        ui::messages().info(QString::fromStdString(*refused));
    showSchemeList();
}

// When nothing was saved the panel is not signalled to close, and the name stays in the edit.
// After a save the boxes are refilled before groupsDone, so both are up to date when it is heard.
void TSchemePicker::SaveGroupBtnClick()
{
    if (!schemes::saveGroup(m_host.database(), m_scheme, m_host.flags().listKind(), GroupNameEdit->text().toStdString()))
        return;
    refreshGroupLists();
    emit groupsDone();
}

// The boxes are read again before the signal, so the deleted name is no longer offered when the
// owner reacts.
void TSchemePicker::deleteGroup(const QString& name)
{
    schemes::deleteGroup(m_host.database(), name.toStdString());
    refreshGroupLists();
    emit groupsDone();
}
