// The figures of the average schemes. A one-bird average stores, per member and
// race, the distance in thousandths per minute's worth (`Distance` × 60000), the
// flying time in seconds and the velocity, so that summed distances over summed
// times give a season's average velocity. A two-bird average stores the mean of
// two birds' velocities.
//
// The flying time has its own clock-variation rule (not the race calculation's):
// a slow clock beyond the allowance counts double, a fast one beyond it not at all,
// and within it either is spread over the clock's run.
#pragma once
#include "member_points.h"
#include "race/velocity.h"
#include "race_birds.h"
#include "store/table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace schemes {

// Seconds of a "hh:mm:ss" night time (figures at characters 1-2, 4-5, 7-8); empty
// is 0; nothing when those characters are not figures.
std::optional<std::int64_t> nightSeconds(const std::string& nightTimeN);

// `FlyingSeconds`: seconds from release to clocking, the dark time of `nightText`
// off (an empty one is none), corrected for the clock's variation with `allowance`
// seconds per hour of clock run. Of the velocity inputs it reads the clock, the
// release, the clocking, the night text, the variation and the allowance.
// Nothing when the night time cannot be read.
std::optional<double> flyingSeconds(const race::VelocityInputs& clock);

struct OneBirdFigures {
    std::int64_t distance = 0;        // `Distance` × 60000
    std::int64_t flyingSeconds = 0;   // rounded
    double velocity = 0;
};

// The one-bird figures of `bird`, whose race-file row `raceFile` is moved to; an
// empty `NightTimeN` there is written "00:00:00". Nothing, and a note naming the
// bird, when the night time cannot be read or the distance overflows the field.
std::optional<OneBirdFigures> oneBirdFigures(store::Table& raceFile, const std::string& raceName,
                                             const RaceBird& bird, double allowedClockVariation,
                                             std::vector<std::string>& notes);

// Half the sum of the first two velocities (of one: half of it); 0 with none.
double twoBirdMean(const std::vector<double>& velocities);

}
