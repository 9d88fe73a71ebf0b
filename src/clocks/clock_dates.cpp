/*
 * Fills in the parts of an arrival date that a clock line leaves out, taking them from `today`.
 * Each text goes through smallNumber, so a sign or a third digit gives no date. dateInYear and
 * dateInCentury end in checked, which refuses a day the month lacks, while dateFromDay chooses the
 * month itself.
 */
#include "clock_dates.h"

#include "clock_lines.h"

namespace clocks {

namespace {

bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::optional<CalendarDay> checked(int year, int month, int day)
{
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return CalendarDay{year, month, day};
}

}

int daysInMonth(int year, int month)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && leapYear(year) ? 29 : days[month - 1];
}

std::optional<CalendarDay> dateFromDay(std::string_view dayText, CalendarDay today)
{
    const auto day = smallNumber(dayText);
    if (!day || *day < 1 || *day > 31)
        return std::nullopt;
    if (*day <= today.day)
        return CalendarDay{today.year, today.month, *day};
    // With today 15 March 2023, day 31 has not come yet, so February is tried and the day is cut
    // to 28.
    CalendarDay before{today.year, today.month - 1, *day};
    if (before.month == 0) {
        before.month = 12;
        --before.year;
    }
    if (before.day > daysInMonth(before.year, before.month))
        before.day = daysInMonth(before.year, before.month);
    return before;
}

std::optional<CalendarDay> dateInYear(std::string_view monthText, std::string_view dayText, CalendarDay today)
{
    const auto month = smallNumber(monthText), day = smallNumber(dayText);
    if (!month || !day)
        return std::nullopt;
    return checked(today.year, *month, *day);
}

std::optional<CalendarDay> dateInCentury(std::string_view yearText, std::string_view monthText,
                                         std::string_view dayText, CalendarDay today)
{
    const auto year = smallNumber(yearText), month = smallNumber(monthText), day = smallNumber(dayText);
    if (!year || !month || !day)
        return std::nullopt;
    // The integer division drops the last two digits: 2024 / 100 * 100 is 2000, so year text "23"
    // gives 2023.
    return checked(today.year / 100 * 100 + *year, *month, *day);
}

}
