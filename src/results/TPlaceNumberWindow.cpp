/*
 * Lets the user edit the places per race in two grids, one for the organisation and one for the
 * scheme picked in the combo box. FormShow() opens both tables and lists the schemes, picking a
 * scheme loads its rows into the second grid, and FormClose() stores open edits and releases the
 * tables. Each Apply commits its own grid, marks the print menu, raises the shared flags and
 * closes the window. The flags are how the choice outlives the window.
 */
#include "TPlaceNumberWindow.h"

#include "TPrintWindow.h"
#include "scheme_places.h"
#include "store/bound_table.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/guard.h"
#include "ui/messages.h"
#include "ui/variable_places.h"
#include "ui/window_registry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

const std::vector<ui::GridColumn> placesColumns = {{"RaceName", {}}, {"Places", {}, Qt::AlignRight | Qt::AlignVCenter}};

// Does nothing when the registry yields no print menu; the shared flags are set by the callers in
// either case.
void markPrintMenu()
{
    if (auto* menu = ui::persistent<TPrintWindow>())
        menu->markVariablePlacesApplied();
}

}

TPlaceNumberWindow::TPlaceNumberWindow(std::string database, QWidget* parent)
    : ui::FormDialog(parent), m_database(std::move(database))
{
    setObjectName(QStringLiteral("PlaceNumberWindow"));
    setWindowTitle(QStringLiteral("Variable Places"));
    m_placesSource = new ui::DataSource(m_places, this);
    m_placesTempSource = new ui::DataSource(m_placesTemp, this);

    Label1 = ui::named<QLabel>(this, "Label1", QStringLiteral("Change Places to apply "));
    Label2 = ui::named<QLabel>(this, "Label2", QStringLiteral("to Variable Places"));
    BitBtn1 = ui::named<QPushButton>(this, "BitBtn1", QStringLiteral("Apply Variable Race Places Below"));
    DBGrid1 = ui::named<ui::DataGrid>(this, "DBGrid1");
    Label3 = ui::named<QLabel>(this, "Label3", QStringLiteral("First do Selected Members if any"));
    Label4 = ui::named<QLabel>(this, "Label4", QStringLiteral("Selected Members - Own Scheme"));
    Label5 = ui::named<QLabel>(this, "Label5", QStringLiteral("Select Scheme to Apply Variables"));
    ComboBox1 = ui::named<QComboBox>(this, "ComboBox1");
    BitBtn2 = ui::named<QPushButton>(this, "BitBtn2", QStringLiteral("Apply to Scheme Variable Below"));
    DBGrid2 = ui::named<ui::DataGrid>(this, "DBGrid2");
    for (auto [grid, source] : {std::pair{DBGrid1, m_placesSource}, {DBGrid2, m_placesTempSource}}) {
        grid->bind(source, placesColumns);
        grid->setEditable(true);
    }

    auto* layout = new QGridLayout(this);
    int row = 0;
    // A null on the left leaves that cell empty, so the scheme label and the combo box stand in
    // the right column only.
    for (auto [left, right] : {std::pair<QWidget*, QWidget*>{Label1, Label3}, {Label2, Label4}, {nullptr, Label5},
                               {nullptr, ComboBox1}, {BitBtn1, BitBtn2}, {DBGrid1, DBGrid2}}) {
        if (left)
            layout->addWidget(left, row, 0);
        layout->addWidget(right, row, 1);
        ++row;
    }
    // After six pairs `row` is 6, so row 5, the one with the grids, takes the spare height.
    layout->setRowStretch(row - 1, 1);

    // `activated` comes only from a choice by the user, so filling the box or resetting its index
    // in FormShow() loads no scheme.
    connect(ComboBox1, &QComboBox::activated, this, ui::guard([this] { ComboBox1Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, ui::guard([this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, ui::guard([this] { BitBtn2Click(); }));
}

void TPlaceNumberWindow::FormShow()
{
    store::openBound(m_places, m_database, "RacePlaces");
    store::openBound(m_placesTemp, m_database, "RacePlacesTemp");
    m_placesSource->refresh();
    m_placesTempSource->refresh();
    ComboBox1->clear();
    ComboBox1->setCurrentText({});
    const results::SelectedSchemes schemes = results::selectedMemberSchemes(m_database);
    for (const std::string& name : schemes.schemes)
        ComboBox1->addItem(QString::fromStdString(name));
    // Adding the first item to an empty combo box selects it. Clearing the index makes the user
    // pick a scheme, and keeps BitBtn2Click() from taking the first one as chosen.
    ComboBox1->setCurrentIndex(-1);
    if (schemes.clash)
        ui::messages().info(QString::fromStdString(*schemes.clash));
}

void TPlaceNumberWindow::ComboBox1Click()
{
    results::loadSchemePlaces(m_database, ComboBox1->currentText().toStdString());
    // The rows were replaced through the database, so the table goes back to its first row before
    // the grid is told to read it again.
    m_placesTemp.first();
    m_placesTempSource->refresh();
}

void TPlaceNumberWindow::BitBtn1Click()
{
    DBGrid1->commitOpenEdit();
    markPrintMenu();
    // Only the organisation's places are switched on here; the scheme flag keeps the value it had.
    ui::variablePlacesFlags().racePlaces = true;
    close();
}

void TPlaceNumberWindow::BitBtn2Click()
{
    // Must come before the write-back, or a value still being typed would be missing from the rows
    // that are copied to the scheme.
    DBGrid2->commitOpenEdit();
    // The name in the box tells which scheme the rows belong to, so with no pick there is nothing
    // to write back to.
    if (!ComboBox1->currentText().isEmpty())
        results::writeBackSchemePlaces(m_database, ComboBox1->currentText().toStdString());
    markPrintMenu();
    ui::VariablePlacesFlags& flags = ui::variablePlacesFlags();
    flags.racePlaces = true;
    flags.schemeRacePlaces = true;
    close();
}

void TPlaceNumberWindow::FormClose()
{
    // Rows left half-typed are kept, as leaving the row would keep them.
    DBGrid1->commitOpenEdit();
    DBGrid2->commitOpenEdit();
    // The tables may close only after both commits, which still write to them; the refreshes
    // follow so that the grids take up the closed state.
    store::closeAndUnbind(m_places);
    store::closeAndUnbind(m_placesTemp);
    m_placesSource->refresh();
    m_placesTempSource->refresh();
}
