/*
 * Turns three kinds of clock file into birds by fixed column positions, which count from 1. The
 * two DOS readers choose the lines that hold birds and hand them, with a table of columns, to the
 * shared readDosBird. The Windows reader decides the layout for each line anew and takes the race
 * from the line or from the file's name. In all of them a ReadCollector takes the birds and the
 * reasons for passed-over lines, finds the allocation for a race number, and gives the result at
 * finish.
 */
#include "tipes_reader.h"

#include "clock_dates.h"
#include "clock_lines.h"
#include "clock_reading.h"
#include "platform/ascii_case.h"

namespace clocks {

namespace {

// The DOS files give their birds from line 36 on.
constexpr int firstBirdLine = 36;

// "W" stays; any other sex becomes a cock.
std::string wOrCock(std::string_view sex)
{
    return platform::asciiUppered(sex) == "W" ? "W" : "C";
}

// The columns of one DOS layout.
struct DosLayout {
    // A field named ...First is the first of several columns; race and day are two wide, so
    // raceFirst 35 means columns 35 and 36.
    std::size_t raceFirst;
    std::size_t timeFirst;
    std::size_t dayFirst;
    std::size_t colourFirst, colourLast;
    std::size_t sexAt;
    // How the sex column becomes the stored sex, since the two layouts treat it differently.
    std::string (*sex)(std::string_view);
};

// Takes one bird line through readability, race, ring, time and allocation, and stops at the first
// that fails. The callers have already dropped the lines that are no birds by their own rules.
void readDosBird(const ClockLine& line, const DosLayout& layout, ReadCollector& c)
{
    const std::string_view t = line.text;
    if (const auto why = unreadableLine(t)) {
        c.passOver(line.number, *why);
        return;
    }
    const std::string_view raceField = columns(t, layout.raceFirst, layout.raceFirst + 1);
    // A blank field is caught here, because after tipesRaceNumber it could not be told from a lone
    // "0": both give "".
    if (trimmed(raceField).empty()) {
        c.passOver(line.number, unreadableRaceNumber);
        return;
    }
    // Race "00" is no race: the clock writes it for birds of none. A lone "0" reads
    // as an empty race number, which no allocation row has: it is reported.
    const std::string raceNo = tipesRaceNumber(raceField);
    if (raceNo == "0")
        return;
    // Both DOS layouts keep the ring in columns 1 to 15, so it is not part of DosLayout.
    const Ring ring = yearFirst(splitRing(columns(t, 1, 15), tipesSeparators));
    if (const auto why = ringProblem(ring)) {
        c.passOver(line.number, *why);
        return;
    }
    const auto seconds = clockSeconds(timeColumns(t, layout.timeFirst));
    if (!seconds) {
        c.passOver(line.number, unreadableClockTime);
        return;
    }
    const Allocation* allocation = c.allocationFor(line.number, raceNo);
    if (!allocation)
        return;
    // The line has only the day of the month; month and year have to be worked out from today's
    // date.
    const auto date = dateFromDay(columns(t, layout.dayFirst, layout.dayFirst + 1), c.context().today);
    c.take(allocatedBird(line.number, ring, layout.sex(column(t, layout.sexAt)),
                         trimmedRight(columns(t, layout.colourFirst, layout.colourLast)), *seconds, *allocation),
           date);
}

}

std::string tipesRaceNumber(std::string_view cols)
{
    const std::string_view t = trimmed(cols);
    // For a lone "0", substr(1, 1) starts exactly at the end, which is allowed and gives "". "10"
    // does not begin with "0" and stays whole.
    if (!t.empty() && t.front() == '0')
        return std::string(t.substr(1, 1));
    return std::string(t);
}

ReadResult readTipes1(std::string_view bytes, const ReaderContext& context)
{
    // Race 35-36, time from 25, day 31-32, colour 48-51, sex 16. Upper-casing is enough for the
    // sex, as the loop below lets only "c" and "h" through.
    static constexpr DosLayout layout{35, 25, 31, 48, 51, 16, platform::asciiUppered};
    ReadCollector c(context);
    for (const ClockLine& line : splitLines(bytes)) {
        if (line.number < firstBirdLine)
            continue;
        if (isBlank(line.text))
            continue;
        // The comparison is exact, so a capital "C" is passed over and reported, while blank lines
        // and hours "00" are skipped without a report.
        const std::string_view sex = column(line.text, 16);
        if (sex != "c" && sex != "h") {
            c.passOver(line.number, noRecordKind);
            continue;
        }
        // Hours "00": a bird the clock holds unclocked.
        if (columns(line.text, 25, 26) == "00")
            continue;
        readDosBird(line, layout, c);
    }
    return c.finish();
}

ReadResult readTipes2(std::string_view bytes, const ReaderContext& context)
{
    // Race 39-40, time from 29, day 35-36, colour 16-19, sex 20. Column 16, the sex in the other
    // layout, begins the colour here.
    static constexpr DosLayout layout{39, 29, 35, 16, 19, 20, wOrCock};
    ReadCollector c(context);
    for (const ClockLine& line : splitLines(bytes)) {
        // Race "00" is dropped before readDosBird, so such a line is not reported even when it is
        // unreadable.
        if (line.number < firstBirdLine || isBlank(line.text) || columns(line.text, 39, 40) == "00")
            continue;
        readDosBird(line, layout, c);
    }
    return c.finish();
}

namespace {

// The columns of one layout of the Windows export.
struct WindowsLayout {
    std::size_t ringFirst;      // letters and year, nine columns
    std::size_t ringNoFirst;    // ring number, five columns
    std::size_t sexAt;
    std::size_t raceAt;         // 0: the race number comes from the file's name
    std::size_t dayFirst, monthFirst, timeFirst;
    std::size_t colourFirst;
};

// Layout A has the month (32-33) before the day (34-35); layout B has the day (26-27) before the
// month (28-29).
constexpr WindowsLayout layoutA{10, 19, 28, 0, 34, 32, 36, 624};
constexpr WindowsLayout layoutB{8, 17, 22, 24, 26, 28, 30, 64};

// In layout A, column 22 lies inside the ring number (19-23), where a digit is expected; in layout
// B it is the sex, and a blank there still means layout B.
bool isLayoutB(std::string_view line)
{
    const std::string_view c22 = column(line, 22);
    return c22 == "c" || c22 == "h" || c22 == " ";
}

std::string fileRaceNumber(const std::string& fileName)
{
    // The first dot counts and one character is taken: "W1.txt" gives "1", "W12.txt" gives "2". A
    // name without a dot, or beginning with one, gives "".
    const auto dot = fileName.find('.');
    if (dot == std::string::npos || dot == 0)
        return {};
    return fileName.substr(dot - 1, 1);
}

}

// A layout-A line takes the race number of the file's name, so when the name yields none, those
// lines are passed over and reported, while layout-B lines carry their own and are still read.
ReadResult readTipesWindows(std::string_view bytes, const std::string& fileName, const ReaderContext& context)
{
    const std::string fromName = fileRaceNumber(fileName);
    ReadCollector c(context);
    forEachRecordLine(bytes, c, [&](const ClockLine& line) {
        const std::string_view t = line.text;
        // The layout first: in layout B column 29 is the month's last digit, so
        // the column-29 test of layout A would drop every October bird.
        const bool b = isLayoutB(t);
        if (!b && column(t, 29) == "0")
            return;
        if (const auto why = unreadableLine(t)) {
            c.passOver(line.number, *why);
            return;
        }
        const WindowsLayout& l = b ? layoutB : layoutA;
        // Columns count from 1, so raceAt 0 is free to mean that the line has no race column.
        const std::string raceNo = l.raceAt ? std::string(trimmed(column(t, l.raceAt))) : fromName;
        if (raceNo.empty()) {
            c.passOver(line.number, unreadableRaceNumber);
            return;
        }
        const RingText split = splitRing(columns(t, l.ringFirst, l.ringFirst + 8), tipesSeparators);
        // yearFirst is not used, because the ring number has its own columns: the whole number
        // string is the year. "SA 2012" with "00123" gives SA, 2012 and 00123, leading zeros kept.
        const Ring ring{split.letters, split.numbers, std::string(trimmed(columns(t, l.ringNoFirst, l.ringNoFirst + 4)))};
        if (const auto why = ringProblem(ring)) {
            c.passOver(line.number, *why);
            return;
        }
        const auto seconds = clockSeconds(timeColumns(t, l.timeFirst));
        if (!seconds) {
            c.passOver(line.number, unreadableClockTime);
            return;
        }
        const Allocation* allocation = c.allocationFor(line.number, raceNo);
        if (!allocation)
            return;
        const std::string_view sexColumn = column(t, l.sexAt);
        // Layout B knows "h" for a hen and makes the rest, a blank included, "C"; layout A keeps
        // "W" in either case and makes the rest "C".
        const std::string sex = b ? (sexColumn == "h" ? "H" : "C") : wOrCock(sexColumn);
        // The month is passed first, then the day, whichever stands first in the line. The year is
        // not in the line, so today's date goes along.
        const auto date = dateInYear(columns(t, l.monthFirst, l.monthFirst + 1), columns(t, l.dayFirst, l.dayFirst + 1),
                                     context.today);
        c.take(allocatedBird(line.number, ring, sex, trimmedRight(columns(t, l.colourFirst, l.colourFirst + 3)),
                             *seconds, *allocation),
               date);
    });
    return c.finish();
}

}
