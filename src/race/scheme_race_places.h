// `SchemeRacePlaces`: the places per race of a "SelectS" scheme whose places vary.
// Its `SchemeName` holds 23 characters, so a scheme meets its rows on the first 23
// characters of its name; every reader and writer keys them here.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace race {

inline constexpr const char* schemeRacePlacesTable = "SchemeRacePlaces";
inline constexpr int schemeRacePlacesNameWidth = 23;

// The scheme's name as `SchemeRacePlaces` keys it: its first 23 characters.
std::string schemeRacePlacesKey(const std::string& schemeName);

// The places of the scheme in the race; nothing without a row or with `Places`
// empty. `database` is an alias or a folder; engine errors propagate.
std::optional<std::int64_t> schemeRacePlaces(const std::string& database, const std::string& schemeName,
                                             const std::string& raceName);

// Writes the scheme's places in the race, adding the row when there is none.
void writeSchemeRacePlaces(const std::string& database, const std::string& schemeName, const std::string& raceName,
                           std::int64_t places);

}
