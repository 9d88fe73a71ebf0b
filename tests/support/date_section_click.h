// A click on one section of a date picker's shown date ("Tuesday, December 1, 2026":
// the weekday, the month, the day, the year), as a user puts the cursor in the section
// whose Up and Down keys should step it. The picker must be shown. A date a check
// fails on prints as 2026-12-01.
#pragma once
#include <QDate>
#include <ostream>

class QDateEdit;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QDate& date, std::ostream* os) { *os << date.toString(Qt::ISODate).toStdString(); }
QT_END_NAMESPACE

namespace testsupport {

// `section` counts the words of the shown date from 0, as the picker counts its sections.
void clickDateSection(QDateEdit& picker, int section);

}
