// The clock detail a bird of the clock import is entered under, when the race has
// not exactly one: the one the user picks from the list of every race's details,
// taken only when it is a detail of the bird's own race, so no bird is ever
// written under another race's clock; and its texts as the labels show it.
#pragma once
#include "race/clock_detail.h"

#include <optional>
#include <string>

namespace racecalc {

// The chosen detail as the race entry's labels `Label123` .. `Label127` show it:
// clocks started, clocks stopped, release date and time, date clocked, night text.
struct ClockChoiceTexts {
    std::string start, stop, release, clockedDate, night;
    bool operator==(const ClockChoiceTexts&) const = default;
};

ClockChoiceTexts clockChoiceTexts(const race::ClockDetailKey& detail);

// Why a detail picked from the list cannot serve a bird of `raceName`: a message
// naming the detail's race; nothing when it is the race's own.
std::optional<std::string> otherRaceProblem(const race::ClockDetailKey& picked, const std::string& raceName);

}
