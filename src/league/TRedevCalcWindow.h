// The hidden worker window of the REDEV step. A caller at club level writes the
// mode into `Label1` and calls `FormClick`, which runs the step and returns when it
// is done. It is never shown and keeps nothing between calls but the last mode.
#pragma once
#include "league/redev_step.h"
#include "ui/flag_label.h"

#include <QWidget>
#include <string>

enum class RedevRaces { Open, Settled };

class TRedevCalcWindow : public QWidget {
    Q_OBJECT
public:
    // `database`: the open organisation's alias.
    explicit TRedevCalcWindow(std::string database, QWidget* parent = nullptr);

    // The mode: "No" the open races, "Yes" the settled ones, any other text none.
    ui::FlagLabel* Label1;
    // Writes one of the two modes into Label1.
    void setMode(RedevRaces races);

    // Engine errors reach the caller, whose operation they end.
    void FormClick();

private:
    league::RedevStep m_step;
};
