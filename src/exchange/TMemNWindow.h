// "Member/Flyer's Name Differs!": the imported row's name against the register's.
// Made for one question; the close box keeps the register's name.
#pragma once
#include "conflict_dialog.h"
#include "conflict_member.h"
#include "import_answers.h"

class TMemNWindow : public exchange::ConflictDialog {
    Q_OBJECT
public:
    // `club`: the imported row; `fed`: the register's member.
    TMemNWindow(exchange::ImportAnswers& answers, const exchange::ConflictMember& club,
                const exchange::ConflictMember& fed, QWidget* parent = nullptr);

    QPushButton* BitBtn1;   // "Change THIS Name to that of Club"
    QPushButton* BitBtn2;   // "Change THIS Name to that of Fed/Union"
    QPushButton* BitBtn3;   // "Change ALL Names to that of Club"
    QPushButton* BitBtn4;   // "Change ALL Names to that of Fed/Union"

private:
    void neutralAnswer() override;
    exchange::ImportAnswers& m_answers;
};
