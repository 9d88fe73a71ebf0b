/*
 * Builds a form that edits the adverts of two tables through one set of fields. Two labels hold
 * the state between clicks: m_mode says whether a write adds or changes, m_kind which table it
 * goes to. start() gives both their first values, the buttons and grid clicks change them, and
 * writeToFile() reads them back. A grid click or a delete loads the table's current row into the
 * fields, and a write or delete then recounts its table.
 */
#include "yearbook_advert_panel.h"

#include "ui/buttons.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/flag_label.h"
#include "ui/messages.h"
#include "ui/panel_stack.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

using results::AdvertKind;
using results::ListMode;

// The property under which a radio button keeps its stored text. choices() writes it and chosen()
// and choose() read it, so all three have to share this one name.
const char* const valueProperty = "storedValue";

// The caption is what the user sees and the value is what goes into the table; "Full Page" stores
// "Full". The values have to match the texts the counting compares with, such as "3 Quarter" in
// sizePages().
struct Choice {
    const char* name;
    const char* caption;
    const char* value;
};

// A group of radio buttons, each carrying the value it stores.
QButtonGroup* choices(QWidget* parent, QBoxLayout& layout, const char* title, std::initializer_list<Choice> list)
{
    auto* box = new QGroupBox(QLatin1String(title), parent);
    auto* boxLayout = new QVBoxLayout(box);
    // The box owns the group, so the returned pointer is good for as long as the box lives. A
    // button group is exclusive by default and starts here with nothing checked.
    auto* group = new QButtonGroup(box);
    for (const Choice& c : list) {
        auto* radio = ui::named<QRadioButton>(box, c.name, QLatin1String(c.caption));
        radio->setProperty(valueProperty, QLatin1String(c.value));
        group->addButton(radio);
        boxLayout->addWidget(radio);
    }
    layout.addWidget(box);
    return group;
}

std::optional<std::string> chosen(const QButtonGroup& group)
{
    // With no button checked there is no value, which is different from an empty text: the write
    // then leaves the field alone.
    if (const QAbstractButton* checked = group.checkedButton())
        return checked->property(valueProperty).toString().toStdString();
    return std::nullopt;
}

// A stored value without a button leaves the group as it was.
void choose(QButtonGroup& group, const std::optional<std::string>& value)
{
    // An unset value returns before a button is touched, so the selection stays; uncheck() is what
    // empties a group.
    if (!value)
        return;
    for (QAbstractButton* b : group.buttons())
        if (b->property(valueProperty).toString().toStdString() == *value)
            b->setChecked(true);
}

void uncheck(QButtonGroup& group)
{
    // Qt ignores unchecking the checked button of an exclusive group, so exclusivity is lifted for
    // the loop and restored afterwards, or the user could check two buttons at once.
    group.setExclusive(false);
    for (QAbstractButton* b : group.buttons())
        b->setChecked(false);
    group.setExclusive(true);
}

// The texts the kind flag holds. kind() and setKind() both go through this table, so what one
// writes the other can read.
const ui::FlagText<AdvertKind> kindTexts[] = {{AdvertKind::General, "Gen"}, {AdvertKind::Club, "Club"}};

std::vector<ui::GridColumn> advertColumns()
{
    return {{"AdvertName", {}}, {"AccStatus", {}}, {"Content", {}}, {"Size", {}}, {"ContactPerson", {}}};
}

}

// Both tables are kept by reference and have to outlive the panel. The widgets are children of the
// panel, which deletes them with itself.
YearbookAdvertPanel::YearbookAdvertPanel(store::Table& general, store::Table& clubs, std::function<void()> close,
                                         QWidget* parent)
    : QWidget(parent), m_general(general), m_clubs(clubs)
{
    setObjectName(QStringLiteral("Panel3"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Managing Advertisements"), this);
    ui::setTitleFont(*heading, 1.3);
    layout->addWidget(heading);
    m_caption = ui::named<QLabel>(this, "Label3", QStringLiteral("General Advertisement"));
    layout->addWidget(m_caption);

    m_generalSource = new ui::DataSource(m_general, this);
    m_clubSource = new ui::DataSource(m_clubs, this);
    m_grids = ui::named<ui::PanelStack>(this, "AdvertGrids");
    m_clubGrid = ui::named<ui::DataGrid>(m_grids, "DBGrid2");
    m_clubGrid->bind(m_clubSource, advertColumns());
    m_generalGrid = ui::named<ui::DataGrid>(m_grids, "DBGrid1");
    m_generalGrid->bind(m_generalSource, advertColumns());
    for (ui::DataGrid* grid : {m_clubGrid, m_generalGrid}) {
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_grids->addPanel(grid);
    }
    // Each grid passes its own kind, so a click loads from the table of the grid that was clicked
    // without asking the kind flag.
    connect(m_generalGrid, &ui::DataGrid::cellClicked, this, ui::guard([this] { gridClick(AdvertKind::General); }));
    connect(m_clubGrid, &ui::DataGrid::cellClicked, this, ui::guard([this] { gridClick(AdvertKind::Club); }));
    layout->addWidget(m_grids, 1);

    auto* form = new QFormLayout;
    m_name = ui::named<QLineEdit>(this, "AdvertEdit");
    m_contact = ui::named<QLineEdit>(this, "ContactEdit");
    form->addRow(QStringLiteral("Advert Name"), m_name);
    form->addRow(QStringLiteral("Contact Person"), m_contact);
    layout->addLayout(form);

    auto* groups = new QHBoxLayout;
    m_size = choices(this, *groups, "Size",
                     {{"RadioButton1", "Full Page", "Full"},
                      {"RadioButton2", "Half Page", "Half"},
                      {"RadioButton3", "Quarter Page", "Quarter"},
                      {"RadioButton8", "Three Quarter", "3 Quarter"}});
    m_account = choices(this, *groups, "Account Status",
                        {{"RadioButton4", "Paid", "Paid"}, {"RadioButton5", "OutStanding", "Outstanding"}});
    m_content = choices(this, *groups, "Content Status",
                        {{"RadioButton6", "Received", "Received"}, {"RadioButton7", "Outstanding", "Outstanding"}});
    layout->addLayout(groups);

    m_mode = new ui::FlagLabel(QStringLiteral("Label4"), this);
    m_kind = new ui::FlagLabel(QStringLiteral("Label10"), this);
    m_status = ui::named<QLabel>(this, "Label11");
    layout->addWidget(m_status);

    auto* counters = new QGridLayout;
    const char* names[2][3] = {{"Label14", "Label23", "Label24"}, {"Label15", "Label26", "Label27"}};
    const char* captions[2][3] = {
        {"General Pages Taken", "General Accounts Outstanding", "General  Content Outstanding"},
        {"Club Pages Taken", "Club Accounts Outstanding", "Club Content Outstanding"}};
    // k is the kind (0 general, 1 club) and c the counter. Each kind takes two grid columns,
    // caption then number: for k = 1 and c = 2 the caption is at row 2, column 2 and the number at
    // row 2, column 3. count() relies on the same index order.
    for (int k = 0; k < 2; ++k)
        for (int c = 0; c < 3; ++c) {
            counters->addWidget(new QLabel(QLatin1String(captions[k][c]), this), c, k * 2);
            m_counters[k][c] = ui::named<QLabel>(this, names[k][c], QStringLiteral("0"));
            counters->addWidget(m_counters[k][c], c, k * 2 + 1);
        }
    layout->addLayout(counters);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ui::button(this, "BitBtn10", QStringLiteral("General"), [this] {
        chooseKind(AdvertKind::General);
    }));
    buttons->addWidget(ui::button(this, "BitBtn11", QStringLiteral("Clubs"), [this] { chooseKind(AdvertKind::Club); }));
    buttons->addWidget(ui::button(this, "BitBtn14", QStringLiteral("Add"), [this] { add(); }));
    buttons->addWidget(ui::button(this, "BitBtn13", QStringLiteral("Change"), [this] { change(); }));
    buttons->addWidget(ui::button(this, "BitBtn12", QStringLiteral("Delete Selected Record"),
                                  [this] { deleteSelected(); }));
    buttons->addWidget(ui::button(this, "BitBtn15", QStringLiteral("Write to File"), [this] { writeToFile(); }));
    buttons->addWidget(ui::button(this, "BitBtn17", QStringLiteral("Close"), [close = std::move(close)] { close(); }));
    layout->addLayout(buttons);
}

ui::DataSource* YearbookAdvertPanel::source(AdvertKind kind) const
{
    return kind == AdvertKind::General ? m_generalSource : m_clubSource;
}

// Shows the counters of both tables from the start, since later actions recount just the kind they
// touched.
void YearbookAdvertPanel::start()
{
    setKind(AdvertKind::General);
    setMode(ListMode::New, "Adding New Records");
    countBoth();
    m_name->setFocus();
}

void YearbookAdvertPanel::count(AdvertKind kind)
{
    store::Table& t = table(kind);
    // A closed table cannot be walked; its labels keep their last numbers.
    if (!t.isOpen())
        return;
    const results::AdvertCounts counts = results::countAdverts(t);
    // The walk has moved the table's current row, so the grid's source is refreshed after it.
    source(kind)->refresh();
    // Picks the kind's row of three labels; the order is pages, accounts, content, as the
    // constructor filled them.
    auto** labels = m_counters[kind == AdvertKind::General ? 0 : 1];
    labels[0]->setText(QString::fromStdString(results::pagesText(counts.pages)));
    labels[1]->setText(QString::number(counts.accountsOutstanding));
    labels[2]->setText(QString::number(counts.contentOutstanding));
}

void YearbookAdvertPanel::countBoth()
{
    count(AdvertKind::General);
    count(AdvertKind::Club);
}

void YearbookAdvertPanel::chooseKind(AdvertKind kind)
{
    setKind(kind);
    m_caption->setText(kind == AdvertKind::General ? QStringLiteral("General Advertisement")
                                                   : QStringLiteral("Club Advertisement"));
    // The fields are shared by both kinds, so what was typed or loaded for the other kind is
    // dropped. The mode stays as it was.
    clearEntry();
    m_grids->bringToFront(kind == AdvertKind::General ? m_generalGrid : m_clubGrid);
    m_name->setFocus();
}

// The kind stays as "General" or "Clubs" chose it, so a club advert added after
// "Clubs" lands among the club adverts.
void YearbookAdvertPanel::add()
{
    setMode(ListMode::New, "Adding Records");
    clearEntry();
}

// Unlike add(), this keeps the fields, so the entry on screen can be edited and written.
void YearbookAdvertPanel::change() { setMode(ListMode::Change, "Changing Records"); }

void YearbookAdvertPanel::gridClick(AdvertKind grid)
{
    // Reads the table's current row; the click itself carries no row number here.
    load(results::advertRow(table(grid)));
    setMode(ListMode::Change, "Changing Records");
}

void YearbookAdvertPanel::writeToFile()
{
    // The mode is kept as text in a label; a text that names no mode ends the write with nothing
    // changed.
    const auto mode = results::findMode(m_mode->value().toStdString());
    if (!mode)
        return;
    const AdvertKind k = kind();
    // A message does not stop the steps below: a duplicate name in mode New is told, and then the
    // fields are cleared too.
    const results::ListOutcome outcome = results::writeAdvert(table(k), k, *mode, entry());
    count(k);
    if (!outcome.message.empty())
        ui::messages().info(QString::fromStdString(outcome.message));
    if (outcome.clearEntries)
        clearEntry();
    // The outcome names a field, but it is only tested for being set; the focus goes to the name
    // field in that case. After a change it is null and the focus stays put.
    if (outcome.focusField)
        m_name->setFocus();
}

void YearbookAdvertPanel::deleteSelected()
{
    const AdvertKind k = kind();
    // The row is found by the name in the field, not by the grid's selection. The row current
    // after the delete is loaded before count() moves the table to its first row.
    load(results::deleteAdvert(table(k), m_name->text().toStdString()));
    setMode(ListMode::Change, "Changing Records");
    count(k);
}

AdvertKind YearbookAdvertPanel::kind() const
{
    // When the flag's text gives no kind, the club table is taken.
    return ui::TypedFlag(*m_kind, kindTexts).get().value_or(AdvertKind::Club);
}

void YearbookAdvertPanel::setKind(AdvertKind kind) { ui::TypedFlag(*m_kind, kindTexts).set(kind); }

store::Table& YearbookAdvertPanel::table(AdvertKind kind) const
{
    return kind == AdvertKind::General ? m_general : m_clubs;
}

results::AdvertEntry YearbookAdvertPanel::entry() const
{
    // The values follow the member order of AdvertEntry: account, content, size. All three have
    // the same type, so swapping two would still compile and store them in the wrong fields.
    return {m_name->text().toStdString(), m_contact->text().toStdString(), chosen(*m_account), chosen(*m_content),
            chosen(*m_size)};
}

void YearbookAdvertPanel::load(const results::AdvertEntry& entry)
{
    m_name->setText(QString::fromStdString(entry.name));
    m_contact->setText(QString::fromStdString(entry.contact));
    choose(*m_account, entry.accStatus);
    choose(*m_content, entry.content);
    choose(*m_size, entry.size);
}

void YearbookAdvertPanel::clearEntry()
{
    m_name->clear();
    m_contact->clear();
    for (QButtonGroup* g : {m_size, m_account, m_content})
        uncheck(*g);
}

void YearbookAdvertPanel::setMode(ListMode mode, const char* status)
{
    // Stored as the text of modeText(), which writeToFile() turns back with findMode(); the status
    // text is for display only.
    m_mode->setValue(QLatin1String(results::modeText(mode)));
    m_status->setText(QLatin1String(status));
}
