// "Check Race Numbers": the race numbers present in the clock makers' files, one
// entry per line that carries one (so numbers repeat), to help the allocation.
#pragma once
#include <optional>
#include <string>
#include <vector>

namespace clocks {

struct RaceNumbersFound {
    std::vector<std::string> numbers;
    std::optional<std::string> message;   // a refusal or a missing file; the list is then empty
};

// For "Tipes1", "Tipes2" and "Bricon"; any other clock code finds nothing.
RaceNumbersFound foundRaceNumbers(const std::string& clockCode, const std::string& breederNo,
                                  const std::string& baseFolder);

}
