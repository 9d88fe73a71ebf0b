// The Unikon clock system's race files: "Unikon for Windows" ("Uni" style, race
// lines starting with "0" between the birds) and the DOS program (a race counter
// advanced by "U300" lines). Neither carries a colour. A bird line cut before its
// clock time is named, not taken for a bird left unclocked.
#pragma once
#include "clock_record.h"

#include <optional>
#include <string>
#include <string_view>

namespace clocks {

// A race file of either program: a digit third from the end of its name.
bool isUnikonRaceFile(const std::string& fileName);

// The race number of the birds before the first race line: the name's last two
// characters as a whole number ("07" gives "7"); nothing when they are none.
std::optional<std::string> unikonFileRaceNumber(const std::string& fileName);

ReadResult readUnikon(std::string_view bytes, const std::string& fileName, const ReaderContext& context);
ReadResult readUnikonDos(std::string_view bytes, const ReaderContext& context);

// The ring number from the number string: longer than three characters, a whole
// number without its leading zeros ("0012345" gives "12345"); else as it stands
// ("012"). Nothing when a long one is not a number.
std::optional<std::string> unikonRingNumber(const std::string& numbers);

}
