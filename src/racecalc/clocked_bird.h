// A bird clocked under a clock detail, as the race entry and the clock import see
// it: the velocity rule's inputs (the timing from the detail, the clocked date and
// time from the detail's date and the bird's clock time, the unit and allowance
// from the organisation's settings) and the bird's clock time kept in the detail.
#pragma once
#include "entry_settings.h"
#include "member_birds.h"

#include "race/clock_detail.h"
#include "race/race_rows.h"
#include "race/velocity.h"

#include <cstdint>
#include <string>

namespace store {
class Table;
}

namespace racecalc {

// The listed bird as its race-file row takes it, with the member's group, the
// distance, the birds shipped and the organisation's province; its velocity,
// clock variation, Sec Frac, clock detail and race release date are the caller's.
race::ClockedBird clockedBirdOf(const ListedBird& bird, const std::string& group, double distance,
                                std::int64_t birdsShipped, const std::string& province);

// `clockTime` is a time of day (a fraction of a day); `secFrac` as normalised.
race::VelocityInputs clockedVelocityInputs(const race::ClockDetailValues& detail, double clockTime,
                                           long long variation, double distance, const EntrySettings& settings,
                                           const std::string& secFrac);

// The detail as the bird's row and the detail's own row keep it once the bird is
// clocked: `BirdClockTime` the clock time, `BirdClockDateTime` the detail's date
// with that time.
race::ClockDetailValues withBirdClockTime(race::ClockDetailValues detail, double clockTime);

// Those two into the current row of the open `ClockDetailRace`; posted.
void writeBirdClockTime(store::Table& clockDetails, const race::ClockDetailValues& detail);

}
