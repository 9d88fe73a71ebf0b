// The separate page of a race: the result sheet emptied and filled with the
// sections printed "Apart" — the progressive pools (which pay from and post the
// balances), the normal pools, then the nominations of the page's levels — and
// the captions of its title and footer. No board, no to-win times, no limits.
#pragma once
#include "race/level.h"
#include "race/print_mode.h"
#include "race_result_report.h"

#include <string>

namespace results {

struct SeparatePageRequest {
    std::string database;
    std::string raceName;
    race::Level level = race::Level::Club;   // a club gets the club page, the others the higher-level page
    race::PrintMode progressivePools = race::PrintMode::None;
    race::PrintMode normalPools = race::PrintMode::None;
    race::PrintMode nominations = race::PrintMode::None;
};

// Writes the page's rows to `RaceTemp` in one unit and returns the captions: the
// organisation, secretary and telephone, the race's totals and weather, and the
// release date and time of the race file's fastest row that is not failed to
// ring out. Engine errors propagate.
ReportCaptions buildSeparatePage(const SeparatePageRequest& request);

}
