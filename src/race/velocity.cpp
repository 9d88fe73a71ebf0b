#include "velocity.h"

#include "store/text_format.h"

#include <cmath>

namespace race {

namespace {

// Step by step, as stored velocities were always worked out.
double inSeconds(double days)
{
    return days * 24.0 * 60.0 * 60.0;
}

bool blank(const std::string& s)
{
    return s.find_first_not_of(" \t") == std::string::npos;
}

// Minutes of dark hours to take off the flying time; nothing when unreadable.
std::optional<double> nightMinutes(const VelocityInputs& in)
{
    if (blank(in.nightText))
        return in.nightTime * 24.0 * 60.0;
    const std::string& nt = in.nightText;
    const auto part = [&nt](size_t at) { return store::parseInteger(nt.size() > at ? nt.substr(at, 2) : ""); };
    const auto hours = part(0), minutes = part(3), seconds = part(6);
    if (!hours || !minutes || !seconds)
        return std::nullopt;
    return *hours * 60.0 + *minutes + *seconds / 60.0;
}

// Seconds to take off the clock time for the clock's variation O. Within the
// allowance only the part built up by the clocking counts; a slow clock beyond
// it is charged twice its whole variation, a fast one beyond it not at all.
double clockCorrection(const VelocityInputs& in)
{
    const double hoursRun = (in.clockStop - in.clockStart) * 24.0;
    const double clockAllowance = in.allowance * hoursRun;
    const double secondsRun = hoursRun * 60.0 * 60.0;
    const double secondsToClocking = inSeconds(in.clockedAt - in.clockStart);
    const double o = static_cast<double>(in.variation);
    if (in.variation == 0)
        return 0.0;
    if (in.variation < 0)
        return -o >= clockAllowance ? 2.0 * o : o * secondsToClocking / secondsRun;
    return o >= clockAllowance ? 0.0 : o * secondsToClocking / secondsRun;
}

// 0.0001 for each step of "01".."06"; 0 for any other text.
double secFracDeduction(const std::string& f)
{
    if (f.size() == 2 && f[0] == '0' && f[1] >= '1' && f[1] <= '6')
        return (f[1] - '0') / 10000.0;
    return 0.0;
}

VelocityOutcome fourDecimalVelocity(const VelocityInputs& in)
{
    const std::optional<double> flown = minutesFlown(in);
    if (!flown)
        return {std::nullopt, NoVelocity::UnreadableNightTime};
    const double minutes = *flown;
    if (minutes == 0.0 || !std::isfinite(minutes))
        return {std::nullopt, NoVelocity::NoFlyingTime};

    const double perMinute = in.unit == "Km" ? in.distance / minutes * 1000.0 : in.distance / minutes * 1760.0;
    if (!std::isfinite(perMinute))
        return {std::nullopt, NoVelocity::NoFlyingTime};
    // Rounded as its 15-digit decimal form reads, so 1.00005 goes up.
    const std::string text = store::formatFixedHalfAway(perMinute, 4, 15);
    return {store::readNumberText(text), NoVelocity::NoFlyingTime};
}

}

std::optional<double> minutesFlown(const VelocityInputs& in)
{
    const std::optional<double> night = nightMinutes(in);
    if (!night)
        return std::nullopt;
    const double dayOffset =
        in.clockedDate != in.releaseDate ? inSeconds(in.clockedDate - in.releaseDate) : 0.0;
    const double clockSeconds = inSeconds(in.clockTime) + dayOffset - clockCorrection(in);
    return (clockSeconds - inSeconds(in.releaseTime)) / 60.0 - *night;
}

VelocityOutcome velocity(const VelocityInputs& in)
{
    VelocityOutcome out = fourDecimalVelocity(in);
    if (out.velocity) {
        // Not rounded again: only the stored 15-digit form is kept.
        const double less = *out.velocity - secFracDeduction(in.secFrac);
        out.velocity = store::readNumberText(store::formatFloat(less));
    }
    return out;
}

VelocityOutcome velocityWithoutSecFrac(const VelocityInputs& in)
{
    return fourDecimalVelocity(in);
}

std::string noVelocityText(NoVelocity reason)
{
    switch (reason) {
    case NoVelocity::UnreadableNightTime:
        return "The Night Time of the Clock Detail cannot be read. Enter it as hh:mm:ss";
    case NoVelocity::NoFlyingTime:
        break;
    }
    return "No Velocity: the Bird has no flying time. Check the Release and Clock times";
}

}
