// The names the registers' benchmark datasets give their members and races, and
// how a dataset's race files are told from its other tables.
#pragma once
#include <string>

namespace bench {

inline std::string memNo(int m) { return "M" + std::to_string(m); }
inline std::string memberName(int m) { return "Fancier " + std::to_string(m) + " Surname"; }
inline std::string raceName(int r) { return "Race " + std::to_string(r); }
// A race file of the dataset: its tables named by raceName().
inline bool isRaceTable(const std::string& table) { return table.rfind("Race ", 0) == 0; }

}
