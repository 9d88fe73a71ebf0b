// "Distance Differs from Distance Record!": the imported row's distance against
// the member's distance record. Made for one question; the close box keeps the
// register's distance.
#pragma once
#include "conflict_dialog.h"
#include "conflict_member.h"
#include "import_answers.h"

class TDisWindow : public exchange::ConflictDialog {
    Q_OBJECT
public:
    TDisWindow(exchange::ImportAnswers& answers, const exchange::ConflictMember& club,
               const exchange::ConflictMember& fed, QWidget* parent = nullptr);

    QPushButton* BitBtn1;   // "Accept THIS Fed/Union Distance"
    QPushButton* BitBtn2;   // "Accept THIS Club Distance"
    QPushButton* BitBtn3;   // "Accept ALL Fed/Union Distance"
    QPushButton* BitBtn4;   // "Accept ALL Club Distance"

private:
    void neutralAnswer() override;
    exchange::ImportAnswers& m_answers;
};
