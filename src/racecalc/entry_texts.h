// The fixed texts of "Calculate Races" that are longer than a caption: the notes
// on how to calculate races and the clock import's prompt and end, line by line.
#pragma once
#include "race/race_file_name.h"

#include <array>
#include <string>

namespace racecalc {

// "Notes on how to Calculate Races", thirteen lines in order.
const std::array<const char*, 13>& calculationNotes();

// The clock import's prompt for the next member, four lines in order.
const std::array<const char*, 4>& importPrompt();

// The clock import's end panel: its heading, then three lines in order.
const std::array<const char*, 4>& importDone();

inline constexpr const char* raceNameRefusedText = race::raceFileRefusedText;
inline constexpr const char* recalculateSchemesText =
    "To Recalculate Schemes and Competitions go to Schemes and Competitions and run Recalculate All";
inline constexpr const char* countsForClubText =
    "Please enter Numbers for Members/Flyers and Birds for THIS CLUB in the Release Detail Window!";

// After a clock import the result grid may show another race than the window's:
// its birds are changed or deleted only once that race is switched to.
std::string otherRaceShownText(const std::string& shownRace);

}
