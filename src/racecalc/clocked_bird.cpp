/*
 * Builds what the velocity rule and the race-file row need from a listed bird, its clock detail
 * and its clock time. Dates and times are day counts, whole days plus a fraction. The clocked
 * moment is put together the same way for the velocity inputs and for the stored detail, so the
 * two agree.
 */
#include "clocked_bird.h"

#include "store/table.h"

#include <cmath>

namespace racecalc {

race::ClockedBird clockedBirdOf(const ListedBird& bird, const std::string& group, double distance,
                                std::int64_t birdsShipped, const std::string& province)
{
    race::ClockedBird out;
    out.memNo = bird.memNo;
    out.letters = bird.letters;
    out.year = bird.year;
    out.ringNo = bird.ringNo;
    out.memberName = bird.memberName;
    out.group = group;
    out.distance = distance;
    out.colour = bird.colour;
    out.sex = bird.sex;
    out.birdsShipped = birdsShipped;
    out.province = province;
    return out;
}

race::VelocityInputs clockedVelocityInputs(const race::ClockDetailValues& detail, double clockTime,
                                           long long variation, double distance, const EntrySettings& settings,
                                           const std::string& secFrac)
{
    // Any time of day in the detail's date is dropped before the bird's is added: 45000.75 with a
    // clock time of 0.25 gives 45000.25, where a plain sum would give 45001, the next day.
    const double clockedDate = std::floor(race::dayCount(detail.clockedDate));
    race::VelocityInputs in;
    in.clockStart = race::dayCount(detail.start);
    in.clockStop = race::dayCount(detail.stop);
    in.releaseDate = race::dayCount(detail.releaseDate);
    in.releaseTime = race::dayCount(detail.releaseTime);
    in.clockedDate = clockedDate;
    in.clockTime = clockTime;
    in.clockedAt = clockedDate + clockTime;
    in.nightText = detail.night;
    in.variation = variation;
    in.distance = distance;
    in.allowance = settings.varLimit;
    in.unit = settings.measure;
    in.secFrac = secFrac;
    return in;
}

race::ClockDetailValues withBirdClockTime(race::ClockDetailValues detail, double clockTime)
{
    // The detail came in by value, so the caller's copy, which may serve further birds, keeps its
    // own clock time.
    detail.birdClockTime = clockTime;
    detail.birdClockDateTime = std::floor(race::dayCount(detail.clockedDate)) + clockTime;
    return detail;
}

void writeBirdClockTime(store::Table& clockDetails, const race::ClockDetailValues& detail)
{
    // Edits whichever row the table stands on, so the caller must have found the detail's row
    // first, as writeClockTimes does with findKey.
    clockDetails.edit();
    clockDetails.setValue("BirdClockTime", detail.birdClockTime);
    clockDetails.setValue("BirdClockDateTime", detail.birdClockDateTime);
    clockDetails.post();
}

}
