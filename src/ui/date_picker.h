// A date edit whose Up and Down move the date by the section the cursor is in: a day
// (on the day or the weekday), a month or a year, carried over the ends of months
// and years. A plain date edit steps each section alone, so a race on the 1st could
// not go back a day without the calendar.
#pragma once
#include <QDateEdit>

namespace ui {

class DatePicker : public QDateEdit {
public:
    explicit DatePicker(QWidget* parent = nullptr);

    // A month or a year onto a shorter month keeps the day within it (Jan 31 + 1
    // month is Feb 28 or 29). Stops at the picker's earliest and latest dates.
    void stepBy(int steps) override;

protected:
    StepEnabled stepEnabled() const override;
};

}
