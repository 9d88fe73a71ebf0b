// `OrganisationRenameCascade`: a new organisation name carried into the member
// register and into the race files of settled races. Races not yet settled, the
// registries and every other table keep the old name on purpose. `FixList`, the
// members and the settled races take the new name as one job unit: killed at
// any moment, all hold the old name or all the new one.
#pragma once
#include "race/level.h"

#include <memory>
#include <string>
#include <vector>

namespace store {
class Table;
}

namespace app {

inline constexpr const char* organisationRenameJob = "Change of the organisation's name";

class OrganisationRenameCascade {
public:
    // `database`: the organisation's alias or folder; `levelCode`: its
    // `OrganisationLevel`. An unknown level throws std::invalid_argument.
    OrganisationRenameCascade(std::string database, const std::string& levelCode);

    // A rename is due only when there was a name before and it changed: a window
    // shown on an empty row has no old name to look for.
    static bool applies(const std::string& oldName, const std::string& newName);

    // Posts `fixList`'s row being edited and, when its `OrgName` as stored differs
    // from `oldName` (applies()), runs the rename in the same unit. A settled race
    // without its race file is passed over so the races after it are still
    // renamed. True when a rename ran. Engine errors propagate with nothing written.
    bool post(store::Table& fixList, const std::string& oldName) const;

private:
    using Tables = std::vector<std::unique_ptr<store::Table>>;
    // The members first, then every settled race file: opened before the unit
    // begins, so a table that cannot be opened stops the job before any write.
    Tables openTables() const;
    void rename(const Tables& tables, const std::string& oldName, const std::string& newName) const;
    void renameMembers(store::Table& members, const std::string& oldName, const std::string& newName) const;
    void renameRaceFile(store::Table& rows, const std::string& oldName, const std::string& newName) const;

    std::string m_database;
    race::Level m_level;
};

}
