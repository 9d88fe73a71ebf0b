/*
 * Makes and finds a race's table, putting a race name through raceFileNameProblem before a
 * store::Table is built on it. The look over the programme takes its names from raceProgrammeTable
 * and applies the same rule to each of them.
 */
#include "race_file.h"

#include "catalogue/race_file.h"
#include "race_file_name.h"
#include "settled_races.h"
#include "store/table.h"
#include "store/table_presence.h"

namespace race {

std::optional<std::string> createRaceFile(const std::string& database, const std::string& raceName, Level level)
{
    if (auto problem = raceFileNameProblem(raceName))
        return problem;
    store::Table raceFile(database, raceName);
    // Creating replaces a table of that name: a second creator must not empty a race.
    if (!raceFile.exists())
        raceFile.createTable(catalogue::raceFileDef(raceName, level));
    // The same answer for a file just made and one already there: the caller learns only that the
    // name was accepted.
    return std::nullopt;
}

bool raceFileExists(const std::string& database, const std::string& raceName)
{
    return !raceFileNameProblem(raceName) && store::Table(database, raceName).exists();
}

void lookAtRaceFiles(const std::string& database)
{
    store::Table races(database, raceProgrammeTable);
    if (!races.exists())
        return;
    races.open();
    for (races.first(); !races.eof(); races.next()) {
        const std::string name = races.asString("RaceName");
        // Called for its error alone; the first one ends the walk.
        if (!raceFileNameProblem(name))
            store::tableFileAt(store::Table(database, name).filePath());
    }
}

}
