/*
 * Looks up the points a scheme gives by number and writes a bird's one-bird average figures. Both
 * point lists are opened once and then serve every look-up of their scheme.
 */
#include "scheme_race.h"

#include "bird_averages.h"

namespace schemes {

PointLists::PointLists(const std::string& database, std::string schemeName)
    : m_schemeName(std::move(schemeName)), m_second(database, "SchemeSecondList"),
      m_special(database, "SchemesSpecialList")
{
    m_second.open();
    m_special.open();
}

std::optional<std::int64_t> PointLists::second(std::int64_t positionGroup) { return look(m_second, positionGroup); }

std::optional<std::int64_t> PointLists::special(std::int64_t number) { return look(m_special, number); }

std::optional<std::int64_t> PointLists::look(store::Table& list, std::int64_t number)
{
    if (!list.findKey({m_schemeName, number}))
        return std::nullopt;
    // A row without points is still a hit, so the caller gets 0 and not the empty result of a
    // missing row.
    return list.isNull("Points") ? 0 : list.asInteger("Points");
}

void SchemeRace::writeOneBirdFigures(const RaceBird& b)
{
    const auto figures = oneBirdFigures(raceFile, race, b, allowedClockVariation, notes);
    if (!figures)
        return;
    // Must come first: `setAverage` is not told which bird it writes for.
    rows.ensure(b);
    rows.setAverage(figures->distance, figures->flyingSeconds, figures->velocity);
}

}
