// Nominations in "Calculate Races": the race's own ("Add Nominations" with the
// percentages panel, "Delete Selected Item") and a bird's ("Nominate Bird", the
// offer and choice lists, the two pool panels, "Selection Complete").
#include "TRaceCalc1Window.h"

#include "bird_entry.h"
#include "race_nomination_entry.h"
#include "selection_complete.h"

#include "race/pool_offers.h"
#include "registers/pre_race_capture.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/lookup_list.h"
#include "ui/shared_values.h"
#include "ui/text_conversion.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

using ui::qs;
using ui::str;

// The comparisons of the percentage fields are on their exact texts.
bool reads(const QLineEdit* field, const char* text) { return field->text() == QLatin1String(text); }

// Compared with the text of a pool offer, so it has to match that text letter for letter.
constexpr const char* provincialNormalPools = "Prov Normal Pools";

}

// A new name starts with value 0, so the value typed for the previous nomination is not carried
// over.
void TRaceCalc1Window::Edit2Exit() { Edit1->setText(QStringLiteral("0")); }

// The type and level lists open up when the value is entered and are shut again by BitBtn2Click
// once a nomination has been dealt with. That keeps the entry in the order name, value, type,
// level, percentages.
void TRaceCalc1Window::Edit1Enter() { nominationListsEnabled(true); }

void TRaceCalc1Window::nominationListsEnabled(bool enabled)
{
    NominationTypeDBLookupComboBox->setEnabled(enabled);
    NominationLevelDBLookupComboBox->setEnabled(enabled);
}

void TRaceCalc1Window::NominationTypeDBLookupComboBoxEnter() { NominationTypeDBLookupComboBox->showPopup(); }

void TRaceCalc1Window::NominationTypeDBLookupComboBoxClick() { focusField(NominationLevelDBLookupComboBox); }

void TRaceCalc1Window::NominationLevelDBLookupComboBoxEnter() { NominationLevelDBLookupComboBox->showPopup(); }

// Choosing a level starts the percentages afresh: the twelve places and the total go to "0", so
// what was typed for an earlier level is lost, and entry begins at the first place.
void TRaceCalc1Window::NominationLevelDBLookupComboBoxClick()
{
    bringToFront(Panel12);
    for (QLineEdit* place : places())
        place->setText(QStringLiteral("0"));
    PrizeEdit->setText(QStringLiteral("0"));
    focusField(Ed1);
}

// Checks the length of the name as soon as the level is known, since the check needs both. On a
// problem Panel3 is raised again over the percentages that the level click brought up, and the
// focus returns to the name.
void TRaceCalc1Window::NominationLevelDBLookupComboBoxExit()
{
    if (m_race.name.empty())
        return;
    const auto problem = race::nominationLengthCheck(database, m_race.name,
                                                     str(NominationLevelDBLookupComboBox->currentText()),
                                                     str(Edit2->text()));
    if (!problem)
        return;
    tell(*problem);
    focusField(Edit2);
    bringToFront(Panel3);
}

// Ed1Exit, Ed2Exit and Ed3Exit spare the user the remaining places for three common splits that
// add up to 100: 100, 50/50 and 50/30/20. Another split, such as 60/40, gets no jump. The texts
// have to match exactly, so "50.0" does not count as "50".
void TRaceCalc1Window::Ed1Exit()
{
    if (reads(Ed1, "100"))
        focusField(PrizeEdit);
}

void TRaceCalc1Window::Ed2Exit()
{
    if (reads(Ed1, "50") && reads(Ed2, "50"))
        focusField(PrizeEdit);
}

void TRaceCalc1Window::Ed3Exit()
{
    if (reads(Ed1, "50") && reads(Ed2, "30") && reads(Ed3, "20"))
        focusField(PrizeEdit);
}

// Collects the draft from both panels and leaves judging and storing to
// racecalc::addEntryNomination. Faults that break out of the switch end like a success, with the
// lists shut and the name field ready; those that return leave the lists as they are, so the entry
// can be corrected and sent again.
void TRaceCalc1Window::BitBtn2Click()
{
    using race::NominationFault;
    bringToFront(Panel3);
    race::NominationDraft draft{m_race.name,
                                str(Edit2->text()),
                                str(NominationTypeDBLookupComboBox->currentText()),
                                str(NominationLevelDBLookupComboBox->currentText()),
                                str(Edit1->text()),
                                str(PrizeEdit->text()),
                                {}};
    const std::array<QLineEdit*, 12> fields = places();
    for (std::size_t i = 0; i < fields.size(); ++i)
        draft.percentages[i] = str(fields[i]->text());
    // This changes what the field shows, not the draft: the empty value was already copied and
    // goes to the check as empty.
    if (draft.value.empty())
        Edit1->setText(QStringLiteral("0"));

    const race::NominationVerdict verdict = racecalc::addEntryNomination(database, draft);
    switch (verdict.fault) {
    case NominationFault::None:
        // The list takes the name as stored, not as typed, because BitBtn11Click looks for the
        // item by the name in the table.
        NominationListBox1->addItem(qs(verdict.storedName));
        m_nominationSource->refresh();
        break;
    case NominationFault::NoLevelOrType:
        if (verdict.levelMissing)   // a missing type alone adds nothing without a word
            tell(verdict.message);
        break;
    case NominationFault::Used: tell(verdict.message); break;
    case NominationFault::NotWholeNumber:
        // Nothing is stored: the figure is put right where it was typed.
        tell(verdict.message);
        if (verdict.number == race::NominationNumber::Value) {
            focusField(Edit1);
        } else {
            bringToFront(Panel12);
            // Places are numbered from 1 and the array from 0, so a fault at place 3 puts the
            // focus on fields[2]. Panel12 is raised first because Panel3 was brought over it at
            // the start.
            focusField(verdict.number == race::NominationNumber::Total
                           ? PrizeEdit
                           : fields[static_cast<std::size_t>(verdict.place - 1)]);
        }
        return;
    default:
        tell(verdict.message);
        focusField(Edit2);
        return;
    }
    nominationListsEnabled(false);
    focusField(Edit2);
}

// The grid has moved `NominationTemp` to the row clicked: the row "Delete Selected Item" deletes.
void TRaceCalc1Window::ExistingNominationDBGridCellClick() {}

// Deletes the nomination the table stands on, then takes its name off the offer list. An item that
// names a pool offer stays on the list even if the names are equal.
void TRaceCalc1Window::BitBtn11Click()
{
    if (m_race.name.empty() || !NomTempTable.isOpen() || !NomTempTable.hasRow())
        return;
    // The name is copied before the deletion, since the row it comes from is gone afterwards.
    const std::string name = NomTempTable.asString("NomName");
    racecalc::deleteEntryNomination(database, m_race.name, name);
    // The name is offered no more, from now on.
    for (int row = 0; row < NominationListBox1->count(); ++row)
        if (NominationListBox1->item(row)->text() == qs(name) && !race::findPoolOffer(name)) {
            // takeItem hands the item over to the caller, so it has to be deleted here. The loop
            // stops at once, because the rows behind it have moved up by one.
            delete NominationListBox1->takeItem(row);
            break;
        }
    m_nominationSource->refresh();
    m_resultSource->refresh();
}

// With no nominations there is nothing to choose from. With a single one that is no pool offer
// there is nothing to decide either, so it is taken and the bird completed without showing the
// lists. Otherwise Panel13 opens with an empty choice.
void TRaceCalc1Window::BitBtn15Click()
{
    if (NominationListBox1->count() == 0) {
        tell(registers::noNominationsText);
        return;
    }
    const QString only = NominationListBox1->item(0)->text();
    if (NominationListBox1->count() == 1 && !race::findPoolOffer(str(only))) {
        NominationListBox->addItem(only);
        selectionComplete();
        return;
    }
    NominationListBox->clear();
    bringToFront(Panel13);
    focusField(NominationListBox1);
}

// An ordinary nomination goes straight to the chosen list. A pool offer first opens its panel,
// Panel8 for a progressive pool and Panel7 for the rest, and the item is added from there by
// ProgOkClick or DBGrid5CellClick.
void TRaceCalc1Window::NominationListBox1Click(int row)
{
    const QListWidgetItem* item = NominationListBox1->item(row);
    if (!item)
        return;
    // The current row has to be set here, because the pool panels later read currentItem to learn
    // which offer their pick belongs to.
    NominationListBox1->setCurrentRow(row);
    const race::PoolOffer* offer = race::findPoolOffer(str(item->text()));
    if (!offer) {
        NominationListBox->addItem(item->text());   // taken again, it is listed again
        return;
    }
    if (m_race.name.empty())
        return;
    const race::PoolOpening opening = race::openPoolOffer(database, *offer, m_race.name);
    // A message does not stop the opening: the panel still comes up after it.
    if (const auto message = opening.message(*offer))
        tell(*message);
    if (offer->kind == race::PoolKind::Progressive) {
        openPoolPanel(Panel8, ProgTable, m_stakeSource);
        return;
    }
    openPoolPanel(Panel7, PoolTable, m_poolSource);
    if (offer->text == provincialNormalPools) {
        QPalette grey = Panel6->palette();
        grey.setColor(QPalette::Window, QColor(128, 128, 128));
        Panel6->setPalette(grey);
    }
}

// A table already open is not opened again, just set back to its first row. The source is
// refreshed before the panel is raised, so the grid shows the present rows when it appears.
void TRaceCalc1Window::openPoolPanel(QWidget* panel, store::Table& workingCopy, ui::DataSource* source)
{
    if (!workingCopy.isOpen())
        workingCopy.open();
    workingCopy.first();
    source->refresh();
    bringToFront(panel);
}

// A click on a chosen item takes it back. For a row outside the list takeItem returns null, and
// deleting null does nothing.
void TRaceCalc1Window::NominationListBoxClick(int row) { delete NominationListBox->takeItem(row); }

// Just remembers the stake clicked; nothing is added to the choice until ProgOkClick uses m_stake.
void TRaceCalc1Window::DBGrid2CellClick()
{
    if (ProgTable.isOpen() && ProgTable.hasRow())
        m_stake = ProgTable.asCurrency("PoolAmount");
}

// Adds the selected offer with the remembered stake. If no offer is selected or no item comes of
// the two, nothing is added, yet the panel still gives way to Panel13.
void TRaceCalc1Window::ProgOkClick()
{
    if (const QListWidgetItem* selected = NominationListBox1->currentItem())
        if (const auto item = race::progressivePick(str(selected->text()), m_stake))
            NominationListBox->addItem(qs(*item));
    bringToFront(Panel13);
}

void TRaceCalc1Window::BitBtn3Click() { bringToFront(Panel13); }

// Unlike the progressive panel, a click adds its pool at once and the panel stays open, so several
// pools can be picked one after another.
void TRaceCalc1Window::DBGrid5CellClick()
{
    if (!PoolTable.isOpen() || !PoolTable.hasRow())
        return;
    m_normalPool = PoolTable.asString("Name");
    // Adding to the total can move the table off the row clicked, so its place is kept and
    // restored before the grid is refreshed.
    const store::Bookmark clicked = PoolTable.bookmark();
    race::addToNormalTotal(database, m_normalPool);
    PoolTable.gotoBookmark(clicked);
    m_poolSource->refresh();
    if (const QListWidgetItem* selected = NominationListBox1->currentItem())
        if (const auto item = race::normalPick(str(selected->text()), m_normalPool))
            NominationListBox->addItem(qs(*item));
    DBGrid5->clearSelection();
}

void TRaceCalc1Window::BitBtn4Click() { bringToFront(Panel13); }

void TRaceCalc1Window::BitBtn5Click() { sendToBack(Panel7); }

void TRaceCalc1Window::BitBtn8Click() { selectionComplete(); }

// Keeps the order of the list and its repeats: a nomination taken twice comes out as two items.
std::vector<std::string> TRaceCalc1Window::chosenItems() const
{
    std::vector<std::string> items;
    for (int row = 0; row < NominationListBox->count(); ++row)
        items.push_back(str(NominationListBox->item(row)->text()));
    return items;
}

// Works in two stages: checkSelection decides whether the bird can be entered and prepares it, and
// completeSelection does the recording. A refusal comes before any recording and leaves the panels
// and the chosen items alone, so the user can correct the line and try again.
void TRaceCalc1Window::selectionComplete()
{
    // Sharing the code keeps the member in place: MemNoEditEnter empties the field when no shared
    // code is set.
    ui::shared().selectedMemNo = str(MemNoEdit->text());
    const racecalc::Selection selection{birdLine(), str(SpeedEdit->text()), chosenItems()};
    const racecalc::EntryRace entry = entryRace();
    const racecalc::SelectionCheck check =
        racecalc::checkSelection(database, selection, entry, entryMember(), m_clockInUse);
    if (!check.prepared) {
        tell(check.message);   // the choice stays to be put right
        return;
    }
    bringToFront(Panel14);
    const bool registered = mayFly(selection.line);
    showRecorded(racecalc::completeSelection(database, *check.prepared, selection, entry, registered), registered);

    // An import goes on to its next member, while in manual entry the next bird is usually the
    // same member's, so the focus goes to the ring number.
    focusField(racecalc::importsClocks(m_clockImportMode) ? MemNoEdit : RingEdit);
    NominationListBox->clear();
}
