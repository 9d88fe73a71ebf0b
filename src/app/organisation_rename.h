// `OrganisationRenameCascade`: a new organisation name carried into the member
// register and into the race files of settled races. Races not yet settled, the
// registries and every other table keep the old name on purpose.
#pragma once
#include "race/level.h"

#include <string>

namespace app {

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
    void renameRaceFile(const std::string& raceFile, const std::string& oldName, const std::string& newName) const;

    std::string m_database;
    race::Level m_level;
};

}
