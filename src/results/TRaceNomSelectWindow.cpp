/*
 * Builds the controls of the print options window and wires them to the handlers. The constructor
 * runs one build step, which makes the fixed controls itself and calls a helper for each larger
 * panel. Panels that share a place on the window go into one of two stacks, where the handlers
 * bring forward the one wanted. The grids are bound here to data sources over tables that are
 * opened only when the window is shown, so nothing here reads the database.
 */
#include "TRaceNomSelectWindow.h"

#include "ui/aqua_focus.h"
#include "ui/button_label.h"
#include "ui/buttons.h"
#include "ui/colours.h"
#include "ui/data_grid.h"
#include "ui/panel_stack.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Starts the label maroon, the colour from which a click turns it blue. The label is also the
// context of the connection, so the connection ends when the label is destroyed.
template <class Handler>
ui::ButtonLabel* modeLabel(QWidget* parent, const char* name, const QString& caption, Handler handler)
{
    auto* label = ui::named<ui::ButtonLabel>(parent, name, caption);
    label->setHighlight(ui::maroon, ui::maroon);
    QObject::connect(label, &ui::ButtonLabel::mouseDown, label, ui::guard(std::move(handler)));
    return label;
}

// Puts controls that already exist into a titled box, top to bottom in list order. Adding them to
// the box's layout makes the box their parent in place of the one they were created with.
QGroupBox* groupOf(QWidget* parent, const char* name, const QString& title, std::initializer_list<QWidget*> controls)
{
    auto* box = ui::named<QGroupBox>(parent, name, title);
    auto* layout = new QVBoxLayout(box);
    for (QWidget* control : controls)
        layout->addWidget(control);
    return box;
}

}

// The alias is only kept here; the handlers open the tables with it at each showing.
TRaceNomSelectWindow::TRaceNomSelectWindow(std::string database, QWidget* parent)
    : ui::FormDialog(parent), m_database(std::move(database))
{
    setObjectName(QStringLiteral("RaceNomSelectWindow"));
    setWindowTitle(QStringLiteral("Select Nominatons Print Options"));
    buildControls();
}

TRaceNomSelectWindow::~TRaceNomSelectWindow() = default;

void TRaceNomSelectWindow::buildControls()
{
    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("Select where to print Pools and Nominations"));
    ui::setTitleFont(*Label1, 1.2);
    Label3 = ui::named<QLabel>(this, "Label3", QStringLiteral("Enter Number of Places to View/Print"));
    Label5 = ui::named<QLabel>(this, "Label5", QStringLiteral("Bird and Member Numbers"));

    Panel4 = ui::named<QWidget>(this, "Panel4");
    Label4 = ui::named<QLabel>(Panel4, "Label4", QStringLiteral("Number of Places"));
    PlaceEdit = ui::named<QLineEdit>(Panel4, "PlaceEdit");
    Label12 = ui::named<QLabel>(Panel4, "Label12", QString());
    Label13 = ui::named<QLabel>(Panel4, "Label13", QStringLiteral("RaceDate"));
    Label14 = ui::named<QLabel>(Panel4, "Label14", QStringLiteral("mm/dd/yyyy"));
    DatEdit = ui::named<QLineEdit>(Panel4, "DatEdit");
    // Three columns: the race name spans all of them, and the date pattern stands in the third,
    // right of the date field.
    auto* places = new QGridLayout(Panel4);
    places->addWidget(Label12, 0, 0, 1, 3);
    places->addWidget(Label4, 1, 0);
    places->addWidget(PlaceEdit, 1, 1);
    places->addWidget(Label13, 2, 0);
    places->addWidget(DatEdit, 2, 1);
    places->addWidget(Label14, 2, 2);

    OptionPlace = ui::named<ui::PanelStack>(this, "OptionPlace");
    // The grid and button members are filled in by the call through its reference arguments, so
    // they are valid only after it returns. The click handler is run through `this`, not through
    // the button.
    Panel6 = buildPayoutPanel({"Panel6", "DBGrid2", "BitBtn4"}, DBGrid2, m_normalSource, {"RaceName", "Name", "Total"},
                              BitBtn4, [this] { BitBtn4Click(); });
    Panel7 = buildPayoutPanel({"Panel7", "DBGrid3", "BitBtn5"}, DBGrid3, m_progressiveSource,
                              {"PoolAmount", "PrizeMoney", "RaceName"}, BitBtn5, [this] { BitBtn5Click(); });
    // Comes after the payout panel is built, because the label is a child of that panel.
    Label18 = modeLabel(Panel7, "Label18", QStringLiteral("All Prize money must be entered"),
                        [this] { NomSepMouseDown(); });
    // Replaces the maroon that modeLabel has just set.
    Label18->setHighlight(Qt::darkGreen, Qt::darkGreen);
    // The cast holds because buildPayoutPanel gives its panel a QVBoxLayout; a change of layout
    // there must be followed here. Index 0 puts the label above the grid.
    static_cast<QVBoxLayout*>(Panel7->layout())->insertWidget(0, Label18);
    OptionPanels = buildOptionPanels();
    for (QWidget* panel : {Panel6, Panel7, OptionPanels})
        OptionPlace->addPanel(panel);

    TotalsPlace = ui::named<ui::PanelStack>(this, "TotalsPlace");
    // The scheme list and the totals share one place: a showing starts with the totals, and "Print
    // Scheme Race Results" brings the list forward.
    Panel9 = buildSchemePanel();
    Panel5 = buildTotalsPanel();
    TotalsPlace->addPanel(Panel9);
    TotalsPlace->addPanel(Panel5);

    CheckBox1 = ui::named<QCheckBox>(this, "CheckBox1", QStringLiteral("CVS/Excel"));
    CheckBox2 = ui::named<QCheckBox>(this, "CheckBox2", QStringLiteral("HTML"));
    CheckBox3 = ui::named<QCheckBox>(this, "CheckBox3", QStringLiteral("Text"));
    // The boxes are independent, so several formats can be asked for at once; one tick is enough
    // for exportAsked.
    GroupBox1 = groupOf(this, "GroupBox1", QStringLiteral("Save Race AS"), {CheckBox1, CheckBox2, CheckBox3});
    RadioButton1 = ui::named<QRadioButton>(this, "RadioButton1", QStringLiteral("Yes"));
    RadioButton2 = ui::named<QRadioButton>(this, "RadioButton2", QStringLiteral("No"));
    // The two buttons exclude each other because the box becomes their common parent. Each showing
    // starts on "No".
    GroupBox2 = groupOf(this, "GroupBox2", QStringLiteral("Print Clock Detail on Race  Result"),
                        {RadioButton1, RadioButton2});
    Label17 = ui::named<QLabel>(this, "Label17", QStringLiteral("Add Note to end of Race Result"));
    Edit1 = ui::named<QLineEdit>(this, "Edit1");
    BitBtn1 = ui::button(this, "BitBtn1", QStringLiteral("Print Normal Race Result"), [this] { BitBtn1Click(); });
    BitBtn9 = ui::button(this, "BitBtn9", QStringLiteral("Print Scheme Race Results"), [this] { BitBtn9Click(); });

    // The window is split into two halves of equal stretch. In each half only the panel stack has
    // a stretch factor, so it takes the spare height while the other controls keep theirs.
    auto* left = new QVBoxLayout;
    left->addWidget(Label3);
    left->addWidget(Panel4);
    left->addWidget(Label1);
    left->addWidget(OptionPlace, 1);
    left->addWidget(GroupBox1);
    left->addWidget(GroupBox2);
    left->addWidget(Label17);
    left->addWidget(Edit1);
    auto* right = new QVBoxLayout;
    right->addWidget(Label5);
    right->addWidget(TotalsPlace, 1);
    right->addWidget(BitBtn1);
    right->addWidget(BitBtn9);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    ui::installAquaFocus({PlaceEdit});
    resize(900, 620);
}

// Makes the three boxes of print choices side by side. The labels and buttons are created on the
// outer panel first and move into their box when groupOf lays them out. Progressive pools offer
// only the separate page, so their box has one mode label where the others have two.
QWidget* TRaceNomSelectWindow::buildOptionPanels()
{
    QWidget* panels = ui::named<QWidget>(nullptr, "OptionPanels");
    NomWith = modeLabel(panels, "NomWith", QStringLiteral("Print Directly after Race Result"),
                        [this] { NomWithMouseDown(); });
    NomSep = modeLabel(panels, "NomSep", QStringLiteral("Print as a seperate page"), [this] { NomSepMouseDown(); });
    Panel1 = groupOf(panels, "Panel1", QStringLiteral("Nominations"), {NomWith, NomSep});

    NorWith = modeLabel(panels, "NorWith", QStringLiteral("Print Directly after Race Result"),
                        [this] { NorWithMouseDown(); });
    NorSep = modeLabel(panels, "NorSep", QStringLiteral("Print as a seperate page"), [this] { NorSepMouseDown(); });
    BitBtn3 = ui::button(panels, "BitBtn3", QStringLiteral("Enter Payout Amount"), [this] { BitBtn3Click(); });
    Panel2 = groupOf(panels, "Panel2", QStringLiteral("Normal Pools"), {NorWith, NorSep, BitBtn3});

    Progsep = modeLabel(panels, "Progsep", QStringLiteral("Print as a seperate page"), [this] { ProgsepMouseDown(); });
    BitBtn6 = ui::button(panels, "BitBtn6", QStringLiteral("Enter Payout Amounts"), [this] { BitBtn6Click(); });
    Panel3 = groupOf(panels, "Panel3", QStringLiteral("Progessive Pools"), {Progsep, BitBtn6});

    auto* layout = new QHBoxLayout(panels);
    layout->addWidget(Panel1);
    layout->addWidget(Panel2);
    layout->addWidget(Panel3);
    return panels;
}

// Serves both payout panels: an editable grid over a "Completed" button. `grid` and `completed`
// are references to the window's own pointers, set here for the handlers to use later. The columns
// follow the order of `fields`, so the normal pools show RaceName, Name, Total.
QWidget* TRaceNomSelectWindow::buildPayoutPanel(const PayoutNames& names, ui::DataGrid*& grid,
                                                ui::DataSource& source, const std::vector<const char*>& fields,
                                                QPushButton*& completed, std::function<void()> onCompleted)
{
    QWidget* panel = ui::named<QWidget>(nullptr, names.panel);
    grid = ui::named<ui::DataGrid>(panel, names.grid);
    std::vector<ui::GridColumn> columns;
    for (const char* field : fields)
        columns.push_back({field, {}});
    grid->bind(&source, std::move(columns));
    // Amounts are typed straight into the table, so an edit may still be open when "Completed" is
    // clicked; both click handlers commit it first.
    grid->setEditable(true);
    completed = ui::button(panel, names.completed, QStringLiteral("Completed"), std::move(onCompleted));
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(grid, 1);
    layout->addWidget(completed);
    return panel;
}

// The captions of MemLabel and BirdLabel are placeholders: a showing sets them to 0 and then to
// the sums of the prepared race. Typing in the grid does not move them; they follow when "Effect
// Changes Made" is clicked.
QWidget* TRaceNomSelectWindow::buildTotalsPanel()
{
    QWidget* panel = ui::named<QWidget>(nullptr, "Panel5");
    TotalCaption = ui::named<QLabel>(panel, "TotalCaption", QStringLiteral("Total for Organisation"));
    MemLabel = ui::named<QLabel>(panel, "MemLabel", QStringLiteral("Members"));
    BirdLabel = ui::named<QLabel>(panel, "BirdLabel", QStringLiteral("Birds"));
    DBGrid1 = ui::named<ui::DataGrid>(panel, "DBGrid1");
    DBGrid1->bind(&m_clubSource, {{"OrgName", {}}, {"Members", {}}, {"Pigeons", {}}});
    DBGrid1->setEditable(true);
    T = ui::named<QLabel>(panel, "T", QStringLiteral("To change total: Change Organisation Members and Birds"));
    BitBtn2 = ui::button(panel, "BitBtn2", QStringLiteral("Effect Changes Made"), [this] { BitBtn2Click(); });
    BitBtn7 = ui::button(panel, "BitBtn7", QStringLiteral("View Captured Data"), [this] { BitBtn7Click(); });
    auto* totals = new QHBoxLayout;
    totals->addWidget(TotalCaption);
    totals->addWidget(MemLabel);
    totals->addWidget(BirdLabel);
    auto* layout = new QVBoxLayout(panel);
    layout->addLayout(totals);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(T);
    layout->addWidget(BitBtn2);
    layout->addWidget(BitBtn7);
    return panel;
}

// Unlike the other grids this one is not made editable here: a click on a cell picks the scheme
// and starts its print.
QWidget* TRaceNomSelectWindow::buildSchemePanel()
{
    QWidget* panel = ui::named<QWidget>(nullptr, "Panel9");
    Label15 = ui::named<QLabel>(panel, "Label15", QStringLiteral("Select Scheme Race to Print"));
    DBGrid4 = ui::named<ui::DataGrid>(panel, "DBGrid4");
    DBGrid4->bind(&m_schemeSource, {{"SchemeName", {}}});
    // The handler gets no cell position; it takes the scheme from the current row of SKTable.
    connect(DBGrid4, &ui::DataGrid::cellClicked, this, ui::guard([this] { DBGrid4CellClick(); }));
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(Label15);
    layout->addWidget(DBGrid4, 1);
    return panel;
}
