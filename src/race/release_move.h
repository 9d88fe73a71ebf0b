// A race's release moved to another day, as the race date typed for its print
// moves it. Every clocked bird whose release moves is timed again from the moved
// release by the rule every recalculation uses (row_velocity.h), so a race never
// ranks velocities of two releases together; its clock details move too, so that
// birds entered later are timed from the same release. A move that would put the
// release at or before a clock's start, or leave a bird without a positive flying
// time once its clock is corrected, is refused whole, before the first write.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace store {
class Table;
}

namespace race {

// The organisation's side of the velocity rule.
struct VelocityRule {
    double allowance = 0;   // `VarLimit`: seconds per hour of clock run
    std::string unit;       // `Measure`: "Km" gives metres per minute, else yards
};

// A release of the race as it stands and where the move puts it (date-times).
struct MovedRelease {
    double from = 0;
    double to = 0;
    auto operator<=>(const MovedRelease&) const = default;
};

struct ReleaseMoveCheck {
    // The message for the user when the move is refused; nothing may be stored.
    std::optional<std::string> refusal;
    // The releases of the race's rows and clock details that move, each once,
    // earliest first; empty when none held a release on another day.
    std::vector<MovedRelease> moves;
    // The clocked birds the move times again.
    std::int64_t retimed = 0;
};

// What moving the release of the open race file and the race's rows of the open
// `ClockDetailRace` to `date` (a day count at midnight) would do. Refused, naming
// the date and what stops it: a clock detail of the race, in key order, whose
// clocks were started at or after the moved release; then the first clocked bird
// in key order whose own clock was, or that the moved release would reach at or
// after its clocking, or that would be left a flying time of zero or less once
// its clock variation and dark hours are taken off (velocity.h), or no velocity.
// Rows and details whose release date is `date` already are not looked at.
ReleaseMoveCheck checkReleaseMove(store::Table& raceFile, store::Table& clockDetails, const std::string& raceName,
                                  double date, const VelocityRule& rule);

// Every row of the open race file takes `ReleaseDate` = `date` and
// `ReleaseDateTime` = `date` + its `ReleaseTime`; a clocked row whose release
// date was another takes the velocity worked out from the moved release. The
// race's rows of the open `ClockDetailRace` move the same way; one that meets a
// detail of the moved values goes, its birds now carrying that one's values.
// Returns the number of velocities worked out again; positions are left to the
// caller. Call after checkReleaseMove refused nothing; engine errors propagate.
std::int64_t moveRelease(store::Table& raceFile, store::Table& clockDetails, const std::string& raceName,
                         double date, const VelocityRule& rule);

}
