// A whole number typed into a field of the scheme window: checked before anything
// is written, so a refused value leaves the row as it was.
#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace schemes {

// The number, or the conversion message "'x' is not a valid integer value". A
// minus sign is refused like any other text; surrounding blanks are allowed.
// Empty text is refused too: callers with a message of their own check it first.
std::variant<std::int64_t, std::string> readWholeNumber(const std::string& text);

}
