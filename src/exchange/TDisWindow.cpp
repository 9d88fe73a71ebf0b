/*
 * Shows the member number, name and distance of both sides and writes the user's choice of
 * distance into the caller's answers. The answers are held by reference, so they must outlive the
 * dialog.
 */
#include "TDisWindow.h"

using exchange::DistanceAnswer;

namespace {
// The order must match the label names given to addSideRow: number, name, distance.
QStringList sideValues(const exchange::ConflictMember& m)
{
    return {QString::fromStdString(m.memNo), QString::fromStdString(m.memberName),
            QString::fromStdString(exchange::distanceText(m.distance))};
}
}

TDisWindow::TDisWindow(exchange::ImportAnswers& answers, const exchange::ConflictMember& club,
                       const exchange::ConflictMember& fed, QWidget* parent)
    : ConflictDialog("DisWindow", QStringLiteral("Distance Differs from Distance Record!"), parent),
      m_answers(answers)
{
    addSideRow(QStringLiteral("Club"), sideValues(club), {"Label2", "Label3", "Label4"});
    addSideRow(QStringLiteral("Fed/Union"), sideValues(fed), {"Label5", "Label6", "Label7"});
    addNote(QStringLiteral("When Club Distance is accepted, the Fed/Union Distance Record is Changed"));
    BitBtn1 = addAnswerButton("BitBtn1", QStringLiteral("Accept THIS Fed/Union Distance"),
                              [this] { m_answers.setDistance(DistanceAnswer::TakeFedDistance); });
    BitBtn2 = addAnswerButton("BitBtn2", QStringLiteral("Accept THIS Club Distance"),
                              [this] { m_answers.setDistance(DistanceAnswer::TakeClubDistance); });
    // Both calls are needed: the first answers for the row in question, the second marks the
    // choice as meant for all distances. The THIS buttons leave that mark as it is.
    BitBtn3 = addAnswerButton("BitBtn3", QStringLiteral("Accept ALL Fed/Union Distance"), [this] {
        m_answers.setDistance(DistanceAnswer::TakeFedDistance);
        m_answers.setAllDistances(true);
    });
    BitBtn4 = addAnswerButton("BitBtn4", QStringLiteral("Accept ALL Club Distance"), [this] {
        m_answers.setDistance(DistanceAnswer::TakeClubDistance);
        m_answers.setAllDistances(true);
    });
}

// Answers for this row alone; the mark for all distances is not touched.
void TDisWindow::neutralAnswer() { m_answers.setDistance(DistanceAnswer::TakeFedDistance); }
