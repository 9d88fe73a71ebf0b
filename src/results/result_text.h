// The number texts every writer of the result sheet shares, with "." as the
// decimal point whatever the desktop's locale.
#pragma once
#include <cstdint>
#include <string>

namespace results {

// Four decimals: 87.25 gives "87.2500".
std::string velocityText(double velocity);
// Three decimals: 5.2 gives "5.200".
std::string distanceText(double distance);
// Whole seconds, a blank in front of a value without a minus sign: " 5", "-3", " 0".
std::string clockVarText(std::int64_t seconds);
// A payout held to two decimals, as its fixed text reads back.
double payoutValue(double amount);
// The first `count` characters (not bytes) of a text; a count of 0 or less keeps it whole.
std::string firstCharacters(const std::string& text, int count);
// Upper case by Unicode's rules, not only ASCII (names with accents).
std::string upperText(const std::string& text);
// A colour on a board row: blanks around it removed, then its first 4 characters.
std::string boardColour(const std::string& colour);

}
