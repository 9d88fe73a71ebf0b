/*
 * Reads race files line by line into birds, with one column shift covering the two layouts. A line
 * goes through its checks in a fixed order: clocking, readability, race, ring, time, allocation. A
 * return inside the lambda ends that line only, and the collector gathers birds and passed-over
 * lines until finish gives the result.
 */
#include "tauris_reader.h"

#include "clock_dates.h"
#include "clock_lines.h"
#include "clock_reading.h"

namespace clocks {

bool isTaurisRaceFile(const std::string& fileName)
{
    // The length test comes first because n - 3 would wrap round on a shorter name.
    const std::size_t n = fileName.size();
    return n >= 3 && fileName[n - 3] == 'd' && fileName[n - 2] == '0' && fileName[n - 1] >= '0'
        && fileName[n - 1] <= '9';
}

ReadResult readTauris(std::string_view bytes, TaurisLayout layout, const ReaderContext& context)
{
    // The South African layout stands one column to the right of the Canadian.
    const std::size_t shift = layout == TaurisLayout::SouthAfrica ? 1 : 0;
    // Canada has the day in 25-26, the month in 27-28 and the time from 29; South Africa has them
    // at 26, 28 and 30.
    const std::size_t day = 25 + shift, month = 27 + shift, timeFirst = 29 + shift;
    ReadCollector c(context);
    forEachRecordLine(bytes, c, [&](const ClockLine& line) {
        const std::string_view t = line.text;
        const TimeColumns time = timeColumns(t, timeFirst);
        // Tested before the readability check, so a line without a clocking is dropped and not
        // reported.
        if (isNoClocking(joinedTime(time), true))
            return;
        if (const auto why = unreadableLine(t)) {
            c.passOver(line.number, *why);
            return;
        }
        const auto race = wholeNumber(columns(t, 23, 24));
        if (!race) {
            c.passOver(line.number, unreadableRaceNumber);
            return;
        }
        const Ring ring = yearFirst(splitRing(columns(t, 8, 21), dosUnikonSeparators));
        if (const auto why = ringProblem(ring)) {
            c.passOver(line.number, *why);
            return;
        }
        const auto clocked = clockSeconds(time);
        if (!clocked) {
            c.passOver(line.number, unreadableClockTime);
            return;
        }
        // Going through the number drops a leading zero, so "07" is looked up as "7".
        const Allocation* allocation = c.allocationFor(line.number, std::to_string(*race));
        if (!allocation)
            return;
        c.take(allocatedBird(line.number, ring, column(t, 22), trimmedRight(columns(t, 64, 67)), *clocked, *allocation),
               dateInYear(columns(t, month, month + 1), columns(t, day, day + 1), context.today));
    });
    return c.finish();
}

}
