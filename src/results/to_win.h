// The "ToWin" column: how far each board bird was behind the reference bird, in
// minutes, from its corrected arrival time and its distance. Plain arithmetic
// over the values a race-file row holds; both report levels use it as it is.
#pragma once
#include <cstdint>
#include <string>

namespace results {

// What one bird's corrected arrival time is made of.
struct Arrival {
    std::int64_t clockVar = 0;      // seconds the clock ran fast (+) or slow (-)
    double clockStart = 0;          // the clock's start and end, day counts
    double clockEnd = 0;
    double clockTime = 0;           // time of day of the clocking, day fraction
    double clockDate = 0;           // day count; 0 when not set
    double releaseDate = 0;         // day count; 0 when not set
    std::string nightHours;         // "hh:mm:ss" of an overnight race; may be empty
};

// Seconds to take off the clock time. The allowance is `varLimit` seconds for each
// hour the clock ran, against the full variation (not a share by flying time);
// a variation exactly at the allowance is still within it. A slow clock beyond
// it counts double; a fast clock beyond it is not corrected. Deliberately not the
// race entry's rule.
std::int64_t clockCorrection(std::int64_t clockVar, double clockStart, double clockEnd, double varLimit);

// Minutes of the day of the corrected clocking; on a later day than the release,
// plus whole days from the release day less the night hours.
double correctedMinutes(const Arrival& arrival, double varLimit);

// The reference: the distance and corrected minutes of the bird at board position 1.
struct ToWinReference {
    double distance = 0;
    double minutes = 0;
};

// Minutes behind the reference for a bird at `distance` flying `velocity` (units
// per minute) that arrived at corrected `minutes`. The factor is 1000 whatever
// the organisation's measure. A distance of 0 or less gives 0 without dividing.
double toWinMinutes(const ToWinReference& reference, double distance, double velocity, double minutes);

// "m:ss": whole seconds rounded to the nearest (a half away from zero), carried
// into the minutes; the sign stays on the minutes ("-1:15"); a value within
// 1e-9 of zero is "0:00".
std::string toWinText(double minutes);

}
