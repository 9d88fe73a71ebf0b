/*
 * Applies the header's rules for single characters to whole texts, working on copies so that the
 * input stays as it was.
 */
#include "ascii_case.h"

#include <algorithm>

namespace platform {

std::string asciiLowered(std::string_view text)
{
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(), asciiLower);
    return lowered;
}

std::string asciiUppered(std::string_view text)
{
    std::string uppered(text);
    std::transform(uppered.begin(), uppered.end(), uppered.begin(), asciiUpper);
    return uppered;
}

// Lengths are compared first, since std::equal would read past the end of a shorter `b`.
bool sameNoCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return asciiLower(x) == asciiLower(y); });
}

}
