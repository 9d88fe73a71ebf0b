// The "Add Nominations" panel of "Calculate Races": a nomination added to the race
// open in the window through the race's one engine for adding a nomination
// (race/nomination_adding.h, with the prize, the percentages, the length check
// and the copy in `NominationTemp`), and a nomination deleted again with its
// entries in the birds' strings.
#pragma once
#include "race/nomination_adding.h"

#include <cstdint>
#include <string>

namespace racecalc {

// Everything checked before the first write, as the pre-race capture checks it.
race::NominationVerdict addEntryNomination(const std::string& database, const race::NominationDraft& draft);

struct NominationDeletion {
    bool found = false;              // the race had the nomination (in `Nominations` or its copy)
    std::int64_t birdsCleaned = 0;   // rows whose string lost an entry
};

// The deletion's name, should a kill leave it to be put back.
std::string nominationDeletionJob(const std::string& raceName, const std::string& nomName);

// "Delete Selected Item": every entry of that exact name goes from the birds'
// strings of the nomination's own level (`NomsLevel`; a level none of the seven
// cleans nothing), the other entries kept in order; then the `Nominations` row
// and its `NominationTemp` copy go. All of it is one job unit: after an error or
// a kill the nomination is gone from the birds and the race, or from neither.
// Engine errors propagate.
NominationDeletion deleteEntryNomination(const std::string& database, const std::string& raceName,
                                         const std::string& nomName);

}
