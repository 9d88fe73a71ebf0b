/*
 * Settles the number of scoring places by falling through a fixed order: the scheme's own number,
 * the race's stored number, then the caller's percentage result.
 */
#include "scoring_places.h"

#include "race/scheme_race_places.h"
#include "store/table.h"

namespace schemes {

namespace {

std::optional<std::int64_t> racePlaces(const std::string& database, const std::string& raceName)
{
    store::Table places(database, racePlacesTable);
    places.open();
    // A row whose places are null counts like a missing row; the caller turns both into 0 and does
    // not go on to the percentage.
    if (!places.findKey({raceName}) || places.isNull("Places"))
        return std::nullopt;
    return places.asInteger("Places");
}

}

ScoringPlaces::ScoringPlaces(std::string database, bool racePlacesVar, bool schemeRacePlacesVar)
    : m_database(std::move(database)), m_racePlacesVar(racePlacesVar), m_schemeRacePlacesVar(schemeRacePlacesVar)
{
}

std::int64_t ScoringPlaces::operator()(const SchemeRow& scheme, const std::string& raceName,
                                       std::optional<std::int64_t> percentagePlaces) const
{
    if (scheme.places > 0)
        return scheme.places;
    const bool odd = scheme.placeRule() == PlaceVar::Odd;
    // Each mode looks at its own flag and table only; a "SelectS" scheme ignores the race places
    // flag.
    if (scheme.memberMode() == MemberMode::SelectS) {
        if (odd || m_schemeRacePlacesVar)
            return race::schemeRacePlaces(m_database, scheme.name, raceName).value_or(0);
    } else if (odd || m_racePlacesVar) {
        return racePlaces(m_database, raceName).value_or(0);
    }
    return percentagePlaces.value_or(0);
}

}
