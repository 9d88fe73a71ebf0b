// TauRIS race files ("...d00" to "...d09"): a "3" line per bird. The South African
// and the Canadian layout differ only in where the day, month and clock time stand.
#pragma once
#include "clock_record.h"

#include <string>
#include <string_view>

namespace clocks {

enum class TaurisLayout { SouthAfrica, Canada };

// Names ending in "d00" to "d09", lower case only.
bool isTaurisRaceFile(const std::string& fileName);

ReadResult readTauris(std::string_view bytes, TaurisLayout layout, const ReaderContext& context);

}
