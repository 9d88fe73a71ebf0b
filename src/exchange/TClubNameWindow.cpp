/*
 * Puts one question about an unknown club and writes the choice into the caller's answers.
 * Choosing another name only raises a flag; done() then opens the club picker, which works on the
 * same answers, so these must outlive both dialogs.
 */
#include "TClubNameWindow.h"

#include "TClubSWindow.h"

#include <QLabel>

#include <utility>

using exchange::ClubNameAnswer;

TClubNameWindow::TClubNameWindow(exchange::ImportAnswers& answers, QWidget* parent)
    : ConflictDialog("ClubNameWindow", QStringLiteral("Club Name NOT on Club List"), parent), m_answers(answers)
{
    Label15 = addSideRow(QStringLiteral("Club"), {QString()}, {"Label15"})[1];
    BitBtn1 = addAnswerButton("BitBtn1", QStringLiteral("Add Club to Club List"),
                              [this] { m_answers.setClubName(ClubNameAnswer::AddClub); });
    BitBtn2 = addAnswerButton("BitBtn2", QStringLiteral("Change Import Club Name"), [this] {
        m_answers.setClubName(ClubNameAnswer::ChangeName);
        m_pickAfterClose = true;
    });
}

void TClubNameWindow::done(int result)
{
    ConflictDialog::done(result);
    // The picker comes once this dialog has closed; the caller waits for both.
    if (std::exchange(m_pickAfterClose, false))
        TClubSWindow::pick(m_answers, parentWidget());
}

// Empties the answer, so that a choice left from an earlier question is not taken for this one.
void TClubNameWindow::neutralAnswer() { m_answers.setClubName(std::nullopt); }
