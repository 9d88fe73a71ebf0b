// The print options' handlers: the showing that prepares the race, the modes, the
// payout panels, "Effect Changes Made" and the two prints.
#include "TRaceNomSelectWindow.h"
#include "TRaceViewWindow.h"
#include "TTextWindow.h"
#include "level_pool_tables.h"
#include "member_bird_totals.h"
#include "organisation/organisation_facts.h"
#include "print_dispatch.h"
#include "progressive_payouts.h"
#include "race_preparation.h"
#include "scheme_listing.h"
#include "store/bound_table.h"
#include "ui/button_label.h"
#include "ui/colours.h"
#include "ui/controls.h"
#include "ui/data_grid.h"
#include "ui/messages.h"
#include "ui/modal.h"
#include "ui/panel_stack.h"
#include "ui/saved_cursor.h"
#include "ui/shared_values.h"
#include "ui/window_registry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// A click on a mode label: blue turns maroon, any other colour blue.
void toggleColour(ui::ButtonLabel* label)
{
    // The current colour is read back from the palette, so the label itself holds the state: the
    // first click after a showing gives blue, the next maroon. The print goes by the shared modes,
    // not by this colour.
    const QColor next = label->palette().color(QPalette::WindowText) == QColor(Qt::blue) ? ui::maroon : QColor(Qt::blue);
    label->setHighlight(next, next);
}

// A label of the export window, when the program has that window.
QLabel* exportLabel(const char* name)
{
    // Null when there is no window registry, no export window or no label of that name, so callers
    // test the result.
    QWidget* exporter = ui::windows() ? ui::windows()->byClass("TTextWindow") : nullptr;
    return exporter ? exporter->findChild<QLabel*>(QLatin1String(name)) : nullptr;
}

}

std::string TRaceNomSelectWindow::raceName() const { return Label12->text().toStdString(); }

std::string TRaceNomSelectWindow::preparedRaceName() const { return raceName(); }

bool TRaceNomSelectWindow::exportAsked() const
{
    return CheckBox1->isChecked() || CheckBox2->isChecked() || CheckBox3->isChecked();
}

// Runs in a fixed order: name the race, close the tables, prepare the race, open the tables, then
// fill in the fields. The grids thus show what the preparation left behind.
void TRaceNomSelectWindow::FormShow()
{
    auto& shared = ui::shared();
    // Must come first: raceName() reads this label, and every call below works on that race.
    Label12->setText(QString::fromStdString(shared.resultRaceName));
    if (QLabel* label = exportLabel("Label12"))
        label->setText(Label12->text());
    for (store::Table* table : {&BTable, &SKTable, &PolTable, &PolpTable})
        store::closeAndUnbind(*table);
    // Resets what an earlier showing may have left: the clock choice, the panels in front and the
    // totals.
    RadioButton2->setChecked(true);
    OptionPlace->bringToFront(OptionPanels);
    TotalsPlace->bringToFront(Panel5);
    MemLabel->setText(QStringLiteral("0"));
    BirdLabel->setText(QStringLiteral("0"));

    const race::Level level = ui::shared().openLevel();
    results::Preparation prepared;
    {
        // The block ends the hourglass before the messages further down wait for an answer.
        ui::SavedCursor hourglass;
        prepared = results::prepareRace(m_database, raceName(), level,
                                        organisation::fixedOrganisationName(m_database));
    }
    // The pool tables differ by level, so their names are looked up at each showing.
    const results::LevelPoolTables pools = results::levelPoolTables(level);
    store::openBound(BTable, m_database, "ClubTemp");
    store::openBound(SKTable, m_database, "SchemeTemp");
    store::openBound(PolTable, m_database, pools.normal);
    store::openBound(PolpTable, m_database, pools.progressive);
    for (ui::DataSource* source : {&m_clubSource, &m_schemeSource, &m_normalSource, &m_progressiveSource})
        source->refresh();

    // Set when empty too: the date of a race picked before would otherwise be
    // printed into this race's release dates.
    DatEdit->setText(QString::fromStdString(prepared.raceDate));
    // Without a stored number the field keeps its text.
    if (const auto places = results::placesShownAtOpening(m_database, raceName()))
        PlaceEdit->setText(QString::number(*places));
    MemLabel->setText(QString::number(prepared.sums.members));
    BirdLabel->setText(QString::number(prepared.sums.pigeons));
    // The two notices are independent and both can appear. They come after the sums are filled in,
    // so the figures they concern are already on the window.
    if (prepared.membersDiffer)
        ui::messages().info(QString::fromUtf8(results::membersDifferMessage));
    if (prepared.pigeonsDiffer)
        ui::messages().info(QString::fromUtf8(results::pigeonsDifferMessage));

    shared.progressivePoolPrintMode = race::PrintMode::None;
    shared.normalPoolPrintMode = race::PrintMode::None;
    shared.nominationPrintMode = race::PrintMode::None;
    PlaceEdit->setFocus();
}

// Undoes what a payout panel or the scheme list left disabled, so the next showing starts with
// both print buttons enabled. The shared print modes are left alone, because BitBtn1Click reads
// them after it has called close(); the next showing clears them.
void TRaceNomSelectWindow::FormClose()
{
    BitBtn9->setEnabled(true);
    BitBtn1->setEnabled(true);
    turnModeLabelsMaroon();
    for (store::Table* table : {&BTable, &SKTable, &PolTable, &PolpTable})
        store::closeAndUnbind(*table);
}

void TRaceNomSelectWindow::turnModeLabelsMaroon()
{
    for (ui::ButtonLabel* label : {NomWith, NomSep, NorWith, NorSep, Progsep})
        label->setHighlight(ui::maroon, ui::maroon);
}

// This label and NomSep write the same shared mode, so the last one clicked decides where
// nominations print.
void TRaceNomSelectWindow::NomWithMouseDown()
{
    ui::shared().nominationPrintMode = race::PrintMode::By;
    toggleColour(NomWith);
}

void TRaceNomSelectWindow::NomSepMouseDown()
{
    ui::shared().nominationPrintMode = race::PrintMode::Apart;
    toggleColour(NomSep);
}

// Normal pools have a mode of their own, so this choice leaves the nominations as they were.
void TRaceNomSelectWindow::NorWithMouseDown()
{
    ui::shared().normalPoolPrintMode = race::PrintMode::By;
    toggleColour(NorWith);
}

void TRaceNomSelectWindow::NorSepMouseDown()
{
    ui::shared().normalPoolPrintMode = race::PrintMode::Apart;
    toggleColour(NorSep);
}

// Brings a payout panel forward at the row of the prepared race, or at the first row when the race
// has none.
void TRaceNomSelectWindow::showPayoutPanel(QWidget* panel, store::Table& pools, ui::DataSource& source)
{
    OptionPlace->bringToFront(panel);
    if (!pools.findKey({raceName()}))
        pools.first();
    source.refresh();
    // The normal print waits until "Completed" is accepted, so it cannot start while payouts are
    // being entered.
    BitBtn1->setEnabled(false);
}

void TRaceNomSelectWindow::BitBtn3Click() { showPayoutPanel(Panel6, PolTable, m_normalSource); }

void TRaceNomSelectWindow::BitBtn6Click() { showPayoutPanel(Panel7, PolpTable, m_progressiveSource); }

void TRaceNomSelectWindow::BitBtn4Click()
{
    // Stores the cell still being typed before the grid goes out of sight.
    DBGrid2->commitOpenEdit();
    OptionPlace->bringToFront(OptionPanels);
    BitBtn1->setEnabled(true);
}

// The open edit is committed first so that the last amount typed counts in the completion, and the
// grid is refreshed before the messages so that it shows the outcome behind them. While the
// payouts are incomplete the panel stays in front and the normal print stays disabled.
void TRaceNomSelectWindow::BitBtn5Click()
{
    DBGrid3->commitOpenEdit();
    const results::CompletedOutcome outcome = results::completeProgressivePayouts(PolpTable, raceName());
    m_progressiveSource.refresh();
    for (const std::string& message : outcome.messages)
        ui::messages().info(QString::fromStdString(message));
    if (!outcome.complete)
        return;
    OptionPlace->bringToFront(OptionPanels);
    BitBtn1->setEnabled(true);
}

void TRaceNomSelectWindow::ProgsepMouseDown()
{
    ui::shared().progressivePoolPrintMode = race::PrintMode::Apart;
    toggleColour(Progsep);
    // Works on the open table itself, so the grid needs the refresh that follows.
    results::restoreProgressiveBalances(PolpTable);
    m_progressiveSource.refresh();
}

// Checks only the typed texts, without the database, and reports one problem at a time. The
// callers test separately for an empty number of places.
bool TRaceNomSelectWindow::entriesFit()
{
    const auto problem = results::checkPrintEntries({PlaceEdit->text().toStdString(), DatEdit->text().toStdString()});
    if (!problem)
        return true;
    ui::messages().info(QString::fromUtf8(problem->message));
    (problem->field == results::PrintField::Places ? PlaceEdit : DatEdit)->setFocus();
    return false;
}

bool TRaceNomSelectWindow::dateAgreed()
{
    results::PrintDateCheck check;
    {
        // The hourglass ends with this block, before a refusal is shown or a question asked.
        ui::SavedCursor hourglass;
        check = results::checkPrintDate(m_database, raceName(),
                                        {PlaceEdit->text().toStdString(), DatEdit->text().toStdString()});
    }
    if (check.refusal)
        ui::messages().info(QString::fromStdString(*check.refusal));
    // A refusal settles it without a question; with neither refusal nor question the date is
    // agreed; otherwise the answer decides.
    const bool agreed =
        !check.refusal && (!check.question || ui::messages().confirm(QString::fromStdString(*check.question)));
    if (!agreed)
        DatEdit->setFocus();
    return agreed;
}

// Checks the entries, stores them, closes the window and then runs the print steps one by one.
// Each way out before close() leaves the window open with the focus on the field to correct.
void TRaceNomSelectWindow::BitBtn1Click()
{
    // The order matters: the date is compared with the race only once both texts are fit, and
    // nothing is stored until both checks pass.
    if (!entriesFit() || !dateAgreed())
        return;
    const race::Level level = ui::shared().openLevel();
    results::StoredEntries stored;
    {
        ui::SavedCursor hourglass;
        stored = results::storePrintEntries(m_database, raceName(), level,
                                            {PlaceEdit->text().toStdString(), DatEdit->text().toStdString()});
    }
    // Storing can still refuse after the checks have passed; no print starts then.
    if (stored.refusal) {
        ui::messages().info(QString::fromStdString(*stored.refusal));
        DatEdit->setFocus();
        return;
    }
    // From here on the number as stored counts, not as typed: the field, the shared value and the
    // test for empty all use it.
    const std::string& places = stored.places;
    PlaceEdit->setText(QString::fromStdString(places));
    auto& shared = ui::shared();
    shared.placesToPrint = places;
    // Comes after the storing, so a missing number stops only the print.
    if (places.empty()) {
        ui::messages().info(QString::fromUtf8(results::noPlacesMessage));
        PlaceEdit->setFocus();
        return;
    }
    const QString race = Label12->text();
    close();
    // Copied once, before the first report window opens, so all steps of this run follow the same
    // choices.
    const results::PrintModes modes{shared.nominationPrintMode, shared.normalPoolPrintMode,
                                    shared.progressivePoolPrintMode};
    auto* exporter = ui::windows() ? dynamic_cast<TTextWindow*>(ui::windows()->byClass("TTextWindow")) : nullptr;
    // Drops the sheet kept by an earlier run, so the export cannot pick up another race's result.
    if (exporter)
        exporter->keptResult.reset();
    for (results::PrintStep step : results::normalPrintSteps(modes, exportAsked())) {
        // The separate page replaces the sheet: the files still want the result before it.
        if (step == results::PrintStep::SeparatePage && exporter && exportAsked())
            exporter->keptResult = results::keepResultSheet(m_database);
        // Report windows are shown and closed in turn. The export window is the exception: it is
        // brought forward and left open for the user.
        if (step != results::PrintStep::ExportWindow) {
            ui::showAndClose(results::printStepWindow(step, level));
            continue;
        }
        // Names the race before the window comes forward, from the copy taken before this one
        // closed.
        if (QLabel* label = exportLabel("Label18"))
            label->setText(race);
        if (ui::windows())
            ui::bringForward(ui::windows()->byClass(results::printStepWindow(step, level)));
    }
}

// Lists the schemes for the prepared race in place of the totals. Both print buttons stay disabled
// until a scheme is clicked or the window closes.
void TRaceNomSelectWindow::BitBtn9Click()
{
    if (!entriesFit())
        return;
    ui::shared().placesToPrint = PlaceEdit->text().toStdString();
    results::listSchemesForRace(m_database, raceName());
    SKTable.first();
    m_schemeSource.refresh();
    TotalsPlace->bringToFront(Panel9);
    BitBtn9->setEnabled(false);
    BitBtn1->setEnabled(false);
}

void TRaceNomSelectWindow::DBGrid4CellClick()
{
    // An empty list has no row to pick; the entries are checked again because they can be edited
    // while the list is showing.
    if (!SKTable.hasRow() || !entriesFit())
        return;
    // Read before the list is cut down to this scheme, which can change the current row.
    const std::string scheme = SKTable.asString("SchemeName");
    ui::shared().printSchemeName = scheme;
    results::keepSchemeOnly(m_database, scheme);
    m_schemeSource.refresh();
    if (PlaceEdit->text().isEmpty()) {
        ui::messages().info(QString::fromUtf8(results::noPlacesMessage));
        PlaceEdit->setFocus();
    } else {
        // Taken before the window closes, then used to choose the report window. The scheme itself
        // travels in the shared printSchemeName.
        const race::Level level = ui::shared().openLevel();
        close();
        ui::showAndClose(results::printStepWindow(results::PrintStep::LevelReport, level));
    }
    // Reached with and without a print, so a missing number of places does not leave the buttons
    // disabled.
    BitBtn9->setEnabled(true);
    BitBtn1->setEnabled(true);
}

void TRaceNomSelectWindow::BitBtn2Click()
{
    // Without this the figure still being typed would be missing from the totals.
    DBGrid1->commitOpenEdit();
    race::Totals totals;
    {
        ui::SavedCursor hourglass;
        totals = results::applyMemberBirdTotals(m_database, raceName(), ui::shared().openLevel());
    }
    MemLabel->setText(QString::number(totals.members));
    BirdLabel->setText(QString::number(totals.pigeons));
    // The level pass numbered the race again: nominations wait for a new choice.
    ui::shared().nominationPrintMode = race::PrintMode::None;
    // Label18 joins the two nomination labels here and loses its green.
    for (ui::ButtonLabel* label : {NomWith, NomSep, Label18})
        label->setHighlight(ui::maroon, ui::maroon);
    m_clubSource.refresh();
}

void TRaceNomSelectWindow::BitBtn7Click()
{
    // Lives on the stack for one modal showing and is destroyed on return, before its parent.
    TRaceViewWindow viewer(m_database, raceName(), this);
    ui::showModal(viewer);
}
