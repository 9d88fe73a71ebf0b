// The open organisation's `FixList` values a race import works with, read once
// at the start of each import.
#pragma once
#include <string>

namespace exchange {

struct ImportSettings {
    std::string orgName;     // `OrgName`, compared exactly
    std::string province;    // `Province`
    double varLimit = 0;     // `VarLimit`, seconds per hour of clock run
    std::string regOption;   // `RegOption`: "Only" asks for registered birds
    std::string measure;     // `Measure`: "Km", otherwise miles
};

// The values of `FixList`'s row; all empty when it has none.
ImportSettings readImportSettings(const std::string& database);

}
