// A race's release moved to another day, as the race date typed for its print
// moves it. Every clocked bird whose release moves is timed again from the moved
// release by the rule every recalculation uses (row_velocity.h), so a race never
// ranks velocities of two releases together; its clock details move too, so that
// birds entered later are timed from the same release. A move that would leave a
// bird without a flying time is refused whole, before the first write.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace store {
class Table;
}

namespace race {

// The organisation's side of the velocity rule.
struct VelocityRule {
    double allowance = 0;   // `VarLimit`: seconds per hour of clock run
    std::string unit;       // `Measure`: "Km" gives metres per minute, else yards
};

// Nothing when every clocked bird of the open race file can be timed from its
// release moved to `date` (a day count at midnight). Otherwise the message for
// the user, naming the date and the first bird in key order that the moved
// release would reach at or after its clocking, or that the rule gives no
// velocity from it. Rows whose release date is `date` already are not looked at.
std::optional<std::string> releaseMoveRefusal(store::Table& raceFile, double date, const VelocityRule& rule);

// Every row of the open race file takes `ReleaseDate` = `date` and
// `ReleaseDateTime` = `date` + its `ReleaseTime`; a clocked row whose release
// date was another takes the velocity worked out from the moved release. The
// race's rows of the open `ClockDetailRace` move the same way; one that meets a
// detail of the moved values goes, its birds now carrying that one's values.
// Returns the number of velocities worked out again; positions are left to the
// caller. Call after releaseMoveRefusal found nothing; engine errors propagate.
std::int64_t moveRelease(store::Table& raceFile, store::Table& clockDetails, const std::string& raceName,
                         double date, const VelocityRule& rule);

}
