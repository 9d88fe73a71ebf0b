// The organisation's lists of points per position range and per position, the
// bird groups offered to schemes, and a few small work tables.
#include "catalogue.h"
#include "catalogue_build.h"

#include <ctime>

namespace catalogue::build {

namespace {

int yearByClock()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

// Every first number takes "st", the second row's "11" alone "th"; the field keeps
// the first 20 characters, so most rows lose the end of "Position".
std::vector<DefaultRow> positionRangeRows(const CatalogueContext&)
{
    std::vector<DefaultRow> rows;
    for (int k = 1; k <= 50; ++k) {
        const std::string text = std::to_string(10 * k - 9) + (k == 2 ? "th" : "st") + " to " +
                                 std::to_string(10 * k) + "th Position";
        rows.push_back({{"Number", std::int64_t{k}}, {"PositionRange", text}});
    }
    return rows;
}

// Positions 1 to 100, then 101 for the last place whatever it is.
std::vector<DefaultRow> positionRows(const CatalogueContext&)
{
    std::vector<DefaultRow> rows;
    for (int n = 1; n <= 100; ++n)
        rows.push_back({{"Number", std::int64_t{n}}, {"Position", std::to_string(n) + " Position"}});
    rows.push_back({{"Number", std::int64_t{101}}, {"Position", std::string("Last Position")}});
    return rows;
}

std::vector<DefaultRow> birdGroupRows(const CatalogueContext& context)
{
    const int y = context.currentYear != 0 ? context.currentYear : yearByClock();
    auto row = [](const char* group, const char* field, std::string contents) {
        return DefaultRow{{"Group", std::string(group)}, {"SpesField", std::string(field)}, {"Contents", contents}};
    };
    return {row("Old Birds", "Year", "<" + std::to_string(y - 1)),
            row("Year Old Birds", "Year", std::to_string(y - 1)),
            row("Babies", "Year", std::to_string(y)),
            row("2 Year Old Birds", "Year", std::to_string(y - 2)),
            row("Cocks", "BirdSex", "C"),
            row("Hens", "BirdSex", "H")};
}

}

Family pointListFamily()
{
    const Fields orgName = {text("OrgName", 10)};
    return {
        table("SecondList", {integer("Number"), text("PositionRange", 20), integer("Points")},
              {primary("Number;PositionRange")})
            .defaults(positionRangeRows),
        table("SpecialList", {integer("Number"), text("Position", 20), integer("Points")},
              {primary("Number;Position")})
            .defaults(positionRows),
        // Rebuilt at every opening so its year groups move on with the calendar.
        scratch("BirdGroup", {text("Group", 20), text("SpesField", 15), text("Contents", 15)}, {primary("Group")})
            .defaults(birdGroupRows),
        table("Skoon", {text("Teks", 30)}),
        table("Skoon2", orgName),
        table("Skoon3", {integer("Nommer")}),
        table("Skoon4", orgName),
        table("Skoon5", orgName),
        table("Skoon1", orgName),
        scratch("RaceTemp5", {text("RaceName", 23)}),
    };
}

}
