// The options grid of "Calculate Races": a click on a row runs its option for the
// race picked, after the bird entry has come forward. Each row is one entry of
// the window's option map; the recalculations' rows are in
// TRaceCalc1WindowRecalc.cpp.
#include "TRaceCalc1Window.h"

#include "TClubPerkWindow.h"
#include "bird_loading.h"
#include "race_options.h"

#include "registers/TMemberListWindow.h"
#include "registers/member_picker.h"
#include "ui/data_grid.h"
#include "ui/data_source.h"
#include "ui/flag_label.h"
#include "ui/modal.h"
#include "ui/window_registry.h"

#include <QFrame>
#include <QLineEdit>
#include <QListWidget>

void TRaceCalc1Window::DBGrid7CellClick()
{
    bringToFront(Panel6);
    if (OptionTable.hasRow()) {
        const auto option = m_options.find(OptionTable.asString("Option"));
        if (option != m_options.end())
            (this->*option->second)();
    }
    DBGrid7->clearSelection();
}

void TRaceCalc1Window::optionFailedToRingOut()
{
    auto* list = ui::persistent<TMemberListWindow>();
    if (!list)
        return;
    list->Label7->setValue(QLatin1String(registers::failedPickMode));
    ui::showModal(*list);
    list->Label7->clear();   // from now on the list picks one member again
    if (m_race.name.empty())
        return;
    const racecalc::FailedMembersAdded added =
        racecalc::addFailedMembers(database, m_race.name, level(), m_settings.orgName,
                                   racecalc::clockDetailCounts(database, m_race.name, m_clockInUse));
    if (added.listed == 0)
        return;
    focusField(ShipEdit);   // whose entry asks for the release counts when they are missing
    m_resultSource->refresh();
    focusField(MemNoEdit);
}

void TRaceCalc1Window::optionGetMember() { pickMember(); }

void TRaceCalc1Window::optionSelectClockDetail() { bringToFront(Panel5); }

void TRaceCalc1Window::optionSelectNominations()
{
    NominationListBox->clear();
    if (GebruikTable.isOpen() && GebruikTable.hasRow())
        showNominations(racecalc::rowNominationItems(GebruikTable, level()));
    bringToFront(Panel13);
}

void TRaceCalc1Window::optionSelectNewRace() { bringToFront(Panel1); }

void TRaceCalc1Window::optionReleaseDetail()
{
    bringToFront(Panel2);
    focusField(SHEdit);
}

void TRaceCalc1Window::optionAddClockDetail() { bringToFront(Panel4); }

void TRaceCalc1Window::optionAddDeleteNomination()
{
    bringToFront(Panel3);
    focusField(Edit2);
}

void TRaceCalc1Window::optionShowRaceResult() { bringToFront(Panel11); }

void TRaceCalc1Window::optionClubBirdRestriction()
{
    TClubPerkWindow limits(m_race.name, this);
    ui::showModal(limits);
}
