// Whether a race name can name a race file. The race file is a table in the
// organisation's folder named exactly as the race, so the name must be a file
// name and must not be one of the folder's own tables. Every creator and opener
// of a race file asks this first.
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace race {

// Longest race name the race programme takes (imported programmes hold up to 23).
inline constexpr int kRaceNameLimit = 21;

// Why `name` cannot be a race file's name, as a message for the window to show;
// nothing when it can. Refused: an empty or blank name, more than 21 characters,
// any of . \ / : ; ( ) or a control character, and the name of a catalogue
// table, compared without regard to case ("fixlist" would open FixList).
std::optional<std::string> raceFileNameProblem(const std::string& name);

// Whether two race names are one race in any capitals, accented ones included:
// equal after Unicode's default case folding, the same on every desktop (never
// the locale's rule, under which a Turkish "I" is no "i"). A disk that folds case
// makes the two one file. Text that is not UTF-8 compares by the ASCII rule.
bool sameRaceName(std::string_view a, std::string_view b);

// What picking a race whose name cannot name a race file says.
inline constexpr const char* raceFileRefusedText =
    "Your Race Name is to long - max 21 characters plus spaces - or it has characters in it that prevents a file "
    "to be opened. Please go to Race Program and correct";

}
