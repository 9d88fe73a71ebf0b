// The to-win arithmetic: the clock correction against its allowance, the
// corrected minutes across days and nights, the value against the reference and
// its "m:ss" text.
#include "results/to_win.h"
#include "store/value.h"

#include <gtest/gtest.h>

namespace {

// Checks the steps of the to-win calculation one by one, with tables of inputs and expected
// results. The clock correction feeds the corrected minutes, these are compared with a reference
// bird's distance and minutes, and the difference becomes text. Dates and times are encoded in the
// same unit, so a date and a time can be added into one moment.
double at(int month, int day, int year = 2026) { return store::encodeDate(year, month, day); }
double clock(int h, int m, int s) { return store::encodeTime(h, m, s); }

}

TEST(ToWin, ClockCorrectionAgainstTheAllowance)
{
    // 5 seconds an hour over a 4-hour clock run: an allowance of 20.
    const double start = at(6, 1) + clock(6, 0, 0);
    const double end = at(6, 1) + clock(10, 0, 0);
    struct Case { std::int64_t clockVar; std::int64_t want; };
    // Up to 20 seconds either way the variation counts as it is. Beyond that a slow clock counts
    // double, -30 becoming -60, and a fast one counts nothing, 30 becoming 0.
    const Case cases[] = {{-30, -60}, {-20, -20}, {-5, -5}, {0, 0}, {20, 20}, {30, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clockVar);
        EXPECT_EQ(results::clockCorrection(c.clockVar, start, end, 5), c.want);
    }
}

TEST(ToWin, CorrectedMinutesAcrossDaysAndNights)
{
    struct Case {
        const char* what;
        results::Arrival arrival;
        double want;
    };
    const double run4Start = at(6, 1) + clock(6, 0, 0), run4End = at(6, 1) + clock(10, 0, 0);
    // The arrival date comes before the release date. Each day between them adds 1440 minutes and
    // the night is taken off: 600 + 1440 - 510 for a night of 08:30. A correction of -60 seconds
    // is subtracted, so it adds a minute, 601.
    const Case cases[] = {
        {"same day", {0, 0, 0, clock(10, 0, 0), at(6, 1), at(6, 1), ""}, 600},
        {"seconds count", {0, 0, 0, clock(10, 0, 30), at(6, 1), at(6, 1), ""}, 600.5},
        {"slow clock beyond the allowance counts double",
         {-30, run4Start, run4End, clock(10, 0, 0), at(6, 1), at(6, 1), ""}, 601},
        {"same day ignores the night", {0, 0, 0, clock(10, 0, 0), at(6, 1), at(6, 1), "08:30:00"}, 600},
        {"over February's end", {0, 0, 0, clock(10, 0, 0), at(3, 1), at(2, 28), "08:30:00"}, 600 + 1440 - 510},
        {"leap February", {0, 0, 0, clock(10, 0, 0), at(3, 1, 2024), at(2, 28, 2024), ""}, 600 + 2 * 1440},
        {"two days over June's end", {0, 0, 0, clock(10, 0, 0), at(7, 2), at(6, 30), ""}, 600 + 2 * 1440},
        {"night without minutes", {0, 0, 0, clock(10, 0, 0), at(6, 2), at(6, 1), "08"}, 600 + 1440 - 480},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(results::correctedMinutes(c.arrival, 5), c.want, 1e-9);
    }
}

TEST(ToWin, ValueAgainstTheReferenceAndItsText)
{
    const results::ToWinReference ref{100, 600};
    struct Case {
        const char* what;
        double distance, velocity, minutes;
        const char* want;
    };
    // At velocity 1000 a kilometre is worth a minute. For 98 km in 599 minutes, 2 km shorter gives
    // 2 and a minute earlier takes off 1, so "1:00"; 102 km in 600.75 gives -2 + 0.75, so "-1:15".
    // A bird that is earlier without flying a shorter distance gets its difference without the
    // minus sign.
    const Case cases[] = {
        {"the reference itself", 100, 1000, 600, "0:00"},
        {"same distance, 2.5 minutes later", 100, 1000, 602.5, "2:30"},
        {"2 km shorter, a minute earlier", 98, 1000, 599, "1:00"},
        {"farther and earlier", 101, 1000, 599, "2:00"},
        {"no distance", 0, 1000, 650, "0:00"},
        {"exactly 2 min 20 s behind", 100, 1000, 600 + 140.0 / 60, "2:20"},
        {"earlier at the same distance counts as behind", 100, 1000, 598.75, "1:15"},
        {"farther and later, still faster", 102, 1000, 600.75, "-1:15"},
        {"half a minute ahead", 101, 1000, 600.5, "-0:30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(results::toWinText(results::toWinMinutes(ref, c.distance, c.velocity, c.minutes)), c.want);
    }
}

TEST(ToWin, TextRoundsToTheNearestSecondWithCarry)
{
    struct Case { double minutes; const char* want; };
    // Halves round away from zero: 0.125 minutes is 7.5 seconds and prints 0:08, or -0:08 when
    // negative. 59.9999 carries into 60:00, as minutes are not turned into hours, and a tiny
    // negative value prints without its sign.
    const Case cases[] = {{2.5, "2:30"}, {2.41666, "2:25"}, {12, "12:00"}, {59.9999, "60:00"},
                          {1e-12, "0:00"}, {-1e-12, "0:00"}, {0.125 / 60, "0:00"}, {0.125, "0:08"},
                          {-0.125, "-0:08"}, {9.0 / 60, "0:09"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minutes);
        EXPECT_EQ(results::toWinText(c.minutes), c.want);
    }
}
