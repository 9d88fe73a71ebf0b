// `ClubRenameCascade`: the renames typed into the member clubs list (`ChangedName`
// beside the old name), carried into every table that names the club. The renames
// of one OK are applied together, as one: a name another row gives up in the same
// OK may be taken (a swap, a chain), and no row is renamed twice. All of them are
// checked before the first is written, so a refused OK leaves every table as it
// was, and all are written as one job unit (clubRenameJob): killed at any moment,
// every table holds the old names or every one the new.
#pragma once
#include "store/table.h"

#include <cstdint>
#include <string>
#include <vector>

namespace app {

// The renames of one OK, as a put-back names them.
inline constexpr const char* clubRenameJob = "Change of the member clubs' names";

struct ClubRename {
    std::string oldName;
    std::string newName;
};

class ClubRenameCascade {
public:
    // Reads the pending renames from the open `Clubs` table, in key order: rows
    // whose `ChangedName` is filled and differs from the name. A row without a name
    // renames nothing, since the blank would match every row lacking a club. The
    // other tables are reached through the same database (alias or folder).
    explicit ClubRenameCascade(store::Table& clubs);

    const std::vector<ClubRename>& renames() const { return m_renames; }

    // The first rename whose new name stays on the list (a name no rename of this
    // OK gives up) or is the new name of an earlier rename; nullptr when none is.
    const ClubRename* clash() const { return m_clashAt < m_renames.size() ? &m_renames[m_clashAt] : nullptr; }

    // Applies every rename: the `Clubs` row, then `OrgName` of `MembersList1`,
    // `OrgName`, `ClubName`, `FedName` and `DivName` of the race file of every race
    // whose `Flown` is "Y", and `OrgName` of `DistanceRecord` and `MainPointsRecord1`.
    // A settled race without a race file is passed over. Every table is opened
    // before the first write, so a table that cannot be opened stops the run with
    // EngineError before anything changes; an engine error while writing leaves
    // every table as before. False, with nothing written, on a clash.
    // `ChangedName` keeps the new name; `clubs` is left on its first row.
    bool run();

private:
    store::Table& m_clubs;
    std::vector<ClubRename> m_renames;
    std::size_t m_clashAt = SIZE_MAX;
};

}
