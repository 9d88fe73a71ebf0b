// The byte-level rules every reader stands on: line ends, columns past a line's
// end, unreadable lines, clock times, the ring split and the dates at the turn
// of a month and a year.
#include "clock_lines_builder.h"

#include "clocks/clock_dates.h"
#include "clocks/clock_lines.h"
#include "clocks/ring_split.h"

#include <gtest/gtest.h>

namespace {

using namespace clocks;

// Puts the line number before the text, so one comparison checks both the split and the numbering.
std::vector<std::string> texts(std::string_view bytes)
{
    std::vector<std::string> out;
    for (const auto& line : splitLines(bytes))
        out.push_back(std::to_string(line.number) + ":" + std::string(line.text));
    return out;
}

// CRLF is one end, not two, and an end after the last text adds no empty line: "a\nb\n" is two
// lines. Empty lines in between do count, because the numbers must match the file. Text before a
// Ctrl+Z on the same line is kept and everything after it is dropped.
TEST(ClockLines, EveryLineEndCountsOnce)
{
    struct Case {
        const char* what;
        std::string_view bytes;
        std::vector<std::string> lines;
    };
    // The byte-order mark is followed by "z" because a hex escape takes in every hex digit after
    // it; an "a" or "b" there would become part of the escape.
    const Case cases[] = {
        {"LF", "a\nb\n", {"1:a", "2:b"}},
        {"CRLF", "a\r\nb\r\n", {"1:a", "2:b"}},
        {"CR", "a\rb\r", {"1:a", "2:b"}},
        {"mixed, last line unended", "a\r\nb\rc\nd", {"1:a", "2:b", "3:c", "4:d"}},
        {"empty lines keep their numbers", "a\n\n\r\nb", {"1:a", "2:", "3:", "4:b"}},
        {"Ctrl+Z ends the file", "a\r\nb\x1A\r\nc\r\n", {"1:a", "2:b"}},
        {"byte-order mark passed over", "\xEF\xBB\xBFz\n", {"1:z"}},
        {"nothing", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(texts(c.bytes), c.lines);
    }
}

// Both bounds are included and count from 1. A range that runs past the end is cut, not refused: 5
// to 9 of six characters gives "ef". Trimming takes control bytes off the ends as well as blanks,
// and leaves inner blanks alone.
TEST(ClockLines, ColumnsPastTheEndReadWhatExists)
{
    EXPECT_EQ(columns("abcdef", 2, 4), "bcd");
    EXPECT_EQ(columns("abcdef", 5, 9), "ef");
    EXPECT_EQ(columns("abcdef", 7, 9), "");
    EXPECT_EQ(column("abc", 3), "c");
    EXPECT_EQ(columnsFrom("abc", 4), "");
    EXPECT_EQ(trimmed("  \t x y \x01"), "x y");
}

// A tab makes a line unreadable just as NUL and 0x7F do. The length limit is inclusive:
// maxLineBytes still passes and one byte more does not.
TEST(ClockLines, NulControlBytesAndLongLinesAreUnreadable)
{
    EXPECT_FALSE(unreadableLine("3 ZA 05-1234 c"));
    EXPECT_FALSE(unreadableLine("caf\xC3\xA9 \xE9"));   // bytes above 127 are text
    // The length is given because a view made from the bare literal would stop at the NUL and hold
    // only "3".
    EXPECT_TRUE(unreadableLine(std::string_view("3\0abc", 5)));
    EXPECT_TRUE(unreadableLine("3\tabc"));
    EXPECT_TRUE(unreadableLine("3\x7F"));
    EXPECT_FALSE(unreadableLine(std::string(maxLineBytes, 'x')));
    EXPECT_TRUE(unreadableLine(std::string(maxLineBytes + 1, 'x')));
}

// A blank may stand for the leading zero, so " 7" is hour 7. Results run from 0 to 86399, and
// 24:00:00 is refused, not taken as midnight. Bad parts give no value, which keeps them distinct
// from 0, a real midnight.
TEST(ClockLines, ClockTimes)
{
    struct Case {
        std::string_view h, m, s;
        std::optional<int> seconds;
    };
    const Case cases[] = {
        {"12", "34", "56", 12 * 3600 + 34 * 60 + 56},
        {"00", "00", "00", 0},
        {" 7", "05", "09", 7 * 3600 + 5 * 60 + 9},
        {"23", "59", "59", 86399},
        {"24", "00", "00", std::nullopt},
        {"12", "60", "00", std::nullopt},
        {"1a", "00", "00", std::nullopt},
        {"", "", "", std::nullopt},
        {"--", "--", "--", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(joinedTime(c.h, c.m, c.s));
        EXPECT_EQ(clockSeconds(c.h, c.m, c.s), c.seconds);
    }
    // The flag says whether 00:00:00 also means that the bird was not clocked. Blanks, dashes and
    // missing digits mean it either way.
    EXPECT_TRUE(isNoClocking("  :  :  ", false));
    EXPECT_TRUE(isNoClocking("--:--:--", false));
    EXPECT_TRUE(isNoClocking("::", false));
    EXPECT_FALSE(isNoClocking("00:00:00", false));
    EXPECT_TRUE(isNoClocking("00:00:00", true));
}

// Characters in the separator set vanish wherever they stand, and others stay: "<" is kept with
// the Tipes set but dropped with the Bricon XML one. With the DOS Unikon set the period is no
// separator, so it opens the numbers as ".05123". Letters keep their case.
TEST(ClockLines, RingSplitBySeparatorSet)
{
    struct Case {
        const char* text;
        std::string_view separators;
        const char* letters;
        const char* numbers;
    };
    const Case cases[] = {
        {"ZA 05-123456", tipesSeparators, "ZA", "05123456"},
        {" sa\\05/77 ", tipesSeparators, "sa", "0577"},
        {"ZA05<123", tipesSeparators, "ZA", "05<123"},
        {"ZA05<123", briconXmlSeparators, "ZA", "05123"},
        {"ZA.05?(12)\"&3", unikonSeparators, "ZA", "05123"},
        {"ZA.05?(12)\"&3", dosUnikonSeparators, "ZA", ".05123"},
        {"", tipesSeparators, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RingText split = splitRing(c.text, c.separators);
        EXPECT_EQ(split.letters, c.letters);
        EXPECT_EQ(split.numbers, c.numbers);
    }
    // The first two digits of the numbers become the year: "05123456" splits into "05" and
    // "123456".
    const Ring ring = yearFirst(splitRing("ZA 05-123456", tipesSeparators));
    EXPECT_EQ(ring.year, "05");
    EXPECT_EQ(ring.ringNo, "123456");
}

// The second ring fills every field to its limit: ten letters, four for the year, eight for the
// ring number. The refused ones each break a single rule, either one character too many or an
// empty ring number.
TEST(ClockLines, RingsTheTableCannotHoldAreRefused)
{
    EXPECT_FALSE(ringProblem({"ZA", "05", "123456"}));
    EXPECT_FALSE(ringProblem({"ABCDEFGHIJ", "2005", "12345678"}));
    EXPECT_TRUE(ringProblem({"ZA", "05", ""}));
    EXPECT_TRUE(ringProblem({"ABCDEFGHIJK", "05", "1"}));
    EXPECT_TRUE(ringProblem({"ZA", "20051", "1"}));
    EXPECT_TRUE(ringProblem({"ZA", "05", "123456789"}));
    // Counted in characters, as the table keeps them: eight accented letters fit.
    EXPECT_FALSE(ringProblem({"ZA", "05", "\xE9\xE9\xE9\xE9\xE9\xE9\xE9\xE9"}));
}

// A day later than today's falls in the month before, and in December of the year before when
// today is in January. If that month is too short, its last day is taken: day 30 read on 2 March
// 2026 gives 28 February, not 30 January. Only 1 to 31 count as days.
TEST(ClockDates, ADayAloneIsTheLatestSuchDayNotAfterToday)
{
    struct Case {
        const char* what;
        CalendarDay today;
        const char* day;
        std::optional<CalendarDay> date;
    };
    const Case cases[] = {
        {"earlier this month", {2026, 6, 15}, "12", CalendarDay{2026, 6, 12}},
        {"today", {2026, 6, 15}, "15", CalendarDay{2026, 6, 15}},
        {"later day: last month", {2026, 6, 15}, "20", CalendarDay{2026, 5, 20}},
        {"first of the month, late day", {2026, 7, 1}, "30", CalendarDay{2026, 6, 30}},
        {"day the month before lacks", {2026, 3, 2}, "30", CalendarDay{2026, 2, 28}},
        {"leap February", {2028, 3, 1}, "31", CalendarDay{2028, 2, 29}},
        {"turn of the year", {2027, 1, 2}, "31", CalendarDay{2026, 12, 31}},
        {"blank before the digit", {2026, 6, 15}, " 3", CalendarDay{2026, 6, 3}},
        {"day 0", {2026, 6, 15}, "00", std::nullopt},
        {"day 32", {2026, 6, 15}, "32", std::nullopt},
        {"not a day", {2026, 6, 15}, "x1", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(dateFromDay(c.day, c.today), c.date);
    }
}

// The given day supplies the year or the century, so 29 February holds only when that year is a
// leap year. Year "99" read in 2026 becomes 2099, though that lies in the future; it does not fall
// back to 1999.
TEST(ClockDates, MonthAndDayTakeTheYearOrTheCentury)
{
    // The expected dates stand in parentheses because the macro would otherwise split the braces
    // at their commas.
    EXPECT_EQ(dateInYear("02", "29", {2028, 6, 1}), (CalendarDay{2028, 2, 29}));
    EXPECT_EQ(dateInYear("02", "29", {2026, 6, 1}), std::nullopt);
    EXPECT_EQ(dateInYear("13", "01", {2026, 6, 1}), std::nullopt);
    EXPECT_EQ(dateInYear("", "", {2026, 6, 1}), std::nullopt);
    EXPECT_EQ(dateInCentury("05", "06", "07", {2026, 6, 1}), (CalendarDay{2005, 6, 7}));
    EXPECT_EQ(dateInCentury("99", "12", "31", {2026, 6, 1}), (CalendarDay{2099, 12, 31}));
}

}
