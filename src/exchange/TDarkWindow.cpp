/*
 * Sets two groups of dark hours side by side and records which one the user accepts. The
 * constructor leaves both value labels empty; the caller fills them with text from joined() before
 * showing the dialog.
 */
#include "TDarkWindow.h"

#include <QLabel>

using exchange::DarkAnswer;

TDarkWindow::TDarkWindow(exchange::ImportAnswers& answers, QWidget* parent)
    : ConflictDialog("DarkWindow", QStringLiteral("Dark Hours are different !"), parent), m_answers(answers)
{
    Label7 = addSideRow(QStringLiteral("Club"), {QString()}, {"Label7"})[1];
    Label13 = addSideRow(QStringLiteral("Fed/Union"), {QString()}, {"Label13"})[1];
    BitBtn1 = addAnswerButton("BitBtn1", QStringLiteral("Accept Club Dark Hours"),
                              [this] { m_answers.setDark(DarkAnswer::Club); });
    addNote(QStringLiteral("Dark Hours of all records imported previously will be changed to that of the club"));
    BitBtn2 = addAnswerButton("BitBtn2", QStringLiteral("Accept Fed/Union Dark Hours"),
                              [this] { m_answers.setDark(DarkAnswer::Fed); });
    addNote(QStringLiteral("Dark Hours of the Club will be changed to that of the Fed/Union"));
}

QString TDarkWindow::joined(const std::vector<std::string>& darkHours)
{
    QStringList texts;
    // Values past the third are dropped and missing ones leave no gap: "21:00" and "05:00" give
    // "21:00   05:00", and an empty list gives an empty text.
    for (size_t i = 0; i < darkHours.size() && i < 3; ++i)
        texts << QString::fromStdString(darkHours[i]);
    return texts.join(QStringLiteral("   "));
}
