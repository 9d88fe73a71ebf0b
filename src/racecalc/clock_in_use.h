// The clock detail in use: the one under which the race entry enters birds,
// chosen by adding a detail, by a click in the clock-detail grid or by the member
// entry. The window shows it in six labels; the values themselves are kept here,
// so that finding its `ClockDetailRace` row never depends on reading texts back.
#pragma once
#include "race/clock_detail.h"

#include <string>

namespace racecalc {

struct ClockDetailInUse {
    store::Value start, stop, clockedDate, release, releaseTime;
    std::string night;

    static ClockDetailInUse of(const race::ClockDetailValues& values);
    // The key of the detail among the race's: the race with these values.
    race::ClockDetailKey key(const std::string& raceName) const;
};

// The six texts the labels show: clock started (`Label53`), stopped (`Label56`),
// date clocked (`Label57`), night time (`Label58`), release time (`Label78`) and
// release date and time (`Label146`).
struct ClockLabelTexts {
    std::string start, stop, clockedDate, night, releaseTime, release;
};
ClockLabelTexts labelTexts(const ClockDetailInUse& detail);

}
