// "First 3 positions in all races flown": the rows the first-three run gathered
// into `RaceTemp3`, by race date, race and position. Lives for the run, hidden;
// its showing previews the list modally.
#pragma once
#include "report_form.h"

class TFirstThreeWindow : public results::ReportForm {
    Q_OBJECT
public:
    // `database`: the open organisation's alias.
    explicit TFirstThreeWindow(std::string database, QWidget* parent = nullptr);

    void FormShow() override;
};
