/*
 * Turns a race name into its file name, or into a refusal that carries the naming rule's reason.
 */
#include "race_file_entry.h"

#include "race/race_file_name.h"

namespace exchange {

std::variant<std::string, RefusedRace> raceFileEntry(const std::string& raceName)
{
    if (auto problem = race::raceFileNameProblem(raceName))
        return RefusedRace{"The race \"" + raceName + "\" cannot be passed on: " + *problem};
    return raceName + ".db";
}

}
