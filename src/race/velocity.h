// The velocity rule, one for every velocity of a race: the member's clock
// variation with its allowance, the dark hours, the days between release and
// clocking, the unit, four decimals and the "Sec Frac" tie-break. Race entry,
// recalculation and both imports only gather the inputs differently.
#pragma once
#include <optional>
#include <string>

namespace race {

// Date-times are day counts with the time of day as the fraction (store/value.h).
struct VelocityInputs {
    double clockStart = 0;      // S: when the member's clock was started
    double clockStop = 0;       // E: when it was stopped
    double releaseDate = 0;     // RD: the date of the release
    double releaseTime = 0;     // RT: the time of day of the release
    double clockedDate = 0;     // CD: the date the bird was clocked
    double clockTime = 0;       // CT: the time of day the bird was clocked
    double clockedAt = 0;       // B: clocked date and time, CD + CT
    std::string nightText;      // NT: dark hours "hh:mm:ss"; blank for none
    // The dark hours as a time, read only when NT is blank (files of a layout
    // without the text field).
    double nightTime = 0;
    long long variation = 0;    // O: whole seconds, negative = clock slow
    double distance = 0;        // D: km, or miles when the organisation measures in miles
    double allowance = 0;       // L: seconds per hour of clock run (VarLimit)
    std::string unit;           // "Km": metres per minute; anything else: yards per minute
    std::string secFrac;        // F: "01".."06" take 0.0001..0.0006 off; anything else nothing
};

enum class NoVelocity {
    NoFlyingTime,         // zero minutes flown, or no finite number came out
    UnreadableNightTime,  // NT is not "hh:mm:ss" with figures in its three places
};

struct VelocityOutcome {
    std::optional<double> velocity;   // negative when clocked before the release: kept, ranked last
    NoVelocity reason = NoVelocity::NoFlyingTime;   // meaningful only without a velocity
};

// The minutes flown, with the clock variation and the dark hours taken off: what
// the velocity divides the distance by. Zero or less when the corrected clocking
// is not after the release; nothing when the dark hours cannot be read.
std::optional<double> minutesFlown(const VelocityInputs& in);

// Metres (or yards) per minute, to four decimals, less the Sec Frac deduction;
// the value as written with 15 significant digits, which is what is stored.
VelocityOutcome velocity(const VelocityInputs& in);

// The same without the Sec Frac step, for rows imported from another
// organisation, whose velocities never carried it.
VelocityOutcome velocityWithoutSecFrac(const VelocityInputs& in);

// Why there is no velocity, in words for a message box.
std::string noVelocityText(NoVelocity reason);

}
