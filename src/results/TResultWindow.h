// The race result of a division, federation or combine: the board with its
// to-win times, the members' clubs (federations at a combine) and the level's
// own "Nom", and the lofts that did not make the board. Created hidden at start
// and reused; the print options show it and close it again.
#pragma once
#include "race_result_report_window.h"

class TResultWindow : public RaceResultReportWindow {
    Q_OBJECT
public:
    explicit TResultWindow(std::string database, QWidget* parent = nullptr);

protected:
    void showLevelCaptions(const results::ReportOutcome& outcome, race::Level level) override;
};
