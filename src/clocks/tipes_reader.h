// The Tipes clock files: the DOS programs' race files (Tipes 1.02 and 2.01, one
// bird a line from line 36 on, the arrival day only) and the Windows program's
// export (a "3" line per bird in one of two layouts, told apart by column 22).
#pragma once
#include "clock_record.h"

#include <string>
#include <string_view>

namespace clocks {

// Tipes 1.02: a bird line has "c" or "h" in column 16 and clock hours other than "00".
ReadResult readTipes1(std::string_view bytes, const ReaderContext& context);
// Tipes 2.01: every line but those of race number "00".
ReadResult readTipes2(std::string_view bytes, const ReaderContext& context);
// Tipes for Windows. The file's name gives the race number of layout-A lines: the
// character before its first ".".
ReadResult readTipesWindows(std::string_view bytes, const std::string& fileName, const ReaderContext& context);

// The DOS files' race number: trimmed, and when it begins with "0" only its second
// character counts: "05" is "5", "00" is "0", a lone "0" ("0 " or " 0") is "".
std::string tipesRaceNumber(std::string_view columns);

}
