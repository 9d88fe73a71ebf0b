// The pages of the points report: twelve cells after the club column, filled
// page by page with the counted races (four-letter headings, `Points<k>` fields)
// and "Total"; with "Only Last 6 Races" a single page of the last six.
#pragma once
#include "points_sheet.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace schemes {

inline constexpr std::size_t reportSlots = 12;
inline constexpr const char* emptySlotField = "Leeg";

struct ReportSlot {
    std::string heading;
    std::string field = emptySlotField;
};

struct ReportPage {
    std::array<ReportSlot, reportSlots> cells;
    std::size_t races = 0;   // race cells filled
};

struct ReportPlan {
    std::vector<ReportPage> pages;   // only pages that are previewed
    std::int64_t nextColumn = 0;     // the number after the last race column
};

// A flown race in date order and whether it takes a column.
struct ReportRace {
    std::string name;
    bool counted = false;
};

// `lastColumn`: the sheet build's last written column, used by the last six.
ReportPlan planPointsReport(const std::vector<ReportRace>& flown, bool raceList, bool lastSix,
                            std::int64_t lastColumn);

// The flown races of the scheme: counted when listed, or when the scheme lists
// none, when they are normal programme races.
std::vector<ReportRace> reportRaces(const std::string& database, const std::string& schemeName, bool& raceList);

}
