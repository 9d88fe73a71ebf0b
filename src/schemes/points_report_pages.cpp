/*
 * Plans the points report without touching the printer: which race heading stands in which cell
 * and which numbered sheet field fills it. `reportRaces` marks each flown race as counted or not,
 * and `planPointsReport` walks that list in order. Uncounted races stay in the list because its
 * length also sets the room on a page.
 */
#include "points_report_pages.h"

#include <algorithm>

namespace schemes {

namespace {

constexpr std::size_t headingWidth = 4;
constexpr std::size_t lastSixRaces = 6;

// Steps back from the end to the sixth counted race: with 8 counted races at 0 to 7 it returns 2.
std::size_t lastSixStart(const std::vector<ReportRace>& flown)
{
    const auto counted =
        static_cast<std::size_t>(std::count_if(flown.begin(), flown.end(), [](const ReportRace& r) { return r.counted; }));
    if (counted <= lastSixRaces)
        return 0;
    std::size_t seen = 0;
    for (std::size_t i = flown.size(); i-- > 0;)
        if (flown[i].counted && ++seen == lastSixRaces)
            return i;
    return 0;
}

}

ReportPlan planPointsReport(const std::vector<ReportRace>& flown, bool raceList, bool lastSix, std::int64_t lastColumn)
{
    ReportPlan plan;
    std::size_t walk = lastSix ? lastSixStart(flown) : 0;
    std::int64_t column = lastSix ? std::max<std::int64_t>(lastColumn - 5, 0) : 0;
    auto budget = static_cast<std::int64_t>(flown.size());
    bool lastPageFull = false;
    while (walk < flown.size()) {
        ReportPage page;
        const std::int64_t limit = std::min<std::int64_t>(budget, 11);
        // The budget stays at 1 or more, so a page has room for a race and the walk moves on. 15
        // flown races without a list give room for 12, then 6.
        budget = budget - limit + 1;
        const std::size_t capacity = lastSix ? lastSixRaces
                                             : std::min<std::size_t>(reportSlots,
                                                                     static_cast<std::size_t>(raceList ? limit : limit + 1));
        for (; walk < flown.size() && page.races < capacity; ++walk) {
            if (!flown[walk].counted)
                continue;
            page.cells[page.races++] = {flown[walk].name.substr(0, headingWidth), "Points" + std::to_string(column++)};
        }
        plan.nextColumn = column;
        if (page.races < reportSlots)
            page.cells[page.races] = {"Total", "Total"};
        // A page that met only uncounted races is dropped and leaves `lastPageFull` as it was, so
        // a full page before it still gets its "Total" page.
        if (page.races > 0) {
            lastPageFull = page.races == reportSlots;
            plan.pages.push_back(page);
        }
        if (lastSix)
            break;
    }
    if (lastPageFull) {
        ReportPage total;
        total.cells[0] = {"Total", "Total"};
        plan.pages.push_back(total);
    }
    return plan;
}

std::vector<ReportRace> reportRaces(const std::string& database, const std::string& schemeName, bool& raceList)
{
    const std::set<std::string> listed = listedRaces(database, schemeName);
    raceList = !listed.empty();
    std::vector<ReportRace> races;
    for (const FlownRace& race : flownRaces(database))
        races.push_back({race.name, raceList ? listed.count(race.name) > 0 : race.type == normalRaces});
    return races;
}

}
