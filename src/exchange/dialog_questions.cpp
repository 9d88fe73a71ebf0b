/*
 * Puts each question of the race import to the user as a modal dialog. The methods return nothing:
 * a conflict dialog writes its answer into the shared m_answers, where it can be read once the
 * call is back. Each dialog is a local object, so it is gone when its method returns.
 */
#include "dialog_questions.h"

#include "TClubNameWindow.h"
#include "TDarkWindow.h"
#include "TDisWindow.h"
#include "TMemNWindow.h"
#include "TMemWindow.h"
#include "TVarWindow.h"
#include "registers/TBirdWindow.h"
#include "ui/modal.h"

#include <QLabel>

namespace exchange {

void DialogQuestions::missingMember(const ConflictMember& club)
{
    TMemWindow dialog(m_answers, club, m_owner);
    ui::showModal(dialog);
}

void DialogQuestions::differingName(const ConflictMember& club, const ConflictMember& fed)
{
    TMemNWindow dialog(m_answers, club, fed, m_owner);
    ui::showModal(dialog);
}

void DialogQuestions::differingDistance(const ConflictMember& club, const ConflictMember& fed)
{
    TDisWindow dialog(m_answers, club, fed, m_owner);
    ui::showModal(dialog);
}

void DialogQuestions::differingVariation(const VariationSide& club, const VariationSide& fed)
{
    // The braces rebuild both sides as the dialog's own Side type, name first and then the seconds
    // per hour.
    TVarWindow dialog(m_answers, {club.orgName, club.varLimit}, {fed.orgName, fed.varLimit}, m_owner);
    ui::showModal(dialog);
}

void DialogQuestions::differingDarkHours(const std::vector<std::string>& club, const std::vector<std::string>& fed)
{
    TDarkWindow dialog(m_answers, m_owner);
    // The labels are filled before showModal, which holds this method until the dialog closes.
    dialog.Label7->setText(TDarkWindow::joined(club));
    dialog.Label13->setText(TDarkWindow::joined(fed));
    ui::showModal(dialog);
}

void DialogQuestions::missingClub(const std::string& club)
{
    TClubNameWindow dialog(m_answers, m_owner);
    dialog.Label15->setText(QString::fromStdString(club));
    ui::showModal(dialog);
}

// The warning shows the import window's current source row itself.
void DialogQuestions::unregisteredBird(const registers::WarnedBird&)
{
    // The bird passed in is not used, so the source table must still be on the row in question
    // when this is called.
    TBirdWindow::warn(registers::importCaller, m_owner);
}

}
