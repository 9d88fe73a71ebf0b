// `ScoringPlaces`: how many places of one race earn points in one scheme. A
// scheme's `Places` above 0 fixes it for every race. Otherwise the percentage of
// the race's birds that the calling pass works out (each competition counts its own
// birds) applies, unless the race's own number replaces it: for a scheme not
// "SelectS" its `RacePlaces` row when `PlaceVar` is "Odd" or the race places flag is
// set; for a "SelectS" scheme its `SchemeRacePlaces` row when `PlaceVar` is "Odd" or
// the scheme places flag is set. A missing row gives 0, and so does a scheme with
// neither a number nor a percentage.
#pragma once
#include "scheme_register.h"

#include <cstdint>
#include <optional>
#include <string>

namespace schemes {

inline constexpr const char* racePlacesTable = "RacePlaces";

class ScoringPlaces {
public:
    ScoringPlaces(std::string database, bool racePlacesVar, bool schemeRacePlacesVar);

    // `percentagePlaces`: the places the scheme's `PlaceVar` percentage gives in
    // this race, when it has one. Engine errors propagate.
    std::int64_t operator()(const SchemeRow& scheme, const std::string& raceName,
                            std::optional<std::int64_t> percentagePlaces = std::nullopt) const;

private:
    std::string m_database;
    bool m_racePlacesVar;
    bool m_schemeRacePlacesVar;
};

}
