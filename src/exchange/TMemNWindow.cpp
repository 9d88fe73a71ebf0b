/*
 * Shows the number and name from the imported row and from the register, and writes the name to
 * keep into the caller's answers. Each button sets the answer for this row, and the ALL buttons
 * also raise a flag kept beside it.
 */
#include "TMemNWindow.h"

using exchange::NameAnswer;

TMemNWindow::TMemNWindow(exchange::ImportAnswers& answers, const exchange::ConflictMember& club,
                         const exchange::ConflictMember& fed, QWidget* parent)
    : ConflictDialog("MemNWindow", QStringLiteral("Member/Flyer's Name Differs!"), parent), m_answers(answers)
{
    addSideRow(QStringLiteral("Club"),
               {QString::fromStdString(club.memNo), QString::fromStdString(club.memberName)}, {"Label2", "Label3"});
    addSideRow(QStringLiteral("Fed/Union"),
               {QString::fromStdString(fed.memNo), QString::fromStdString(fed.memberName)}, {"Label5", "Label6"});
    BitBtn1 = addAnswerButton("BitBtn1", QStringLiteral("Change THIS Name to that of Club"),
                              [this] { m_answers.setName(NameAnswer::TakeClubName); });
    // Lowers the flag for all names as well, so that one raised earlier does not stay beside an
    // answer meant for this name.
    BitBtn2 = addAnswerButton("BitBtn2", QStringLiteral("Change THIS Name to that of Fed/Union"), [this] {
        m_answers.setName(NameAnswer::TakeFedName);
        m_answers.setAllNames(false);
    });
    BitBtn3 = addAnswerButton("BitBtn3", QStringLiteral("Change ALL Names to that of Club"), [this] {
        m_answers.setName(NameAnswer::TakeClubName);
        m_answers.setAllNames(true);
    });
    BitBtn4 = addAnswerButton("BitBtn4", QStringLiteral("Change ALL Names to that of Fed/Union"), [this] {
        m_answers.setName(NameAnswer::TakeFedName);
        m_answers.setAllNames(true);
    });
}

// Leaves the flag for all names as it stands.
void TMemNWindow::neutralAnswer() { m_answers.setName(NameAnswer::TakeFedName); }
