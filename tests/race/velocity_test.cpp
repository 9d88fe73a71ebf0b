// The velocity rule on the worked figures: clocks run 21:00 on day 0 to 19:00 on
// day 1 (22 hours, so an allowance of 2 s/h gives 44 s), release 08:00 on day 1,
// bird clocked 10:30 on day 1, 300 km: 150 minutes flown, 2000 m/min.
#include "race/velocity.h"
#include "store/value.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

namespace {

using store::encodeTime;

// A date is a whole number of days and a time a fraction of one, so a date plus a time is a moment
// and adding 1 gives the next day.
const double day0 = store::encodeDate(2026, 3, 7);
const double day1 = day0 + 1;
const double day2 = day0 + 2;

// Each test starts from a fresh copy of these figures and changes only what it checks. Unchanged
// they give 300,000 m / 150 min = 2000; variation and the night fields keep their defaults.
race::VelocityInputs workedFigures()
{
    race::VelocityInputs in;
    in.clockStart = day0 + encodeTime(21, 0, 0);
    in.clockStop = day1 + encodeTime(19, 0, 0);
    in.releaseDate = day1;
    in.releaseTime = encodeTime(8, 0, 0);
    in.clockedDate = day1;
    in.clockTime = encodeTime(10, 30, 0);
    in.clockedAt = day1 + in.clockTime;
    in.distance = 300;
    in.allowance = 2;
    in.unit = "Km";
    in.secFrac = "00";
    return in;
}

// Moves the clocking by setting all three fields together: clockedAt holds the same moment as
// clockedDate plus clockTime, and changing one alone would leave the inputs contradicting each
// other.
void clockedAt(race::VelocityInputs& in, double day, int hour, int minute)
{
    in.clockedDate = day;
    in.clockTime = encodeTime(hour, minute, 0);
    in.clockedAt = day + in.clockTime;
}

// A slow clock has a negative variation, which lengthens the flying time. Within the 44 s
// allowance only the share built up by the clocking counts: 13.5 of 22 hours, so -20 adds 12.27 s
// to 9000 s and gives 1997.2764. From -44 on the whole variation is added twice: 9088 s gives
// 1980.6338. A fast clock gains its share in the same way, but from +44 on it gets nothing.
TEST(Velocity, ClockVariationAgainstItsAllowance)
{
    struct Case { const char* what; long long variation; double allowance; double want; };
    const Case cases[] = {
        {"no variation", 0, 2, 2000.0},
        {"slow within the allowance: the part built up by 10:30", -20, 2, 1997.2764},
        {"slow one short of the allowance", -43, 2, 1994.1535},
        {"slow by the whole allowance: charged twice", -44, 2, 1980.6338},
        {"slow beyond the allowance: charged twice", -50, 2, 1978.0220},
        {"fast within the allowance", 30, 2, 2004.0993},
        {"fast one short of the allowance", 43, 2, 2005.8809},
        {"fast by the whole allowance: no correction", 44, 2, 2000.0},
        {"no allowance, slow: charged twice", -20, 0, 1991.1504},
        {"no allowance, fast: no correction", 20, 0, 2000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto in = workedFigures();
        in.variation = c.variation;
        in.allowance = c.allowance;
        // The comparison is exact, so the result has to be the very double that the four-decimal
        // figure reads as.
        EXPECT_EQ(race::velocity(in).velocity, std::optional<double>(c.want));
    }
}

// The text has to be two figures, "01" to "06", and takes that many ten-thousandths off: "03"
// turns 2000 into 1999.9997. A lone "1" or a blank before the 3 takes nothing off.
TEST(Velocity, SecFracTakesOffOnlyFromOneToSix)
{
    struct Case { const char* secFrac; double want; };
    const Case cases[] = {
        {"00", 2000.0},     {"01", 1999.9999}, {"03", 1999.9997}, {"06", 1999.9994},
        {"07", 2000.0},     {"1", 2000.0},     {"", 2000.0},      {" 3", 2000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("Sec Frac \"") + c.secFrac + "\"");
        auto in = workedFigures();
        in.secFrac = c.secFrac;
        EXPECT_EQ(race::velocity(in).velocity, std::optional<double>(c.want));
    }
}

TEST(Velocity, SecFracIsNotRoundedAgain)
{
    // 1978.0220 less 0.0003 is stored as its 15-digit form, not re-rounded.
    auto in = workedFigures();
    // Beyond the 44 s allowance, so 100 s are added: 300,000 m in 9100 s is 1978.0220 m/min before
    // the Sec Frac comes off.
    in.variation = -50;
    in.secFrac = "03";
    EXPECT_EQ(race::velocity(in).velocity, std::optional<double>(1978.0217));
}

TEST(Velocity, ImportVariantLeavesTheSecFracAlone)
{
    auto in = workedFigures();
    in.secFrac = "03";
    // The same "03" costs 0.0003 in velocity(); here the 2000 has to come through untouched.
    EXPECT_EQ(race::velocityWithoutSecFrac(in).velocity, std::optional<double>(2000.0));
}

TEST(Velocity, UnitsNightAndDays)
{
    struct Case { const char* what; race::VelocityInputs in; std::optional<double> want; };
    auto miles = workedFigures();
    // 300 miles of 1760 yards in 150 minutes make 3520.
    miles.unit = "Miles";

    // Clocked 07:30 on day 2, 600 km: 870 minutes with nine dark hours, 1410 without.
    auto overnight = workedFigures();
    clockedAt(overnight, day2, 7, 30);
    overnight.distance = 600;
    overnight.nightText = "09:00:00";
    // Copied once the distance and clocking are set, so these cases differ only in where the night
    // comes from. The time field counts when the text is empty.
    auto noNightText = overnight;
    noNightText.nightText = "";
    auto nightAsTime = noNightText;
    nightAsTime.nightTime = encodeTime(9, 0, 0);

    auto beforeRelease = workedFigures();
    // One hour before the release: 300,000 m over -60 minutes gives -5000.
    clockedAt(beforeRelease, day1, 7, 0);

    const Case cases[] = {
        {"miles give yards per minute", miles, 3520.0},
        {"overnight with night text", overnight, 689.6552},
        {"overnight without night text", noNightText, 425.5319},
        {"night from an older file's time field", nightAsTime, 689.6552},
        {"clocked before the release: negative, kept", beforeRelease, -5000.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(race::velocity(c.in).velocity, c.want);
    }
}

TEST(Velocity, HalfIsDecidedOnTheFifteenDigitForm)
{
    // 300.001 km in 160 minutes: 1875.00625 in 15 digits, 1875.0062499999997 in
    // binary; the fifth decimal reads 5, so the fourth goes up.
    auto in = workedFigures();
    clockedAt(in, day1, 10, 40);
    in.distance = 300.001;
    EXPECT_EQ(race::velocity(in).velocity, std::optional<double>(1875.0063));
    in.distance = -300.001;   // away from zero on the other side too
    EXPECT_EQ(race::velocity(in).velocity, std::optional<double>(-1875.0063));
}

TEST(Velocity, NoVelocityAndWhy)
{
    struct Case { const char* what; race::VelocityInputs in; race::NoVelocity reason; };
    auto atRelease = workedFigures();
    clockedAt(atRelease, day1, 8, 0);
    auto nightEatsAll = workedFigures();
    // Exactly the 150 minutes flown, so zero is left. Zero has no velocity, unlike the negative
    // time of a clocking before the release.
    nightEatsAll.nightText = "02:30:00";
    auto shortNight = workedFigures();
    shortNight.nightText = "9:00";
    auto letters = workedFigures();
    letters.nightText = "ab:cd:ef";
    auto noNumber = workedFigures();
    // The flying time is still 150 minutes here, yet the reason reported is the one for no flying
    // time.
    noNumber.distance = std::numeric_limits<double>::quiet_NaN();

    const Case cases[] = {
        {"clocked at the release", atRelease, race::NoVelocity::NoFlyingTime},
        {"dark hours take all the flying time", nightEatsAll, race::NoVelocity::NoFlyingTime},
        {"distance not a number", noNumber, race::NoVelocity::NoFlyingTime},
        {"night text too short", shortNight, race::NoVelocity::UnreadableNightTime},
        {"night text without figures", letters, race::NoVelocity::UnreadableNightTime},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto out = race::velocity(c.in);
        EXPECT_FALSE(out.velocity.has_value());
        EXPECT_EQ(out.reason, c.reason);
        EXPECT_FALSE(race::noVelocityText(out.reason).empty());
    }
}

}
