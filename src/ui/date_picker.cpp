#include "date_picker.h"

namespace ui {

DatePicker::DatePicker(QWidget* parent) : QDateEdit(parent) {}

void DatePicker::stepBy(int steps)
{
    const int section = currentSectionIndex();
    QDate moved;
    switch (currentSection()) {
    case MonthSection: moved = date().addMonths(steps); break;
    case YearSection: moved = date().addYears(steps); break;
    default: moved = date().addDays(steps); break;   // the day and the weekday
    }
    setDate(moved);   // kept within the earliest and latest dates
    // The section stays current and selected, as a plain step leaves it, so typing
    // replaces it; the new date's names may have moved it along the text.
    setCurrentSectionIndex(section);
    setSelectedSection(currentSection());
}

QAbstractSpinBox::StepEnabled DatePicker::stepEnabled() const
{
    StepEnabled enabled = StepNone;
    if (isReadOnly())
        return enabled;
    if (date() > minimumDate())
        enabled |= StepDownEnabled;
    if (date() < maximumDate())
        enabled |= StepUpEnabled;
    return enabled;
}

}
