// The older layout kept one organisation directly in a level folder. Its entries
// move into a folder of their own, named after FixList's OrgName (blanks around it
// dropped), and that name is registered. The registry row is written only once every entry has moved, and
// FixList.db moves last, so a conversion that stops half-way runs again at the
// next start instead of stranding files. The level folder and the new folder are
// each reached once through the walk (path_walk.h) and held: every entry goes by
// its name from one held folder to the other, never over an entry already there,
// and a link the rule refuses on the way stops the conversion before anything moves.
#pragma once
#include "platform/entry_move.h"
#include "platform/path_walk.h"
#include "race/level.h"
#include "store/table.h"

#include <string>

namespace app {

// Moves the entry `name` of the held level folder into the held new folder; the
// file-system one goes through the store for table files so that nothing the
// program holds stays open on them.
class EntryMover {
public:
    virtual ~EntryMover() = default;
    virtual platform::MoveOutcome move(const platform::Opened& from, const platform::Opened& to,
                                       const std::string& name) = 0;
};

class FileSystemMover final : public EntryMover {
public:
    platform::MoveOutcome move(const platform::Opened& from, const platform::Opened& to,
                               const std::string& name) override;
};

struct MigrationResult {
    bool migrated = false;          // every entry moved and the row written
    std::string organisation;       // FixList's OrgName without blanks around it, as registered
    std::string refusal;            // what the user is told of a conversion that stopped; "" when none did
};

// Converts the level when its registry (open) is empty and its level folder holds
// FixList.db; `work` reads FixList and is left closed and unbound. A level folder
// or new folder the walk refuses, or an entry that cannot move, stops it with
// `refusal` set and nothing registered. Engine errors (a FixList that cannot be
// read) propagate.
MigrationResult migrateOlderLayout(store::Table& registry, store::Table& work, const std::string& baseFolder,
                                   race::Level level, EntryMover& mover);

}
