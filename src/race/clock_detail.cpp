/*
 * Turns the timing fields of a clock detail row, or of a bird's race-file row, into values, a key
 * or label texts. Both kinds of row are brought to the same member order and the same formatting,
 * so what is built from one can be compared with what is built from the other. The tables are read
 * at their current row and not opened or moved here, so the caller places them first.
 */
#include "clock_detail.h"

#include "store/table.h"
#include "store/text_format.h"

namespace race {

namespace {

// The night text of a bird's row; a race file made without `NightTimeN` kept a time.
std::string rowNight(const store::Table& raceFile)
{
    // The field's presence decides, not its content: a blank NightTimeN stays blank and does not
    // fall back to NightTime.
    if (raceFile.hasField("NightTimeN"))
        return raceFile.asString("NightTimeN");
    return timeText(raceFile.value("NightTime"));
}

}

double dayCount(const store::Value& v)
{
    if (const auto* d = std::get_if<double>(&v))
        return *d;
    // A whole number counts as days too, so integer 2 gives 2.0; text, like an empty value, ends
    // at 0.
    if (const auto* n = std::get_if<std::int64_t>(&v))
        return static_cast<double>(*n);
    return 0;
}

std::string dateTimeText(const store::Value& days)
{
    // Emptiness is tested first, because dayCount would turn it into 0 and that would be formatted
    // as a stored day.
    return store::isEmpty(days) ? std::string() : store::formatDateTimeOrDate(dayCount(days));
}

std::string dateText(const store::Value& days)
{
    return store::isEmpty(days) ? std::string() : store::formatDate(dayCount(days));
}

std::string timeText(const store::Value& days)
{
    return store::isEmpty(days) ? std::string() : store::formatTime(dayCount(days));
}

ClockDetailValues ClockDetailValues::ofClockDetail(const store::Table& t)
{
    ClockDetailValues v;
    v.start = t.value("StartDateTime");
    v.stop = t.value("EndDateTime");
    v.clockedDate = t.value("BirdClockDate");
    v.release = t.value("ReleaseDateTime");
    v.releaseDate = t.value("ReleaseDate");
    v.releaseTime = t.value("ReleaseTime");
    v.night = t.asString("NightTimeN");
    v.birdClockDateTime = t.value("BirdClockDateTime");
    v.birdClockTime = t.value("BirdClockTime");
    return v;
}

ClockDetailKey ClockDetailKey::ofClockDetail(const store::Table& t)
{
    return {t.asString("RaceName"), t.value("StartDateTime"), t.value("EndDateTime"), t.value("BirdClockDate"),
            t.value("ReleaseDateTime"), t.asString("NightTimeN")};
}

ClockDetailKey ClockDetailKey::ofRaceRow(const store::Table& raceFile, const std::string& race)
{
    // The braces fill the members by position, and start, stop, clockedDate and release share one
    // type, so a swapped pair would still compile and only make lookups miss.
    return {race, raceFile.value("StartClockDateTime"), raceFile.value("EndClockDateTime"),
            raceFile.value("BirdClockDate"), raceFile.value("ReleaseDateTime"), rowNight(raceFile)};
}

std::vector<store::Value> ClockDetailKey::values() const
{
    return {race, start, stop, clockedDate, release, night};
}

ClockDetailTexts ClockDetailTexts::of(const ClockDetailValues& v)
{
    return {dateTimeText(v.start),   dateTimeText(v.stop),    dateText(v.clockedDate), dateTimeText(v.release),
            dateText(v.releaseDate), timeText(v.releaseTime), v.night};
}

ClockDetailTexts ClockDetailTexts::ofClockDetail(const store::Table& clockDetailRace)
{
    return of(ClockDetailValues::ofClockDetail(clockDetailRace));
}

ClockDetailTexts ClockDetailTexts::ofRaceRow(const store::Table& t)
{
    // These must be the formatters that of() uses for the same members, or a row would no longer
    // match its own detail.
    return {dateTimeText(t.value("StartClockDateTime")),
            dateTimeText(t.value("EndClockDateTime")),
            dateText(t.value("BirdClockDate")),
            dateTimeText(t.value("ReleaseDateTime")),
            dateText(t.value("ReleaseDate")),
            timeText(t.value("ReleaseTime")),
            rowNight(t)};
}

std::string ClockDetailTexts::joined() const
{
    // Empty texts leave no gap, so the result cannot be split back into its fields.
    return start + stop + clockedDate + release + releaseDate + releaseTime + night;
}

}
