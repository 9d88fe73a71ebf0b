// The recalculations of "Calculate Races": a member's clock variation changed in
// the selected race or in every race opened today, a clock detail changed with
// its birds, and the race worked out again with the members' current distances.
// The engines check every input first and write nothing when one does not read.
#include "TRaceCalc1Window.h"

#include "bird_entry.h"
#include "recalculation.h"

#include "registers/TMemberListWindow.h"
#include "ui/data_source.h"
#include "ui/flag_label.h"
#include "ui/modal.h"
#include "ui/shared_values.h"
#include "ui/text_conversion.h"
#include "ui/window_registry.h"

#include <QFrame>
#include <QLineEdit>

namespace {

constexpr const char* dateAndTimeText = "Date and Time must be entered";

using ui::str;

}

// The list is modal, so the steps after it wait until it is closed. The member number comes back
// through ui::shared(), not from the list window.
void TRaceCalc1Window::optionChangeClockVariation()
{
    if (auto* list = ui::persistent<TMemberListWindow>())
        ui::showModal(*list);
    // Without a member number the panels stay as they are. BitBtn1Click and BitBtn13Click read the
    // shared number again when pressed, so it has to hold until then.
    if (ui::shared().selectedMemNo.empty())
        return;
    bringToFront(Panel15);
    OldEditEnter();   // as the focus passes through "Existing Variation" on its way
    focusField(VarEdit);
}

// Shows the detail at the table's current row, so the caller makes sure there is one. Without
// withRaceName the text already in RaceNameEdit stays.
void TRaceCalc1Window::showClockDetailEdits(const store::Table& clockDetails, bool withRaceName)
{
    const racecalc::ClockDetailEdits edits = racecalc::clockDetailEdits(
        race::ClockDetailValues::ofClockDetail(clockDetails), clockDetails.asString("RaceName"),
        clockDetails.asInteger("MemberNumber"), clockDetails.asInteger("BirdNumber"));
    // The pairs point at the strings inside edits instead of copying them, so edits must live
    // until the loop is done.
    const std::pair<QLineEdit*, const std::string*> fields[] = {
        {StartEdit, &edits.start},          {EndEdit, &edits.stop},       {ClockEdit, &edits.clockedDate},
        {NightEdit, &edits.night},          {ReleaseDEdit, &edits.releaseDate},
        {ReleaseTEdit, &edits.releaseTime}, {MemEdit, &edits.members},    {BirdEdit, &edits.birds}};
    for (const auto& [field, text] : fields)
        field->setText(QString::fromStdString(*text));
    if (withRaceName)
        RaceNameEdit->setText(QString::fromStdString(edits.raceName));
}

void TRaceCalc1Window::optionChangeClockDetail()
{
    if (ClockRaceTable.isOpen() && ClockRaceTable.hasRow())
        showClockDetailEdits(ClockRaceTable, true);
    // The order counts: Panel5 is raised last and so ends above Panel14, and that above Panel16.
    for (QWidget* panel : {Panel16, Panel14, Panel5})
        bringToFront(panel);
    // BitBtn6Click clears this flag before its own checks, so it goes even when the change is
    // refused.
    Label102->setValue(QLatin1String(busyFlag));
}

void TRaceCalc1Window::optionRecalculateRace()
{
    if (m_race.name.empty())
        return;
    const racecalc::RaceRecalculated outcome =
        racecalc::recalculateRace(database, m_race.name, m_station, m_settings);
    // The engine's own messages come first, then the note on what was not recalculated; only after
    // both is the result refreshed and shown.
    for (const std::string& message : outcome.messages)
        tell(message);
    tellRecalculated(outcome);
    afterRecalculation();
    bringToFront(Panel11);
}

void TRaceCalc1Window::tellRecalculated(const racecalc::Recalculated& outcome)
{
    if (const auto unchanged = racecalc::notRecalculatedText(outcome.notRecalculated))
        tell(*unchanged);
}

// Moves an open table to its first row, so the row that was current before is not kept. The result
// grid is refreshed whether or not the table is open.
void TRaceCalc1Window::afterRecalculation()
{
    if (GebruikTable.isOpen())
        GebruikTable.first();
    m_resultSource->refresh();
}

void TRaceCalc1Window::BitBtn1Click()
{
    if (m_race.name.empty())
        return;
    const racecalc::VariationChange change{ui::shared().selectedMemNo, str(OldEdit), str(VarEdit)};
    variationChanged(racecalc::changeVariation(database, m_race.name, change, m_settings));
}

// Needs no race name, unlike BitBtn1Click, because the engine looks for the open races itself.
void TRaceCalc1Window::BitBtn13Click()
{
    const racecalc::VariationChange change{ui::shared().selectedMemNo, str(OldEdit), str(VarEdit)};
    variationChanged(racecalc::changeVariationInOpenRaces(database, change, m_settings));
}

// Ends both variation buttons. A refusal leaves the typed values in place and puts the focus on
// the new variation; its text is read without a test, so it must be set whenever ok() is false.
void TRaceCalc1Window::variationChanged(const racecalc::Recalculated& outcome)
{
    if (!outcome.ok()) {
        tell(*outcome.refusal);
        focusField(VarEdit);
        return;
    }
    tellRecalculated(outcome);
    afterRecalculation();
    bringToFront(Panel14);
}

void TRaceCalc1Window::BitBtn6Click()
{
    Label102->clear();
    if (m_race.name.empty())
        return;
    if (!ClockRaceTable.isOpen() || !ClockRaceTable.hasRow()) {
        tell(racecalc::noClockDetailText);
        return;
    }
    // The old key is taken before the engine may rewrite the row; it is needed again afterwards to
    // tell whether the detail in use is the one that changed.
    const race::ClockDetailKey old = race::ClockDetailKey::ofClockDetail(ClockRaceTable);
    // The texts are filled in by position, and all are strings, so two in the wrong order would
    // still compile.
    const racecalc::ClockDetailEdits edits{str(StartEdit),   str(EndEdit),   str(ClockEdit),
                                           str(ReleaseDEdit), str(ReleaseTEdit), str(NightEdit),
                                           str(MemEdit),      str(BirdEdit),  str(RaceNameEdit)};
    const racecalc::DetailRecalculated outcome =
        racecalc::recalculateWithNewDetail(database, m_race, level(), m_station, old, edits, m_settings);
    if (!outcome.ok()) {
        tell(*outcome.refusal);
        return;
    }
    tellRecalculated(outcome);
    // Birds entered from now on go under the detail as it now stands.
    if (outcome.rewritten && m_clockInUse && m_clockInUse->key(old.race) == old)
        useClockDetail(racecalc::ClockDetailInUse::of(outcome.detail));
    m_clockSource->refresh();
    afterRecalculation();
    bringToFront(Panel4);
    bringToFront(Panel11);
}

// Runs on entering, so it judges the text already in the field, and by length alone: nine
// characters or fewer, an empty field included, bring the message and hold the focus here; ten
// pass.
void TRaceCalc1Window::StartEditEnter()
{
    if (StartEdit->text().size() < 10) {
        tell(dateAndTimeText);
        keepFocus(StartEdit);
    }
}

void TRaceCalc1Window::EndEditEnter()
{
    if (EndEdit->text().size() < 10) {
        tell(dateAndTimeText);
        keepFocus(EndEdit);
    }
}
