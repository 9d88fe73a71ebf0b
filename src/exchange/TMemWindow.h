// "Member/Flyer is not on Member Register!": asked for an imported member the
// register lacks. Made for one question; the close box aborts the race's import.
#pragma once
#include "conflict_dialog.h"
#include "conflict_member.h"
#include "import_answers.h"

class TMemWindow : public exchange::ConflictDialog {
    Q_OBJECT
public:
    TMemWindow(exchange::ImportAnswers& answers, const exchange::ConflictMember& club, QWidget* parent = nullptr);

    QPushButton* BitBtn1;   // "Add THIS Member to Register"
    QPushButton* BitBtn2;   // "Add ALL Members to Register"
    QPushButton* BitBtn3;   // "Abort Import of Race"

private:
    void neutralAnswer() override;
    exchange::ImportAnswers& m_answers;
};
