// A clock detail (one `ClockDetailRace` row) as the race entry uses it: the values
// a bird's race-file row copies from it, the key that finds it again (also from a
// bird's row, when a race's details are rebuilt), and its timing values as the
// texts the labels show, by which a recalculation tells the rows clocked under it.
#pragma once
#include "store/value.h"

#include <string>
#include <vector>

namespace store {
class Table;
}

namespace race {

// The clock details of the races picked in "Calculate Races" since it was shown.
inline constexpr const char* clockDetailTable = "ClockDetailRace";

// What a bird's row copies of its clock detail. Date-times are day counts
// (store/value.h); an empty value stays empty (a release date never given).
struct ClockDetailValues {
    store::Value start;              // StartDateTime -> StartClockDateTime
    store::Value stop;               // EndDateTime -> EndClockDateTime
    store::Value clockedDate;        // BirdClockDate
    store::Value release;            // ReleaseDateTime
    store::Value releaseDate;        // ReleaseDate
    store::Value releaseTime;        // ReleaseTime
    std::string night;               // NightTimeN, "hh:mm:ss"
    store::Value birdClockDateTime;  // of the bird last entered under it
    store::Value birdClockTime;

    // The current row of an open `ClockDetailRace`.
    static ClockDetailValues ofClockDetail(const store::Table& clockDetailRace);
};

// The primary key of `ClockDetailRace`: race, start, stop, clocked date, release
// and night text.
struct ClockDetailKey {
    std::string race;
    store::Value start, stop, clockedDate, release;
    std::string night;

    static ClockDetailKey ofClockDetail(const store::Table& clockDetailRace);
    // The clock detail a bird's row was entered under. A race file without
    // `NightTimeN` gives the text of its `NightTime`.
    static ClockDetailKey ofRaceRow(const store::Table& raceFile, const std::string& race);
    // In the key's field order, for store::Table::findKey on the primary index.
    std::vector<store::Value> values() const;
    bool operator==(const ClockDetailKey&) const = default;
};

// The seven timing texts by which a recalculation matches rows to a clock detail:
// date-times as labels show them (the date alone at midnight), dates
// "mm/dd/yyyy", times "hh:mm:ss", the night text as stored, empty values "".
// Compared field by field, so no two details can match by their texts running
// into one another.
struct ClockDetailTexts {
    std::string start, stop, clockedDate, release, releaseDate, releaseTime, night;

    static ClockDetailTexts of(const ClockDetailValues& values);
    static ClockDetailTexts ofClockDetail(const store::Table& clockDetailRace);
    // StartClockDateTime, EndClockDateTime, BirdClockDate, ReleaseDateTime,
    // ReleaseDate, ReleaseTime and NightTimeN of a bird's row.
    static ClockDetailTexts ofRaceRow(const store::Table& raceFile);
    // The seven run together in that order, as a message or a log may show them.
    std::string joined() const;
    bool operator==(const ClockDetailTexts&) const = default;
};

// A stored date or time as a day count; 0 when empty.
double dayCount(const store::Value& value);

// A stored value as text: a date-time without a midnight time, a date, a time of
// day; "" when empty.
std::string dateTimeText(const store::Value& days);
std::string dateText(const store::Value& days);
std::string timeText(const store::Value& days);

}
