// A click on one part of a date picker's shown date ("Tuesday, December 1, 2026":
// the weekday, the month, the day, the year), as a user puts the cursor in the part
// whose Up and Down keys should step it. The picker must be shown.
#pragma once
class QDateEdit;

namespace testsupport {

// `part` counts the words of the shown date from 0, as the picker counts its sections.
void clickDatePart(QDateEdit& picker, int part);

}
