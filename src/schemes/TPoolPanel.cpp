/*
 * Lets the user set up normal and progressive pools for a level, on three pages of one stack: a
 * start page and one editing page for each kind. Picking a level opens that level's table in the
 * grid, and OK hands the level to the schemes engine, which may refuse with a message. Both kinds
 * share pickLevel(), deleteCurrent() and done(), while each keeps its own table, data source and
 * level text. The constructor leaves the level lists empty, so reset() has to run before a level
 * can be picked.
 */
#include "TPoolPanel.h"

#include "pool_templates.h"
#include "scheme_window_text.h"
#include "ui/buttons.h"
#include "ui/data_grid.h"
#include "ui/messages.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {


}

// Builds the page for normal pools: the level list, the editable grid over m_normal and the
// buttons. The grid has no table behind it until pickLevel() opens one.
QWidget* TPoolPanel::normalPanel()
{
    auto* panel = ui::named<QWidget>(this, "NormalPoolPanel");
    auto* layout = new QVBoxLayout(panel);
    addTextLines(panel, layout, {"Normal Pools", "Value=Money  -  P1st etc=% of Total Pool to Pay out",
                             "Select Level to Apply"});
    NormalLevelCombo = ui::named<QComboBox>(panel, "NormalLevelCombo");
    layout->addWidget(NormalLevelCombo);
    // Qt sends activated only for a choice made by the user, so filling the list in reset() opens
    // no table. Choosing the same level again does send it, and the table is then opened anew.
    connect(NormalLevelCombo, &QComboBox::activated, this,
            ui::guard([this](int i) { pickLevel(true, NormalLevelCombo->itemText(i)); }));
    // The source stands between m_normal and the grid. Code here that opens, closes or deletes in
    // the table calls refresh() on the source afterwards, so that the grid follows.
    m_normalSource = new ui::DataSource(m_normal, this);
    NormalGrid = ui::named<ui::DataGrid>(panel, "NormalGrid");
    // Gives twelve columns: the name, the value and the ten shares from P1st to P10th.
    std::vector<ui::GridColumn> columns = {{"Name", {}}, {"Value", {}}};
    for (const char* share : {"P1st", "P2nd", "P3rd", "P4th", "P5th", "P6th", "P7th", "P8th", "P9th", "P10th"})
        columns.push_back({share, {}});
    NormalGrid->bind(m_normalSource, columns);
    NormalGrid->setEditable(true);
    layout->addWidget(NormalGrid, 1);
    NormalOKBtn = ui::button(panel, "NormalOKBtn", QStringLiteral("OK"), [this] { NormalOKBtnClick(); });
    NormalDeleteBtn = ui::button(panel, "NormalDeleteBtn", QStringLiteral("Delete Item"),
                                 [this] { deleteCurrent(m_normal, m_normalSource); });
    layout->addWidget(NormalOKBtn);
    layout->addWidget(NormalDeleteBtn);
    layout->addWidget(ui::button(panel, "NormalNOBtn", QStringLiteral("N O"), [this] { m_host.showListPanel(); }));
    return panel;
}

// Same build as normalPanel(), but over m_prog, with a single amount column and a payout ratio
// below the grid.
QWidget* TPoolPanel::progressivePanel()
{
    auto* panel = ui::named<QWidget>(this, "ProgPoolPanel");
    auto* layout = new QVBoxLayout(panel);
    addTextLines(panel, layout,
             {"Progressive Pools",
              "One cannot go into a higher pool without also going into the pools in the levels lower",
              "than the selected one.  Lower levels do not share in higher level - See Help File",
              "Select Level to Apply"});
    ProgLevelCombo = ui::named<QComboBox>(panel, "ProgLevelCombo");
    layout->addWidget(ProgLevelCombo);
    connect(ProgLevelCombo, &QComboBox::activated, this,
            ui::guard([this](int i) { pickLevel(false, ProgLevelCombo->itemText(i)); }));
    addTextLines(panel, layout, {"Enter in Pools to use:", "(Money Value)"});
    m_progSource = new ui::DataSource(m_prog, this);
    ProgGrid = ui::named<ui::DataGrid>(panel, "ProgGrid");
    ProgGrid->bind(m_progSource, {{"PoolAmount", {}}});
    ProgGrid->setEditable(true);
    layout->addWidget(ProgGrid, 1);
    addTextLines(panel, layout, {"Enter Ratio to be used for Payouts"});
    auto* ratio = new QHBoxLayout;
    // The ratio starts as 10 To 1. Both texts go to computeLadder() as typed, with no check here,
    // and reset() does not restore them, so a changed ratio stays for the next level.
    BRatioEdit = ui::named<QLineEdit>(panel, "BRatioEdit", QStringLiteral("10"));
    ERatioEdit = ui::named<QLineEdit>(panel, "ERatioEdit", QStringLiteral("1"));
    ratio->addWidget(BRatioEdit);
    ratio->addWidget(new QLabel(QStringLiteral("To"), panel));
    ratio->addWidget(ERatioEdit);
    layout->addLayout(ratio);
    ProgOKBtn = ui::button(panel, "ProgOKBtn", QStringLiteral("O K"), [this] { ProgOKBtnClick(); });
    ProgDeleteBtn = ui::button(panel, "ProgDeleteBtn", QStringLiteral("Delete Selected Item"),
                               [this] { deleteCurrent(m_prog, m_progSource); });
    layout->addWidget(ProgOKBtn);
    layout->addWidget(ProgDeleteBtn);
    layout->addWidget(ui::button(panel, "ProgNOBtn", QStringLiteral("N O"), [this] { m_host.showListPanel(); }));
    return panel;
}

TPoolPanel::TPoolPanel(SchemeWindowHost& host, QWidget* parent) : QWidget(parent), m_host(host)
{
    setObjectName(QStringLiteral("PoolPanel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Create Pools and Inter Club Competition"), this));
    PoolPanels = ui::named<QStackedWidget>(this, "PoolPanels");
    layout->addWidget(PoolPanels, 1);

    m_start = new QWidget(PoolPanels);
    auto* start = new QVBoxLayout(m_start);
    addTextLines(m_start, start,
             {"When you enter the details here, these options will become available weekly under Select",
              "Nominations. You define the name of each pool, the amount to be paid to partake and the ",
              "basis on which it is paid out.  The results can be printed together with your race result or ",
              "as a seperate result."});
    // The handler reads m_normalPanel and NormalLevelCombo at the click, so it may be connected
    // before normalPanel() has made them. The page is switched first, because the combo is hidden
    // until then and its popup opens beside it.
    NormalPoolsBtn = ui::button(m_start, "NormalPoolsBtn", QStringLiteral("Normal Pools"), [this] {
        PoolPanels->setCurrentWidget(m_normalPanel);
        NormalLevelCombo->showPopup();
    });
    start->addWidget(NormalPoolsBtn);
    addTextLines(m_start, start,
             {"Progressive pools are a ladder of amounts, for instance 2, 5 and 10. Entering at a level pays for",
              "all the lower levels too. The usual ratio is 1:10. The winner is paid first on his level and all",
              "below it, then the next person while funds remain."});
    ProgPoolsBtn = ui::button(m_start, "ProgPoolsBtn", QStringLiteral("Progressive Pools"), [this] {
        PoolPanels->setCurrentWidget(m_progPanel);
        ProgLevelCombo->showPopup();
    });
    start->addWidget(ProgPoolsBtn);
    m_normalPanel = normalPanel();
    m_progPanel = progressivePanel();
    // The first widget added to a QStackedWidget becomes the current one, so m_start leads the
    // list.
    for (QWidget* panel : {m_start, m_normalPanel, m_progPanel})
        PoolPanels->addWidget(panel);
}

TPoolPanel::~TPoolPanel() = default;

// Brings the panel back to its start page with no level picked, and reads the levels afresh from
// the host's current database.
void TPoolPanel::reset()
{
    // closeTables() leaves the two level texts alone, so they are cleared here; otherwise OK could
    // act on a level whose table is closed.
    closeTables();
    m_normalLevel.clear();
    m_progLevel.clear();
    QStringList levels;
    for (const std::string& level : schemes::poolLevels(m_host.database()))
        levels << QString::fromStdString(level);
    for (QComboBox* combo : {NormalLevelCombo, ProgLevelCombo}) {
        combo->clear();
        combo->addItems(levels);
        // Adding items to an empty combo selects the first one. Without -1 a level would look
        // chosen although no table is open.
        combo->setCurrentIndex(-1);
    }
    PoolPanels->setCurrentWidget(m_start);
}

void TPoolPanel::closeTables()
{
    m_normal.close();
    m_prog.close();
    m_normalSource->refresh();
    m_progSource->refresh();
}

// Opens the table of the chosen level for one kind of pool; the flag selects table, source, level
// text and grid together, so the two kinds cannot mix.
void TPoolPanel::pickLevel(bool normal, const QString& level)
{
    const std::string text = level.toStdString();
    // A text none of the seven leaves the grid as it was.
    const auto tables = schemes::poolTables(text);
    if (!tables)
        return;
    store::Table& table = normal ? m_normal : m_prog;
    ui::DataSource* source = normal ? m_normalSource : m_progSource;
    std::string& picked = normal ? m_normalLevel : m_progLevel;
    // The old level is let go before the new one is checked. If its tables are missing, the grid
    // is left without a table and the level text empty, instead of showing the former level under
    // the new name.
    table.close();
    picked.clear();
    source->refresh();
    if (auto missing = schemes::missingLevelTables(m_host.database(), text)) {
        ui::messages().info(QString::fromStdString(*missing));
        return;
    }
    table.setDatabase(m_host.database());
    table.setTableName(normal ? tables->normalSet : tables->progSet);
    table.open();
    // Set only once open() has returned, so the text names a level whose table was really opened.
    picked = text;
    source->refresh();
    (normal ? NormalGrid : ProgGrid)->setFocus();
}

void TPoolPanel::deleteCurrent(store::Table& table, ui::DataSource* source)
{
    // Does nothing before a level is picked or when the table has no row, so the button needs no
    // enabling or disabling.
    if (!table.isOpen() || !table.hasRow())
        return;
    table.deleteRow();
    source->refresh();
}

// The common end of both OK buttons: a refusal is shown and the page stays for correction, while
// an empty value returns to the start of the window.
void TPoolPanel::done(const std::optional<std::string>& refused)
{
    if (refused) {
        ui::messages().info(QString::fromStdString(*refused));
        return;
    }
    m_host.showStart();
}

void TPoolPanel::NormalOKBtnClick()
{
    // A value still being typed in a cell is written first, or the engine would work without it.
    NormalGrid->commitOpenEdit();
    done(schemes::applyNormalTemplate(m_host.database(), m_normalLevel));
}

void TPoolPanel::ProgOKBtnClick()
{
    ProgGrid->commitOpenEdit();
    const auto refused = schemes::computeLadder(m_host.database(), m_progLevel, BRatioEdit->text().toStdString(),
                                                ERatioEdit->text().toStdString());
    // computeLadder() works through the database and not through m_prog, so the grid is refreshed
    // to show its result. This comes before done(), and so happens after a refusal too.
    m_progSource->refresh();
    done(refused);
}
