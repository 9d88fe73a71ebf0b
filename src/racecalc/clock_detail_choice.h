// The clock detail a bird of the clock import is entered under: the race's only
// detail in `ClockDetailRace`, or the one the user picks from the list of every
// race's details. A pick is taken only when it is a detail of the bird's own race,
// so no bird is ever written under another race's clock.
#pragma once
#include "race/clock_detail.h"

#include <optional>
#include <string>

namespace store {
class Table;
}

namespace racecalc {

// The chosen detail as the race entry's labels `Label123` .. `Label127` show it:
// clocks started, clocks stopped, release date and time, date clocked, night text.
struct ClockChoiceTexts {
    std::string start, stop, release, clockedDate, night;
    bool operator==(const ClockChoiceTexts&) const = default;
};

ClockChoiceTexts clockChoiceTexts(const race::ClockDetailKey& detail);

// What `ClockDetailRace` holds for one race.
struct RaceClockDetails {
    int count = 0;
    // The key of the race's one detail; nothing when it has none or several.
    std::optional<race::ClockDetailKey> only;
    // The release date (a day count, no time) of the race's first detail in key
    // order: what a bird's row takes when its own detail gives no release date
    // (its year reads 1899). Nothing when that detail has none either.
    std::optional<double> firstReleaseDate;
};

// `clockDetails` is open on `ClockDetailRace` in primary order; it is left there.
RaceClockDetails raceClockDetails(store::Table& clockDetails, const std::string& raceName);

// Why a detail picked from the list cannot serve a bird of `raceName`: a message
// naming the detail's race; nothing when it is the race's own.
std::optional<std::string> otherRaceProblem(const race::ClockDetailKey& picked, const std::string& raceName);

}
