#include "race_file.h"

#include "catalogue/race_file.h"
#include "race_file_name.h"
#include "store/table.h"

namespace race {

std::optional<std::string> createRaceFile(const std::string& database, const std::string& raceName, Level level)
{
    if (auto problem = raceFileNameProblem(raceName))
        return problem;
    store::Table raceFile(database, raceName);
    // Creating replaces a table of that name: a second creator must not empty a race.
    if (!raceFile.exists())
        raceFile.createTable(catalogue::raceFileDef(raceName, level));
    return std::nullopt;
}

bool raceFileExists(const std::string& database, const std::string& raceName)
{
    return !raceFileNameProblem(raceName) && store::Table(database, raceName).exists();
}

}
