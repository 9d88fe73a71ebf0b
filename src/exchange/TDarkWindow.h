// "Dark Hours are different !": the imported file's dark hours against those
// already in the race, each side's up to three values joined by three blanks,
// written by the caller into Label7 and Label13 before it shows the dialog. Made
// for one question; the close box changes nothing.
#pragma once
#include "conflict_dialog.h"
#include "import_answers.h"

class TDarkWindow : public exchange::ConflictDialog {
    Q_OBJECT
public:
    explicit TDarkWindow(exchange::ImportAnswers& answers, QWidget* parent = nullptr);

    // Up to three dark-hour texts joined by three blanks, as the two rows show them.
    static QString joined(const std::vector<std::string>& darkHours);

    QLabel* Label7;         // the club's dark hours
    QLabel* Label13;        // the Fed/Union's dark hours
    QPushButton* BitBtn1;   // "Accept Club Dark Hours"
    QPushButton* BitBtn2;   // "Accept Fed/Union Dark Hours"

private:
    exchange::ImportAnswers& m_answers;
};
