/*
 * Adds a race nomination through the shared engine, handing it this window's two messages for
 * missing input.
 */
#include "pre_race_nominations.h"

namespace registers {

NominationVerdict addNomination(const std::string& database, const NominationDraft& draft)
{
    race::NominationAdding how;
    how.noRaceText = nominationNoRaceText;
    how.noNameText = nominationNameMissingText;
    return race::addRaceNomination(database, draft, how);
}

}
