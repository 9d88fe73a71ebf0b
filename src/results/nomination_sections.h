// The nomination results of a race, appended to the result sheet after the pool
// sections: every plain nomination (entered birds by velocity), then the
// "Average 1st 2 birds Nominated" ones, then the "Average 1st 2 birds Clocked"
// ones, each under "NOMINATION RESULT: " and its name. Places 1 to 6 are paid
// from `Total`. A club keeps money and averages in ten-thousandths, halves to
// even; the higher levels work in doubles.
#pragma once
#include "race/level.h"
#include "store/append_rows.h"

#include <string>
#include <vector>

namespace results {

// The four reports that list nominations; each has its own row variants.
enum class NominationReport { ClubResult, Result, ClubSeparatePage, SeparatePage };
enum class NominationKind { Plain, NominatedAverage, ClockedAverage };

// How a row is written. A width of 0 keeps the whole text; a negative one leaves
// the field out.
struct NominationRowVariant {
    bool payoutInName;
    int nameChars;
    int letterChars;
    bool trimColour;
    bool bareZero;          // a velocity or distance of 0 written "0", else "0.0000"/"0.000"
    bool releaseDateTime;
    int orgChars;
    int fedChars;
};
// `clubLevel`: the nomination is of level "Club" (only the club reports tell it apart).
const NominationRowVariant& nominationVariant(NominationReport report, bool clubLevel, NominationKind kind);

// The nomination levels a report prints, as level digits 1..4 in the order they
// are tested: all four at a club, the organisation's own level above it.
std::vector<int> printedNominationLevels(NominationReport report, race::Level level);

// The sections for the race; reads `Nominations` and the race file, and ranks the
// averages through `NominationTemp1`, which it leaves empty. Engine errors propagate.
std::vector<store::FieldValues> nominationSections(const std::string& database, const std::string& raceName,
                                                   race::Level level, NominationReport report);

}
