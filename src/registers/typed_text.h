// Text as typed into a field: blanks (and other characters below the blank)
// before and after it are no part of a name.
#pragma once
#include <string>

namespace registers {

std::string trimmedText(const std::string& text);

inline bool isBlank(const std::string& text) { return trimmedText(text).empty(); }

}
