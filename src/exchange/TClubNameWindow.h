// "Club Name NOT on Club List": an imported club name that the organisation's
// `Clubs` lacks, written by the caller into Label15 before it shows the dialog.
// "Change Import Club Name" closes it and then lets the user pick the club to use.
// Made for one question; the close box keeps the row's own club and adds none.
#pragma once
#include "conflict_dialog.h"
#include "import_answers.h"

class TClubNameWindow : public exchange::ConflictDialog {
    Q_OBJECT
public:
    explicit TClubNameWindow(exchange::ImportAnswers& answers, QWidget* parent = nullptr);

    QLabel* Label15;        // the missing club name
    QPushButton* BitBtn1;   // "Add Club to Club List"
    QPushButton* BitBtn2;   // "Change Import Club Name"

    void done(int result) override;

private:
    void neutralAnswer() override;
    bool m_pickAfterClose = false;
    exchange::ImportAnswers& m_answers;
};
