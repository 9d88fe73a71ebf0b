// The pieces of the end boxes that tell what a clock run passed over: a count
// with its noun, and how many lines a box lists before it counts the rest.
#pragma once
#include <cstddef>
#include <string>

namespace clocks {

inline constexpr std::size_t passedOverLinesShown = 20;

// "1 bird", "3 birds".
inline std::string plural(long long n, const char* one, const char* many)
{
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

}
