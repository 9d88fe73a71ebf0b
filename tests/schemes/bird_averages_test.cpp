// The flying time of the average schemes with its clock-variation rule, as a
// pure function.
#include "schemes/bird_averages.h"
#include "store/value.h"

#include <gtest/gtest.h>

namespace {

// Date and time of day added into one moment, the form the clock's start, stop and clocking times
// take.
double at(int day, int h, int m, int s) { return store::encodeDate(2026, 5, day) + store::encodeTime(h, m, s); }

// Released at 06:30:00 on the 9th and clocked at 11:15:30 the same day, on a clock
// that ran from 05:00 to 15:00.
race::VelocityInputs clocked(long long clockVar, double allowedPerHour = 10)
{
    // A negative variation means a slow clock, a positive one a fast clock. The allowance is per
    // hour of the clock's run, so the default 10 allows 100 seconds over ten hours and an
    // allowance of 1 allows only 10.
    race::VelocityInputs c;
    c.releaseTime = store::encodeTime(6, 30, 0);
    c.releaseDate = store::encodeDate(2026, 5, 9);
    c.clockTime = store::encodeTime(11, 15, 30);
    c.clockedDate = c.releaseDate;
    c.clockedAt = at(9, 11, 15, 30);
    c.clockStart = at(9, 5, 0, 0);
    c.clockStop = at(9, 15, 0, 0);
    c.variation = clockVar;
    c.allowance = allowedPerHour;
    return c;
}

TEST(FlyingSeconds, ReleaseToClockingLessDarkHoursCorrectedForTheClock)
{
    // From 07:00 to 10:30 is 12600 seconds; the day between adds 86400 and the eight dark hours
    // take off 28800.
    auto nextDay = clocked(0);
    nextDay.releaseTime = store::encodeTime(7, 0, 0);
    nextDay.clockTime = store::encodeTime(10, 30, 0);
    nextDay.clockedDate = store::encodeDate(2026, 5, 10);
    nextDay.clockedAt = at(10, 10, 30, 0);
    nextDay.clockStop = at(10, 15, 0, 0);
    nextDay.nightText = "08:00:00";
    auto stopped = clocked(-5);   // started and stopped at the same moment
    // A run of no length leaves nothing to spread the variation over. The cases expect the rule
    // for a variation beyond the allowance: slow by 5 adds 10 seconds, fast by 5 adds nothing.
    stopped.clockStop = stopped.clockStart;
    auto stoppedFast = stopped;
    stoppedFast.variation = 5;

    struct Case {
        const char* what;
        race::VelocityInputs clock;
        double want;
    };
    // 06:30:00 to 11:15:30 is 17130 seconds. The clock had run 22530 of its 36000 seconds at the
    // clocking, so a variation of 20 within the allowance shifts the time by 20 × 22530 / 36000,
    // about 12.52 seconds.
    const Case cases[] = {
        {"a true clock", clocked(0), 17130},
        {"slow within the allowance: spread over the run", clocked(-20), 17130 + 20.0 * 22530 / 36000},
        {"fast within the allowance", clocked(20), 17130 - 20.0 * 22530 / 36000},
        {"slow beyond the allowance counts twice", clocked(-20, 1), 17170},
        {"fast beyond the allowance: nothing", clocked(20, 1), 17130},
        {"next day with eight dark hours", nextDay, 12600 + 86400 - 28800},
        {"clock stopped at its start, slow", stopped, 17140},
        {"clock stopped at its start, fast", stoppedFast, 17130},
    };
    for (const Case& c : cases) {
        const auto seconds = schemes::flyingSeconds(c.clock);
        // Must stop the test here, since the next line reads the optional's value.
        ASSERT_TRUE(seconds) << c.what;
        EXPECT_NEAR(*seconds, c.want, 1e-3) << c.what;
    }
    EXPECT_NEAR(*schemes::flyingSeconds(clocked(-20)), 17142.52, 0.005);
}

TEST(FlyingSeconds, ANightTimeIsReadFromItsFigures)
{
    struct Case {
        const char* text;
        std::optional<std::int64_t> seconds;
    };
    // An empty text means no dark hours, but a malformed one gives no value: 8 hours, 30 minutes
    // and 15 seconds make 30615, while a one-digit hour or missing seconds are refused.
    const Case cases[] = {
        {"", 0}, {"00:00:00", 0}, {"08:30:15", 30615}, {"8:30:15", std::nullopt}, {"08:3x:15", std::nullopt},
        {"08:30", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(schemes::nightSeconds(c.text), c.seconds) << c.text;
    auto unreadable = clocked(0);
    unreadable.nightText = "ab:cd:ef";
    // An unreadable night time leaves the bird without a flying time, instead of counting as zero
    // dark hours.
    EXPECT_FALSE(schemes::flyingSeconds(unreadable));
}

}
