/*
 * Converts a clock detail between its stored values, the values in use, the row key and the label
 * texts.
 */
#include "clock_in_use.h"

namespace racecalc {

ClockDetailInUse ClockDetailInUse::of(const race::ClockDetailValues& v)
{
    // The values are matched by position and five share one type, so a swapped pair would still
    // compile; here release precedes releaseTime, in ClockLabelTexts it follows.
    return {v.start, v.stop, v.clockedDate, v.release, v.releaseTime, v.night};
}

race::ClockDetailKey ClockDetailInUse::key(const std::string& raceName) const
{
    return {raceName, start, stop, clockedDate, release, night};
}

ClockLabelTexts labelTexts(const ClockDetailInUse& d)
{
    return {race::dateTimeText(d.start), race::dateTimeText(d.stop), race::dateText(d.clockedDate),
            d.night,                     race::timeText(d.releaseTime), race::dateTimeText(d.release)};
}

}
