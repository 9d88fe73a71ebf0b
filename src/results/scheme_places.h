// The places per race of the schemes of selected members, as the variable places
// window edits them: the "SelectS" schemes to pick from, one scheme's rows copied
// into `RacePlacesTemp` for its grid (seeded from `RacePlaces` the first time),
// and the edited rows written back. Rows are keyed through
// race/scheme_race_places.h.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace results {

struct SelectedSchemes {
    std::vector<std::string> schemes;   // `SchemeRegister` rows whose `Member` is "SelectS", by name
    // Two of them would share rows (their first 23 characters are the same): a
    // message naming both; the first such pair only.
    std::optional<std::string> clash;
};
SelectedSchemes selectedMemberSchemes(const std::string& database);

// Empties `RacePlacesTemp` and copies the scheme's rows into it in race order.
// A scheme without rows first gets one per `RacePlaces` race, places empty; a
// race added to `RacePlaces` later is not added to a scheme already seeded.
// Returns the rows copied.
std::int64_t loadSchemePlaces(const std::string& database, const std::string& scheme);

// Each `RacePlacesTemp` row's places into the scheme's row of that race, where the
// scheme has one. Returns the rows written.
std::int64_t writeBackSchemePlaces(const std::string& database, const std::string& scheme);

}
