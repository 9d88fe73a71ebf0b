// "Distances per Club": every member of one club with the loft's co-ordinates and
// the distance to every race station, eight stations to a report, as many reports
// as the stations need, previewed one after the other. The club is the open one at
// club level and picked at the others; a pick left without a club prints nothing.
// Lives for the run, hidden; its showing does the whole print.
#pragma once
#include "report_form.h"

#include <vector>

namespace results {
struct SheetStation;
}

class TDistanceDrukWindow : public results::ReportForm {
    Q_OBJECT
public:
    // `database`: the open organisation's alias.
    explicit TDistanceDrukWindow(std::string database, QWidget* parent = nullptr);

    void FormShow() override;

private:
    // The club to print; "" when none was picked.
    std::string chooseClub();
    // Report `page` (from 0): its title and its eight station slots.
    void fillReport(std::size_t page, const std::vector<results::SheetStation>& stations, const std::string& club);
};
