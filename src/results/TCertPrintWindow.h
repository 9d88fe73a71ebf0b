// The "Achievement DIPLOMA" of one member: the placings the certificate run
// gathered into `RaceTemp3`, by position or by bird as the printing menu's choice
// says, under the organisation's name and over the race secretary's. Lives for the
// run, hidden; its showing builds the report and previews it modally.
#pragma once
#include "report_form.h"

namespace ui {
class FlagLabel;
}

class TCertPrintWindow : public results::ReportForm {
    Q_OBJECT
public:
    // `database`: the open organisation's alias.
    explicit TCertPrintWindow(std::string database, QWidget* parent = nullptr);

    // The top offset handed over by the printing menu, in layout units ("" is 0).
    ui::FlagLabel* Label1;

    void FormShow() override;
};
