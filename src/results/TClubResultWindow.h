// The race result of a club: the board with its to-win times and the "Nom" of
// the club's four levels, the lofts that did not make the board and those that
// failed to ring out, the night hours and, when the print options ask for it,
// the clock's start and end. Created hidden at start and reused; the print
// options show it and close it again.
#pragma once
#include "race_result_report_window.h"

class TClubResultWindow : public RaceResultReportWindow {
    Q_OBJECT
public:
    explicit TClubResultWindow(std::string database, QWidget* parent = nullptr);

protected:
    void showLevelCaptions(const results::ReportOutcome& outcome, race::Level level) override;
};
