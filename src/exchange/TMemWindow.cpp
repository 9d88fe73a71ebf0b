/*
 * Shows an imported member that the register lacks and writes Add or Abort into the caller's
 * answers. The dialog adds nothing to the register itself; it only records the decision.
 */
#include "TMemWindow.h"

using exchange::MemberAnswer;

TMemWindow::TMemWindow(exchange::ImportAnswers& answers, const exchange::ConflictMember& club, QWidget* parent)
    : ConflictDialog("MemWindow", QStringLiteral("Member/Flyer is not on Member Register!"), parent),
      m_answers(answers)
{
    addSideRow(QStringLiteral("Club"),
               {QString::fromStdString(club.memNo), QString::fromStdString(club.memberName)}, {"Label2", "Label3"});
    addNote(QStringLiteral("Only MemNo, Name and Distance will be added"));
    BitBtn1 = addAnswerButton("BitBtn1", QStringLiteral("Add THIS Member to Register"),
                              [this] { m_answers.setMember(MemberAnswer::Add); });
    // Gives the same answer as the first button for this member, and the extra flag extends it to
    // all members.
    BitBtn2 = addAnswerButton("BitBtn2", QStringLiteral("Add ALL Members to Register"), [this] {
        m_answers.setMember(MemberAnswer::Add);
        m_answers.setAllMembers(true);
    });
    BitBtn3 = addAnswerButton("BitBtn3", QStringLiteral("Abort Import of Race"),
                              [this] { m_answers.setMember(MemberAnswer::Abort); });
}

void TMemWindow::neutralAnswer() { m_answers.setMember(MemberAnswer::Abort); }
