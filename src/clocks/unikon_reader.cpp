/*
 * Turns the text of a Unikon clock file into bird readings, line by line, through one collector
 * that takes the birds and notes the lines passed over with a reason. The two readers differ in
 * where the race number comes from and in the column layout they hand to readBird, which treats
 * the birds of both alike. The race number in force carries down from line to line, so the lines
 * have to be handled in file order.
 */
#include "unikon_reader.h"

#include "clock_dates.h"
#include "clock_lines.h"
#include "clock_reading.h"
#include "platform/ascii_case.h"

namespace clocks {

namespace {

std::optional<std::string> numberText(std::string_view text)
{
    const auto n = wholeNumber(text);
    if (!n)
        return std::nullopt;
    return std::to_string(*n);
}

// Both ends of a range are included: in the Windows layout the letters take 1 to 2, the year 3 to
// 4, the rest of the ring 5 to 14 and the sex 15. The Windows program writes the month (22) before
// the day (24), the DOS program the day (35) before the month (37).
struct UnikonColumns {
    std::size_t lettersFirst, yearFirst, restFirst, restLast;
    std::size_t sexAt, timeFirst, dayFirst, monthFirst;
    std::string_view separators;
};

constexpr UnikonColumns windowsColumns{1, 3, 5, 14, 15, 16, 24, 22, unikonSeparators};
constexpr UnikonColumns dosColumns{3, 5, 7, 16, 17, 29, 35, 37, dosUnikonSeparators};

// One bird line; `raceNo` is nothing when the race line before it could not be read.
void readBird(const ClockLine& line, const UnikonColumns& u, const std::optional<std::string>& raceNo,
              ReadCollector& c)
{
    const std::string_view t = line.text;
    // Tested first because the next check returns without a message; swapped, a truncated line
    // could disappear unreported.
    if (cutBeforeTime(t, u.timeFirst)) {
        c.passOver(line.number, endsBeforeClockTime);
        return;
    }
    const TimeColumns time = timeColumns(t, u.timeFirst);
    if (isBlank(t) || isNoClocking(joinedTime(time), true))
        return;
    if (const auto why = unreadableLine(t)) {
        c.passOver(line.number, *why);
        return;
    }
    // Comes after the blank and unclocked lines have left, so a lost race number is reported only
    // for birds that have something to lose by it.
    if (!raceNo) {
        c.passOver(line.number, unreadableRaceNumber);
        return;
    }
    // The year stands between the letters and the rest of the ring, so it is stepped over here and
    // goes into the Ring on its own.
    std::string ringText(columns(t, u.lettersFirst, u.lettersFirst + 1));
    ringText += columns(t, u.restFirst, u.restLast);
    const RingText split = splitRing(ringText, u.separators);
    const auto ringNo = unikonRingNumber(split.numbers);
    if (!ringNo) {
        c.passOver(line.number, "the ring number cannot be read");
        return;
    }
    const Ring ring{split.letters, std::string(columns(t, u.yearFirst, u.yearFirst + 1)), *ringNo};
    if (const auto why = ringProblem(ring)) {
        c.passOver(line.number, *why);
        return;
    }
    const auto clocked = clockSeconds(time);
    if (!clocked) {
        c.passOver(line.number, unreadableClockTime);
        return;
    }
    const Allocation* allocation = c.allocationFor(line.number, *raceNo);
    if (!allocation)
        return;
    // The line gives a month and a day but no year for the clocking, so today's date goes along
    // with them.
    c.take(allocatedBird(line.number, ring, column(t, u.sexAt), {}, *clocked, *allocation),
           dateInYear(columns(t, u.monthFirst, u.monthFirst + 1), columns(t, u.dayFirst, u.dayFirst + 1),
                      c.context().today));
}

}

bool isUnikonRaceFile(const std::string& fileName)
{
    // The size test must come first: sizes are unsigned, and a shorter name would wrap the index
    // round to a huge one.
    return fileName.size() >= 3 && platform::isAsciiDigit(fileName[fileName.size() - 3]);
}

std::optional<std::string> unikonFileRaceNumber(const std::string& fileName)
{
    if (fileName.size() < 2)
        return std::nullopt;
    return numberText(std::string_view(fileName).substr(fileName.size() - 2));
}

std::optional<std::string> unikonRingNumber(const std::string& numbers)
{
    // Short strings skip the digit test too, so "A1" or an empty string comes back unchanged.
    if (numbers.size() <= 3)
        return numbers;
    std::size_t first = 0;
    for (const char c : numbers)
        if (!platform::isAsciiDigit(c))
            return std::nullopt;
    // Stops at the last character, so "0000" gives "0" and not an empty string.
    while (first + 1 < numbers.size() && numbers[first] == '0')
        ++first;
    return numbers.substr(first);
}

ReadResult readUnikon(std::string_view bytes, const std::string& fileName, const ReaderContext& context)
{
    ReadCollector c(context);
    std::optional<std::string> raceNo = unikonFileRaceNumber(fileName);
    for (const ClockLine& line : splitLines(bytes)) {
        const std::string_view t = line.text;
        if (!t.empty() && t.front() == '0') {
            if (const auto why = unreadableLine(t)) {
                c.passOver(line.number, *why);
                // Forgets the previous race, or the birds below would be counted to it; they are
                // passed over until a race line gives a number again.
                raceNo.reset();
                continue;
            }
            const std::string_view given = trimmed(columns(t, 56, 57));
            // A race line with a blank number leaves the race number as it was.
            if (given.empty())
                continue;
            raceNo = numberText(given);
            if (!raceNo)
                c.passOver(line.number, unreadableRaceNumber);
            continue;
        }
        readBird(line, windowsColumns, raceNo, c);
    }
    return c.finish();
}

ReadResult readUnikonDos(std::string_view bytes, const ReaderContext& context)
{
    ReadCollector c(context);
    // Birds before the first "U300" line belong to race 1, those after it to race 2, and so on.
    int race = 1;
    for (const ClockLine& line : splitLines(bytes)) {
        const std::string_view t = line.text;
        if (t.substr(0, 4) == "U200" || columns(t, 29, 34) == "000000")
            continue;
        if (t.substr(0, 4) == "U300") {
            ++race;
            continue;
        }
        readBird(line, dosColumns, std::to_string(race), c);
    }
    return c.finish();
}

}
