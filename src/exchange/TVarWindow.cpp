/*
 * Builds its notice from the shared conflict dialog's parts: one value row per organisation, a
 * note and a single button.
 */
#include "TVarWindow.h"

TVarWindow::TVarWindow(exchange::ImportAnswers& answers, const Side& club, const Side& fed, QWidget* parent)
    : ConflictDialog("VarWindow", QStringLiteral("The Seconds per Hour Allowed Differs!"), parent), m_answers(answers)
{
    // The organisations' names stand where the captions "Club " and "Fed/Union" would.
    addSideRow(QString::fromStdString(club.orgName), {QString::number(club.varLimit)}, {"Label2"});
    addSideRow(QString::fromStdString(fed.orgName), {QString::number(fed.varLimit)}, {"Label4"});
    addNote(QStringLiteral("The program will be changing the Clubs's figure"));
    // Only OK reaches this setter; the close box runs the base's empty neutral answer, so
    // m_answers stays as it was.
    BitBtn1 = addAnswerButton("BitBtn1", QStringLiteral("OK"), [this] { m_answers.setVariationSeen(true); });
}
