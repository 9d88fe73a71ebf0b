/*
 * Works out the figures one bird contributes to an average: scaled distance, flying time in whole
 * seconds and velocity. The bird's row is found again by its bookmark, its clock readings become
 * seconds, and both results must fit a stored whole number. A reading or size that fails leaves a
 * note for the caller and no figures.
 */
#include "bird_averages.h"

#include "race/row_velocity.h"

namespace schemes {

namespace {

constexpr double secondsPerDay = 86400;
// A distance times this, divided by seconds, gives thousandths of the distance unit per minute:
// 100 flown in 6000 seconds is 6000000 / 6000 = 1000.
constexpr double distanceScale = 1000 * 60;

std::optional<std::int64_t> twoFigures(const std::string& text, std::size_t at)
{
    if (text.size() < at + 2)
        return std::nullopt;
    const char a = text[at], b = text[at + 1];
    if (a < '0' || a > '9' || b < '0' || b > '9')
        return std::nullopt;
    return (a - '0') * 10 + (b - '0');
}

std::string birdName(const RaceBird& bird)
{
    return bird.letters + " " + bird.year + " " + bird.ringNo + " of " + bird.memberName;
}

}

// Figures are read at offsets 0, 3 and 6, so "01:30:15" gives 3600 + 1800 + 15 = 5415. Empty text
// means no night time, not an error.
std::optional<std::int64_t> nightSeconds(const std::string& nightTimeN)
{
    if (nightTimeN.empty())
        return 0;
    const auto hh = twoFigures(nightTimeN, 0), mm = twoFigures(nightTimeN, 3), ss = twoFigures(nightTimeN, 6);
    if (!hh || !mm || !ss)
        return std::nullopt;
    return *hh * 3600 + *mm * 60 + *ss;
}

// Dates and times are in days and become seconds here. Released at 07:00 and clocked at 06:00 next
// day with a night of 08:00:00 and no variation: 21600 + 86400 - 25200 - 28800 = 54000 seconds.
std::optional<double> flyingSeconds(const race::VelocityInputs& c)
{
    const auto night = nightSeconds(c.nightText);
    if (!night)
        return std::nullopt;
    const double release = c.releaseTime * secondsPerDay;
    const double dayShift = c.clockedDate != c.releaseDate ? (c.clockedDate - c.releaseDate) * secondsPerDay : 0;
    const double run = (c.clockedAt - c.clockStart) * secondsPerDay;
    const double hours = (c.clockStop - c.clockStart) * 24;
    const double allowance = c.allowance * hours;
    const double span = hours * 3600;

    // Beyond the allowance a slow clock counts twice and a fast one not at all; an
    // allowance of 0 (start and end equal) always takes that branch, so the
    // spreading never divides by a zero span.
    const double v = static_cast<double>(c.variation);
    // Subtracted below, so a negative value lengthens the flight. With an allowance of 48 seconds
    // over a 24-hour span and a bird clocked 12 hours in, -24 gives -12, -60 gives -120, 24 gives
    // 12 and 60 gives 0.
    double correction = 0;
    if (v < 0)
        correction = -v >= allowance ? 2 * v : v * run / span;
    else if (v > 0)
        correction = v >= allowance ? 0 : v * run / span;

    return c.clockTime * secondsPerDay + dayShift - correction - release - static_cast<double>(*night);
}

std::optional<OneBirdFigures> oneBirdFigures(store::Table& raceFile, const std::string& raceName,
                                             const RaceBird& bird, double allowedClockVariation,
                                             std::vector<std::string>& notes)
{
    // A row that cannot be reached again is passed over without a note.
    if (!raceFile.gotoBookmark(bird.mark))
        return std::nullopt;
    const race::VelocityInputs clock = race::rowVelocityInputs(raceFile, allowedClockVariation, std::string());
    const auto seconds = flyingSeconds(clock);
    if (!seconds) {
        notes.push_back(raceName + ": the night time \"" + clock.nightText + "\" of " + birdName(bird) +
                        " cannot be read; the bird has no average.");
        return std::nullopt;
    }
    const auto distance = storedWhole(bird.distance * distanceScale);
    const auto whole = storedWhole(*seconds);
    if (!distance || !whole) {
        notes.push_back(raceName + ": the distance or flying time of " + birdName(bird) +
                        " is too large to store; the bird has no average.");
        return std::nullopt;
    }
    // Done after every failing exit, so a bird without figures leaves its row unchanged. The text
    // written reads back as the same 0 seconds.
    if (clock.nightText.empty()) {
        raceFile.edit();
        raceFile.setString("NightTimeN", "00:00:00");
        raceFile.post();
    }
    return OneBirdFigures{*distance, *whole, bird.velocity};
}

// The divisor is 2 whatever the count: 1200 and 1000 give 1100, 1200 alone gives 600, and none
// gives 0. Velocities after the second are ignored, so the caller's order decides which two count.
double twoBirdMean(const std::vector<double>& velocities)
{
    double sum = 0;
    for (std::size_t i = 0; i < velocities.size() && i < 2; ++i)
        sum += velocities[i];
    return sum / 2;
}

}
