/*
 * Computes how far a bird was from winning, as minutes and as text. `correctedMinutes` turns a
 * clocking into minutes counted from midnight of the release day, using `clockCorrection` for the
 * clock's error. `toWinMinutes` compares that figure with a reference, whose minutes must be
 * counted the same way, and `toWinText` prints the result.
 */
#include "to_win.h"

#include "store/value.h"

#include <cmath>
#include <cstdlib>

namespace results {

namespace {

int daysInMonth(int month, int year)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    // Century years are leap only when divisible by 400: 2000 has 29 days in February, 1900 has
    // 28.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

// A two-digit part of a stored "hh:mm:ss"; a missing or unreadable part counts 0.
int part(const std::string& text, std::size_t at)
{
    if (text.size() < at + 2)
        return 0;
    const std::string digits = text.substr(at, 2);
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    return end == digits.c_str() ? 0 : static_cast<int>(value);
}

}

std::int64_t clockCorrection(std::int64_t clockVar, double clockStart, double clockEnd, double varLimit)
{
    // The run in whole seconds, so a 4-hour run is 4 hours and not a hair less.
    const double hoursRun = std::round((clockEnd - clockStart) * 86400.0) / 3600.0;
    // With a limit of 2 and a run of 4 hours the allowance is 8. A variation of -8 stays -8 and
    // -10 is doubled to -20; 8 stays 8 and 10 gives 0. Exactly the allowance still counts as
    // within it.
    const double allowance = varLimit * hoursRun;
    if (clockVar < 0)
        return static_cast<double>(-clockVar) > allowance ? 2 * clockVar : clockVar;
    if (clockVar > 0)
        return static_cast<double>(clockVar) > allowance ? 0 : clockVar;
    return 0;
}

double correctedMinutes(const Arrival& a, double varLimit)
{
    const std::int64_t t = clockCorrection(a.clockVar, a.clockStart, a.clockEnd, varLimit);
    // Whole seconds of the stored time of day, as its "hh:mm:ss" text holds them.
    const double daySeconds = std::round((a.clockTime - std::floor(a.clockTime)) * 86400.0);
    // The correction is in seconds and is subtracted, so a negative one makes the arrival later:
    // noon with -20 gives 720 + 20/60 minutes.
    double minutes = daySeconds / 60.0 - static_cast<double>(t) / 60.0;

    if (std::floor(a.clockDate) > std::floor(a.releaseDate)) {
        const store::DateParts clock = store::decodeDateTime(a.clockDate);
        const store::DateParts release = store::decodeDateTime(a.releaseDate);
        const int dR = a.releaseDate == 0 ? 0 : release.day;
        int dC = a.clockDate == 0 ? 0 : clock.day;
        // The day of the month did not grow: the month rolled over.
        if (dC <= dR)
            dC += daysInMonth(release.month, release.year);
        const int nightMinutes = part(a.nightHours, 0) * 60 + part(a.nightHours, 3);
        // Released on 31 January and clocked on 1 February, `dC` becomes 1 + 31 = 32, one day
        // after 31. With night hours "08:30" this adds 1440 - 510 = 930 minutes.
        minutes += (dC - dR) * 1440.0 - nightMinutes;
    }
    return minutes;
}

double toWinMinutes(const ToWinReference& ref, double distance, double velocity, double minutes)
{
    if (distance <= 0)
        return 0;
    // A bird that flew at least as far and arrived earlier gets the negated formula, so its result
    // is positive. For a reference of 500 and 410 minutes, a bird at 510, 400 minutes and velocity
    // 1000 gives 10 + 10 = 20.
    if (ref.minutes > minutes && distance >= ref.distance)
        return (distance - ref.distance) * 1000 / velocity + (ref.minutes - minutes);
    return (ref.distance - distance) * 1000 / velocity + (minutes - ref.minutes);
}

std::string toWinText(double minutes)
{
    if (std::fabs(minutes) < 1e-9)
        return "0:00";
    // Rounds to whole seconds before splitting, so 1.9999 gives "2:00" and not "1:60". Minutes are
    // not carried into hours: 125 gives "125:00".
    const long long seconds = std::llround(std::fabs(minutes) * 60.0);
    // Catches small values that round to nothing, so that -0.004 does not print as "-0:00".
    if (seconds == 0)
        return "0:00";
    const long long secs = seconds % 60;
    std::string text = (minutes < 0 ? "-" : "") + std::to_string(seconds / 60) + ":";
    if (secs < 10)
        text += "0";
    return text + std::to_string(secs);
}

}
