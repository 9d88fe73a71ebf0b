/*
 * Builds the groups of controls for the capture and hands them back as structs of plain pointers,
 * which own nothing. A builder makes its panel or group under the parent it is given, puts named
 * controls in it, binds lists and grids to the caller's data sources and lays everything out. No
 * signal is connected here, so what a button does is left to the caller, as is placing the
 * finished panel in a window or stack.
 */
#include "pre_race_panels.h"

#include "registers/station_controls.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/lookup_list.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <utility>

namespace registers {

namespace {

// Read with the same index as PercentageControls::places, so the two must keep the same length and
// order.
const char* const placeCaptions[12] = {"1st", "2nd", "3rd", "4th", "5th",  "6th",
                                       "7th", "8th", "9th", "10th", "11th", "12th"};

}

// The label belongs to the parent, but the caller still has to add it to a layout.
QLabel* captureHeading(QWidget* parent, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    ui::setTitleFont(*label, 1.2);
    return label;
}

BirdFieldControls buildBirdFields(QWidget* parent)
{
    // The braces set every pointer to null until its control is made.
    BirdFieldControls c{};
    c.panel = colouredPanel(parent, "MainPanel");
    auto* grid = new QGridLayout(c.panel);
    c.ring = entryField(c.panel, "RingEdit", 8);
    c.letters = entryField(c.panel, "LetEdit", 10);
    c.year = entryField(c.panel, "YearEdit", 4);
    c.write = plainButton(c.panel, "WriteBitBtn", QStringLiteral("Write"));
    const std::pair<const char*, QLineEdit*> fields[] = {{"RingNo", c.ring}, {"Letters", c.letters}, {"Year", c.year}};
    // Captions go in row 0 and edits in row 1. The column moves on only after the edit is placed,
    // so the three fields take columns 0 to 2 and the Write button gets 3.
    int column = 0;
    for (const auto& [caption, edit] : fields) {
        grid->addWidget(new QLabel(QLatin1String(caption), c.panel), 0, column);
        grid->addWidget(edit, 1, column++);
    }
    grid->addWidget(c.write, 1, column);
    // The empty row 2 takes the spare height, which keeps captions and edits together at the top.
    grid->setRowStretch(2, 1);
    return c;
}

NominationFormControls buildNominationForm(QWidget* parent, ui::DataSource* types, ui::DataSource* levels,
                                           const NominationFormNames& names)
{
    NominationFormControls c{};
    c.group = ui::named<QGroupBox>(parent, "CreateGroup", QStringLiteral("Create Nomination"));
    auto* grid = new QGridLayout(c.group);
    c.name = entryField(c.group, names.name, 30);
    c.value = entryField(c.group, names.value, 12);
    c.type = ui::named<ui::LookupList>(c.group, "NominationTypeDBLookupComboBox");
    c.type->bind(types, "NomsType");
    c.level = ui::named<ui::LookupList>(c.group, "NominationLevelDBLookupComboBox");
    c.level->bind(levels, "NomsLevel");
    c.level->setMaxVisibleItems(4);
    // QWidget is the common base that lets edits and lookup lists share one table; its order is
    // the order of the grid rows, 0 to 3.
    const std::pair<const char*, QWidget*> rows[] = {
        {"Nomination Name", c.name}, {"Money Value", c.value}, {"Type", c.type}, {"Level", c.level}};
    int row = 0;
    for (const auto& [caption, control] : rows) {
        grid->addWidget(new QLabel(QLatin1String(caption), c.group), row, 0);
        grid->addWidget(control, row++, 1);
    }
    return c;
}

PercentageControls buildPercentagePanel(QWidget* parent, const char* panelName, const char* addName)
{
    PercentageControls c{};
    c.panel = colouredPanel(parent, panelName);
    auto* grid = new QGridLayout(c.panel);
    // The heading spans the six columns that the places below it use.
    grid->addWidget(captureHeading(c.panel, QStringLiteral("Enter % of how Nom to be paid")), 0, 0, 1, 6);
    for (std::size_t i = 0; i < c.places.size(); ++i) {
        // Six places stand side by side, and each such line needs two grid rows, caption above
        // edit. For i = 7, the "8th", the caption is at row 1 + 1 * 2 = 3, column 1, and the edit
        // at row 4.
        const int row = 1 + static_cast<int>(i / 6) * 2;
        const int column = static_cast<int>(i % 6);
        // Index 0 is named "Ed1". The temporary string lives until the call returns, so its
        // c_str() pointer holds for that long.
        c.places[i] = entryField(c.panel, ("Ed" + std::to_string(i + 1)).c_str(), 5);
        grid->addWidget(new QLabel(QLatin1String(placeCaptions[i]), c.panel), row, column);
        grid->addWidget(c.places[i], row + 1, column);
    }
    c.prize = entryField(c.panel, "PrizeEdit", 12);
    c.add = plainButton(c.panel, addName, QStringLiteral("Add Nomination"));
    // The places end in row 4, so row 5 is free for the prize and the button; label, edit and
    // button take two columns each.
    grid->addWidget(new QLabel(QStringLiteral("Total Prize Money"), c.panel), 5, 0, 1, 2);
    grid->addWidget(c.prize, 5, 2, 1, 2);
    grid->addWidget(c.add, 5, 4, 1, 2);
    return c;
}

// Two independent panels come from one call; neither is shown or hidden here, as the window adds
// both to its stack.
PoolPanelControls buildPoolPanels(QWidget* parent, ui::DataSource* progressive, ui::DataSource* normal)
{
    PoolPanelControls c{};
    c.progressive = colouredPanel(parent, "Panel8");
    auto* prog = new QVBoxLayout(c.progressive);
    c.stakes = ui::named<ui::DataGrid>(c.progressive, "DBGrid4");
    c.stakes->bind(progressive, {{"PoolAmount", {}}, {"Cost", {}}, {"Payout", {}}});
    // A click marks the whole row, because a stake is chosen as a record and not as a cell.
    c.stakes->setSelectionBehavior(QAbstractItemView::SelectRows);
    c.ok = plainButton(c.progressive, "ProgOk", QStringLiteral("OK"));
    prog->addWidget(captureHeading(c.progressive, QStringLiteral("Progressive Pools")));
    prog->addWidget(new QLabel(QStringLiteral("Select level to Pool Bird at:"), c.progressive));
    // The grid is the one item with a stretch factor, so it takes the spare height.
    prog->addWidget(c.stakes, 1);
    prog->addWidget(c.ok);

    c.normal = colouredPanel(parent, "Panel7");
    auto* norm = new QVBoxLayout(c.normal);
    c.pools = ui::named<ui::DataGrid>(c.normal, "DBGrid5");
    c.pools->bind(normal, {{"Name", {}}, {"Value", {}}, {"P1st", {}}, {"P2nd", {}}, {"P3rd", {}}, {"Total", {}}});
    c.pools->setSelectionBehavior(QAbstractItemView::SelectRows);
    c.completed = plainButton(c.normal, "CompletedBitBtn", QStringLiteral("Completed"));
    norm->addWidget(captureHeading(c.normal, QStringLiteral("Normal Pools")));
    norm->addWidget(new QLabel(QStringLiteral("Select the Pool to use"), c.normal));
    norm->addWidget(c.pools, 1);
    // Made without a parent; norm takes it over when it is added below.
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Prize Money :"), c.normal));
    // The stretch pushes "Completed" to the right edge.
    bottom->addStretch();
    bottom->addWidget(c.completed);
    norm->addLayout(bottom);
    return c;
}

// Makes no panel of its own: the labels become children of the parent, while the layout comes back
// without an owner, so the caller must add it to one of its own layouts. More may be added beneath
// the notes first.
QVBoxLayout* buildCaptureNotes(QWidget* parent)
{
    auto* notes = new QVBoxLayout;
    notes->addWidget(captureHeading(parent, QStringLiteral("These birds will appear in the Race Result")));
    notes->addWidget(captureHeading(parent, QStringLiteral("Important")));
    for (const char* note : {"Capture birds as on the E Clock otherwise", "when importing they will not match",
                             "Change bird detail in Grid if wrong"})
        notes->addWidget(new QLabel(QLatin1String(note), parent));
    return notes;
}

}
