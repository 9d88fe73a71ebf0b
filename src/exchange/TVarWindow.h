// "The Seconds per Hour Allowed Differs!": a notice, acknowledged once per showing
// of the import window with OK; the close box leaves it unacknowledged.
#pragma once
#include "conflict_dialog.h"
#include "import_answers.h"

class TVarWindow : public exchange::ConflictDialog {
    Q_OBJECT
public:
    // Each side: its organisation's name (the row's caption) and its seconds per hour.
    struct Side {
        std::string orgName;
        double varLimit = 0;
    };
    TVarWindow(exchange::ImportAnswers& answers, const Side& club, const Side& fed, QWidget* parent = nullptr);

    QPushButton* BitBtn1;   // "OK"

private:
    exchange::ImportAnswers& m_answers;
};
