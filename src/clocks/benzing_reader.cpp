#include "benzing_reader.h"

#include "clock_dates.h"
#include "clock_lines.h"
#include "clock_reading.h"
#include "platform/ascii_case.h"

#include <optional>

namespace clocks {

namespace {

constexpr std::size_t timeFirst = 25;
constexpr const char* noFlightNumberBefore = "a clock time with no FLIGHT NUMBER line before it";
constexpr const char* utf16File = "the file is saved as UTF-16 text: save it again as plain (ANSI) text";

// The ring letters: the country, "ZA" for a year after 05, then the further letters.
std::optional<std::string> benzingLetters(std::string_view t)
{
    std::string letters(trimmed(columns(t, 1, 4)));
    const std::string_view year = columns(t, 5, 6);
    if (year.size() == 2 && platform::isAsciiDigit(year[1])) {
        // A blank before the digit still reads as the year; any other character does not.
        if (year[0] != ' ' && !platform::isAsciiDigit(year[0]))
            return std::nullopt;
        if ((year[0] == ' ' ? 0 : (year[0] - '0') * 10) + (year[1] - '0') > 5)
            letters = "ZA";
    }
    letters += trimmed(columns(t, 7, 10));
    letters = std::string(trimmed(letters));
    if (letters == "SASA" || letters == "ZASA")
        return std::string("SA");
    if (letters == "ZAZA")
        return std::string("ZA");
    return letters;
}

std::string_view benzingColour(std::string_view t)
{
    std::string_view colour = columns(t, 43, 46);
    if (const auto colon = colour.find(':'); colon != std::string_view::npos)
        colour = colour.substr(0, colon);
    return trimmedRight(colour);
}

}

ReadResult readBenzing(std::string_view bytes, const ReaderContext& context)
{
    ReadCollector c(context);
    // A download saved again as UTF-16 is read for its lines only: each that holds a
    // clock time is named, so that the file stays and the user can save it right.
    const std::optional<std::string> utf16 = utf16Narrowed(bytes);
    // Empty until the first "FLIGHT NUMBER" line; nothing when that line could not be read.
    std::optional<std::string> raceNo = std::string();
    for (const ClockLine& line : splitLines(utf16 ? std::string_view(*utf16) : bytes)) {
        const std::string_view t = line.text;
        if (line.number == 1)
            continue;
        const bool flightLine = columns(t, 1, 13) == "FLIGHT NUMBER";
        if (flightLine) {
            if (unreadableLine(t))
                raceNo.reset();
            else
                raceNo = std::string(trimmed(columns(t, 14, 17)));
        }
        const bool raceStarted = !raceNo || !raceNo->empty();
        if (cutBeforeTime(t, timeFirst)) {
            // A short line before the first race is no bird the layout knows of.
            if (!flightLine && raceStarted && !utf16)
                c.passOver(line.number, endsBeforeClockTime);
            continue;
        }
        const TimeColumns time = timeColumns(t, timeFirst);
        if (isBlank(t) || isNoClocking(joinedTime(time), false))
            continue;
        if (utf16) {
            c.passOver(line.number, utf16File);
            continue;
        }
        if (const auto why = unreadableLine(t)) {
            c.passOver(line.number, *why);
            continue;
        }
        if (!raceNo) {
            c.passOver(line.number, unreadableRaceNumber);
            continue;
        }
        // The line's time would otherwise be lost without a word, and the download deleted.
        if (!raceStarted) {
            c.passOver(line.number, noFlightNumberBefore);
            continue;
        }
        const auto letters = benzingLetters(t);
        if (!letters) {
            c.passOver(line.number, "the ring year cannot be read");
            continue;
        }
        const Ring ring{*letters, std::string(columns(t, 5, 6)), std::string(trimmed(columns(t, 11, 17)))};
        if (const auto why = ringProblem(ring)) {
            c.passOver(line.number, *why);
            continue;
        }
        const auto seconds = clockSeconds(time);
        if (!seconds) {
            c.passOver(line.number, unreadableClockTime);
            continue;
        }
        const Allocation* allocation = c.allocationFor(line.number, *raceNo);
        if (!allocation)
            continue;
        ClockRecord bird = allocatedBird(line.number, ring, column(t, 18), benzingColour(t), *seconds, *allocation);
        bird.clockName = "Benzing";
        c.take(std::move(bird),
               dateInCentury(columns(t, 19, 20), columns(t, 21, 22), columns(t, 23, 24), context.today));
    }
    return c.finish();
}

}
