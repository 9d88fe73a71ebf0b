// Up and Down on a section of a date picker, typed as a user does: the cursor put in
// the section by a click on its text, then the key. The date moves by the section's unit
// and carries over the ends of months and years.
#include "date_section_click.h"
#include "ui/date_picker.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

enum Section { Weekday, Month, Day, Year };

struct Step {
    QDate from;
    Section section;
    Qt::Key key;
    int presses;
    QDate want;
};

std::string described(const Step& s)
{
    static const char* const sections[] = {"weekday", "month", "day", "year"};
    return s.from.toString(Qt::ISODate).toStdString() + " " + sections[s.section]
           + (s.key == Qt::Key_Up ? " up" : " down") + " x" + std::to_string(s.presses);
}

}

TEST(DatePicker, UpAndDownStepTheSectionTheCursorIsInAndCarry)
{
    const QDate dec1(2026, 12, 1), dec31(2026, 12, 31);
    const Step steps[] = {
        {dec1, Weekday, Qt::Key_Up, 1, QDate(2026, 12, 2)},
        {dec1, Weekday, Qt::Key_Down, 1, QDate(2026, 11, 30)},
        {dec1, Month, Qt::Key_Up, 1, QDate(2027, 1, 1)},
        {dec1, Month, Qt::Key_Down, 1, QDate(2026, 11, 1)},
        {dec1, Day, Qt::Key_Up, 1, QDate(2026, 12, 2)},
        {dec1, Day, Qt::Key_Down, 1, QDate(2026, 11, 30)},
        {dec1, Year, Qt::Key_Up, 1, QDate(2027, 12, 1)},
        {dec1, Year, Qt::Key_Down, 1, QDate(2025, 12, 1)},
        {dec31, Weekday, Qt::Key_Up, 1, QDate(2027, 1, 1)},
        {dec31, Weekday, Qt::Key_Down, 1, QDate(2026, 12, 30)},
        {dec31, Month, Qt::Key_Up, 1, QDate(2027, 1, 31)},
        {dec31, Month, Qt::Key_Down, 1, QDate(2026, 11, 30)},   // kept within November
        {dec31, Day, Qt::Key_Up, 1, QDate(2027, 1, 1)},
        {dec31, Day, Qt::Key_Down, 1, QDate(2026, 12, 30)},
        {dec31, Year, Qt::Key_Up, 1, QDate(2027, 12, 31)},
        {dec31, Year, Qt::Key_Down, 1, QDate(2025, 12, 31)},
        // The cursor stays in its section as the names around it change length.
        {dec31, Month, Qt::Key_Up, 2, QDate(2027, 2, 28)},
        {dec31, Weekday, Qt::Key_Down, 31, QDate(2026, 11, 30)},
        {QDate(2028, 2, 29), Year, Qt::Key_Up, 1, QDate(2029, 2, 28)},
    };
    ui::DatePicker picker;
    picker.setCalendarPopup(true);
    picker.setDisplayFormat(QStringLiteral("dddd, MMMM d, yyyy"));
    picker.resize(320, picker.sizeHint().height());
    picker.show();
    picker.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
    for (const Step& s : steps) {
        SCOPED_TRACE(described(s));
        picker.setDate(s.from);
        testsupport::clickDateSection(picker, s.section);
        for (int i = 0; i < s.presses; ++i)
            QTest::keyClick(&picker, s.key);
        EXPECT_EQ(picker.date(), s.want);
    }
}
