// Text as typed into a field: blanks (and other characters below the blank)
// before and after it are no part of a name.
#pragma once
#include <string>

namespace registers {

std::string trimmedText(const std::string& text);

inline bool isBlank(const std::string& text) { return trimmedText(text).empty(); }

// Empty or blanks and tabs alone: a register field the member and bird checks
// take for one left empty.
inline bool onlySpacesAndTabs(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

}
