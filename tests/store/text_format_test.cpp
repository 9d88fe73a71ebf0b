// The fixed text forms of dates, times and numbers, and their strict parses.
#include "store/text_format.h"
#include "store/value.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using store::encodeDate;
using store::encodeTime;

// A whole number of days counted from 12/30/1899, here 46088. A time of day is the fraction added
// to it, so 0.75 is 18:00.
const double march7 = encodeDate(2026, 3, 7);

TEST(TextFormat, Formats)
{
    struct Case { const char* what; std::string got, want; };
    // The calls run while the table is being built, so an exception from one of them comes before
    // any row's trace is set. 0.1 has no exact binary form; the short text shows that the digits
    // beyond the fifteenth aren't printed.
    const Case cases[] = {
        {"date", store::formatDate(march7), "03/07/2026"},
        {"date ignores the time", store::formatDate(march7 + 0.75), "03/07/2026"},
        {"day zero", store::formatDate(0), "12/30/1899"},
        {"time", store::formatTime(encodeTime(14, 5, 9)), "14:05:09"},
        {"time of a date-time", store::formatTime(march7 + encodeTime(6, 0, 1)), "06:00:01"},
        {"midnight", store::formatTime(march7), "00:00:00"},
        {"last second", store::formatTime(encodeTime(23, 59, 59)), "23:59:59"},
        {"date-time", store::formatDateTime(march7 + encodeTime(14, 5, 9)), "03/07/2026 14:05:09"},
        {"float with a fraction", store::formatFloat(12.5), "12.5"},
        {"whole float", store::formatFloat(1000), "1000"},
        {"binary fraction shown short", store::formatFloat(0.1), "0.1"},
        {"negative float", store::formatFloat(-3.25), "-3.25"},
        {"zero", store::formatFloat(0), "0"},
        {"fifteen digits", store::formatFloat(1234.56789012345), "1234.56789012345"},
        {"fixed pads", store::formatFixed(1234.5, 4), "1234.5000"},
        {"fixed rounds", store::formatFixed(2.71828, 2), "2.72"},
        {"fixed, no decimals", store::formatFixed(41.6, 0), "42"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.got, c.want);
    }
}

TEST(TextFormat, DateTimeLeavesOutMidnight)
{
    EXPECT_EQ(store::formatDateTimeOrDate(march7), "03/07/2026");
    // One second is about 0.0000116 of a day, and already enough to bring the time into the text;
    // the 1e-10 below is under nine microseconds.
    EXPECT_EQ(store::formatDateTimeOrDate(march7 + encodeTime(0, 0, 1)), "03/07/2026 00:00:01");
    EXPECT_EQ(store::formatDateTimeOrDate(march7 + encodeTime(14, 5, 9)), "03/07/2026 14:05:09");
    // Noise under half a millisecond is still midnight.
    EXPECT_EQ(store::formatDateTimeOrDate(march7 + 1e-10), "03/07/2026");
    // Hours, minutes and seconds, each padded to two figures. The parentheses around the expected
    // value keep the macro from splitting its braces at the commas.
    EXPECT_EQ(store::timeTexts(march7 + encodeTime(7, 5, 9)), (store::TimeTexts{"07", "05", "09"}));
    EXPECT_EQ(store::timeTexts(0), (store::TimeTexts{"00", "00", "00"}));
}

TEST(TextFormat, FixedHalfAwayFromZero)
{
    // `digits` is how many significant digits of the value count when a half is decided, apart
    // from `decimals`, the places written.
    struct Case { const char* what; double value; int decimals, digits; const char* want; };
    // 1875.0062499999997 cut to 15 digits is 1875.00625000000, a half at the fourth place, and
    // goes up to 1875.0063. With 40 digits it stays under the half and gives 1875.0062. 0.0625 is
    // exact in binary, so it is a true half even at 40 digits. The sign goes by the rounded
    // result: -0.00001 at four places is plain 0.0000.
    const Case cases[] = {
        {"below a half", 1997.27644121651, 4, 15, "1997.2764"},
        {"a half in 15 digits, under it in binary", 1875.0062499999997, 4, 15, "1875.0063"},
        {"the same decided on the exact value", 1875.0062499999997, 4, 40, "1875.0062"},
        {"an exact half", 0.0625, 3, 40, "0.063"},
        {"negative half goes down", -2.5, 0, 15, "-3"},
        {"carry through the nines", 9.99995, 4, 15, "10.0000"},
        {"carry into a new digit", 999.9996, 3, 15, "1000.000"},
        {"pads with zeros", 2000, 4, 15, "2000.0000"},
        {"tiny rounds up to the last place", 0.00005, 4, 15, "0.0001"},
        {"tinier rounds to zero", 0.000004, 4, 15, "0.0000"},
        {"negative zero has no sign", -0.00001, 4, 15, "0.0000"},
        {"no decimals", 41.6, 0, 15, "42"},
        {"large", 123456789.5, 0, 15, "123456790"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(store::formatFixedHalfAway(c.value, c.decimals, c.digits), c.want);
    }
}

TEST(TextFormat, ParsesAreStrict)
{
    struct Case { const char* what; std::optional<double> got, want; };
    // std::nullopt stands for a refused text. A month of 13 is refused, not read as the day of a
    // day-first date, and a time may lack its seconds but not run past its ranges.
    const Case cases[] = {
        {"date", store::parseDate("03/07/2026"), march7},
        {"date without leading zeros", store::parseDate("3/7/2026"), march7},
        {"date is month first", store::parseDate("12/01/2026"), encodeDate(2026, 12, 1)},
        {"no month 13", store::parseDate("13/01/2026"), std::nullopt},
        {"no 30 February", store::parseDate("02/30/2026"), std::nullopt},
        {"other date form", store::parseDate("2026-03-07"), std::nullopt},
        {"date with trailing text", store::parseDate("03/07/2026x"), std::nullopt},
        {"empty date", store::parseDate(""), std::nullopt},
        {"time", store::parseTime("14:05:09"), encodeTime(14, 5, 9)},
        {"time without seconds", store::parseTime("14:05"), encodeTime(14, 5, 0)},
        {"no hour 25", store::parseTime("25:00:00"), std::nullopt},
        {"no minute 60", store::parseTime("10:60:00"), std::nullopt},
        {"not a time", store::parseTime("ten past two"), std::nullopt},
        {"date-time", store::parseDateTime("03/07/2026 14:05:09"), march7 + encodeTime(14, 5, 9)},
        {"float", store::parseFloat("12.5"), 12.5},
        {"negative whole", store::parseFloat("-3"), -3.0},
        {"blanks around", store::parseFloat(" 7 "), 7.0},
        {"comma is no decimal point", store::parseFloat("12,5"), std::nullopt},
        {"trailing text", store::parseFloat("12.5km"), std::nullopt},
        {"empty float", store::parseFloat(""), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stops the test at a mismatch, so that below a wanted value means there is also one to
        // dereference.
        ASSERT_EQ(c.got.has_value(), c.want.has_value());
        if (c.want) {
            // Date and time are added as doubles and may differ in the last bits; 1e-9 of a day is
            // under a tenth of a millisecond.
            EXPECT_NEAR(*c.got, *c.want, 1e-9);
        }
    }
}

TEST(TextFormat, TypedDatesReadTwoFigureYearsAboutThisYear)
{
    // The current year is handed in, so the results don't change with the clock of the machine.
    struct Case { const char* what; const char* typed; int thisYear; std::optional<double> want; };
    // Two figures mean the year from 50 before this one to 49 after it. In 2026 that is 1976 to
    // 2075, so 75 gives 2075 and 76 gives 1976; in 2080 it is 2030 to 2129, so 26 gives 2126. The
    // century is settled before the day is checked: 02/29/00 is good as 2000, but in 2080 it means
    // 2100, which has no leap day. One or three figures are refused, as is 0026.
    const Case cases[] = {
        {"two figures, this century", "12/15/26", 2026, encodeDate(2026, 12, 15)},
        {"two figures, last century", "12/15/98", 2026, encodeDate(1998, 12, 15)},
        {"four figures", "12/15/2026", 2026, encodeDate(2026, 12, 15)},
        {"one-figure month and day", "2/3/26", 2026, encodeDate(2026, 2, 3)},
        {"a slip for 2026, not the year 26", "12/15/0026", 2026, std::nullopt},
        {"latest of the window", "12/15/75", 2026, encodeDate(2075, 12, 15)},
        {"earliest of the window", "12/15/76", 2026, encodeDate(1976, 12, 15)},
        {"the window moves with the year", "12/15/26", 2080, encodeDate(2126, 12, 15)},
        {"and keeps a year of this century", "12/15/98", 2080, encodeDate(2098, 12, 15)},
        {"29 February of 2000", "02/29/00", 2026, encodeDate(2000, 2, 29)},
        {"no 29 February in 2100", "02/29/00", 2080, std::nullopt},
        {"one figure", "12/15/6", 2026, std::nullopt},
        {"three figures", "12/15/026", 2026, std::nullopt},
        {"the empty date as shown", "12/30/1899", 2026, encodeDate(1899, 12, 30)},
        {"before the earliest", "12/31/1799", 2026, std::nullopt},
        {"no month 13", "13/01/26", 2026, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = store::parseTypedDate(c.typed, c.thisYear);
        ASSERT_EQ(got.has_value(), c.want.has_value());
        if (c.want) {
            EXPECT_DOUBLE_EQ(*got, *c.want);
        }
    }
}

TEST(TextFormat, TypedDateTimesReadTheirDateAsTyped)
{
    const double dec15 = encodeDate(2026, 12, 15);
    EXPECT_EQ(store::parseTypedDateTime("12/15/26 14:05:09", 2026), dec15 + encodeTime(14, 5, 9));
    // With no time typed the result is midnight, the bare date.
    EXPECT_EQ(store::parseTypedDateTime("12/15/26", 2026), dec15);
    // A good time doesn't rescue a refused date: the whole text is refused.
    EXPECT_EQ(store::parseTypedDateTime("12/15/0026 14:05:09", 2026), std::nullopt);
    // What was written reads back as written, whatever its year.
    EXPECT_EQ(store::parseDate("12/15/0026"), encodeDate(26, 12, 15));
}

TEST(TextFormat, ParseInteger)
{
    struct Case { const char* text; std::optional<long long> want; };
    // 9223372036854775808 is one more than the largest long long, and is refused rather than cut
    // to the limit.
    const Case cases[] = {
        {"42", 42}, {"-7", -7}, {"0", 0}, {"4.2", std::nullopt}, {"", std::nullopt},
        {"12a", std::nullopt}, {"9223372036854775808", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Comparing the optionals checks presence and value at once, with nothing to dereference.
        EXPECT_EQ(store::parseInteger(c.text), c.want);
    }
}

TEST(TextFormat, RoundTrips)
{
    // The 1850 date lies before day zero, so its day count is negative. One second before midnight
    // shows that rounding doesn't tip into the next day. The text stops at seconds, so a value
    // with a finer part wouldn't come back within the tolerance.
    for (double days : {0.0, march7, march7 + encodeTime(23, 59, 59), encodeDate(1850, 6, 15)}) {
        SCOPED_TRACE(days);
        const auto back = store::parseDateTime(store::formatDateTime(days));
        ASSERT_TRUE(back);
        EXPECT_NEAR(*back, days, 1e-9);
    }
    for (double v : {12.5, 0.1, -3.25, 1e10, 1234.56789012345}) {
        SCOPED_TRACE(v);
        // Compared exactly, which works because each value is the double nearest to a decimal of
        // at most fifteen digits. One such as 1.0 / 3, which needs more digits, can't be expected
        // to survive a fifteen-digit text.
        EXPECT_EQ(store::parseFloat(store::formatFloat(v)), v);
    }
}

}
