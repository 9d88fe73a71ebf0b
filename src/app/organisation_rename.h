// `OrganisationRenameCascade`: a new organisation name carried into the member
// register and into the race files of settled races. Races not yet settled, the
// registries and every other table keep the old name on purpose.
#pragma once
#include "ui/levels.h"

#include <string>
#include <vector>

namespace app {

// The race files of the races whose `Flown` is `flown`, in the programme's key
// order, each file once (one race run under two race types has one file). A race
// without its file, gone or under a name no file can carry, is left out.
std::vector<std::string> raceFilesFlown(const std::string& database, const std::string& flown);
// The race files a rename reaches: those of the races whose `Flown` is "Y".
std::vector<std::string> settledRaceFiles(const std::string& database);

class OrganisationRenameCascade {
public:
    // `database`: the organisation's alias or folder; `levelCode`: its
    // `OrganisationLevel`. An unknown level throws std::invalid_argument.
    OrganisationRenameCascade(std::string database, const std::string& levelCode);

    // A rename is due only when there was a name before and it changed: a window
    // shown on an empty row has no old name to look for.
    static bool applies(const std::string& oldName, const std::string& newName);

    // Every matching row is posted at once. A settled race without its race file is
    // passed over so the races after it are still renamed. Engine errors propagate;
    // rows posted before stay changed.
    void run(const std::string& oldName, const std::string& newName) const;

private:
    void renameMembers(const std::string& oldName, const std::string& newName) const;
    void renameRaceFile(const std::string& race, const std::string& oldName, const std::string& newName) const;

    std::string m_database;
    const ui::LevelInfo* m_level;
};

}
