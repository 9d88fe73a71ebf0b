// The ring split every reader shares: letters to the letters, separators dropped,
// everything else to the number string, from which most readers take the year
// (two characters) and the ring number (the rest).
#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace clocks {

// Separators of each reader family.
inline constexpr std::string_view tipesSeparators = "- \\/";            // Tipes, Bricon text
inline constexpr std::string_view briconXmlSeparators = "- <\\/";
inline constexpr std::string_view unikonSeparators = "-/\\ ?\"&().";     // Unikon for Windows
inline constexpr std::string_view dosUnikonSeparators = "-/\\ ?\"&()";   // Unikon DOS, TauRIS

struct RingText {
    std::string letters;   // A-Z and a-z, in order
    std::string numbers;   // every other byte that is no separator
};

// Splits the text after trimming it.
RingText splitRing(std::string_view text, std::string_view separators);

struct Ring {
    std::string letters, year, ringNo;   // as bytes; decoded when the record is made
};

// Year = the first two characters of the number string, ring number = the rest.
Ring yearFirst(const RingText& split);

// Why the ring cannot go into the clock table, or nullopt: no ring number, or a
// part longer than its field (letters 10, year 4, ring number 8 characters), which
// the table would cut and so mistake one bird for another.
std::optional<std::string> ringProblem(const Ring& ring);

}
