// The older layout kept one organisation directly in a level folder. Its entries
// move into a folder of their own, named after FixList's OrgName (blanks around it
// dropped), and that name is registered. The registry row is written only once every entry has moved, and
// FixList.db moves last, so a conversion that stops half-way runs again at the
// next start instead of stranding files.
#pragma once
#include "platform/folders.h"
#include "race/level.h"
#include "store/table.h"

#include <string>

namespace app {

// Moves one entry of the level folder; the file-system one goes through the store
// for table files so that nothing the program holds stays open on them.
class EntryMover {
public:
    virtual ~EntryMover() = default;
    virtual platform::MoveOutcome move(const std::string& from, const std::string& to) = 0;
};

class FileSystemMover final : public EntryMover {
public:
    platform::MoveOutcome move(const std::string& from, const std::string& to) override;
};

struct MigrationResult {
    bool migrated = false;          // every entry moved and the row written
    std::string organisation;       // FixList's OrgName without blanks around it, as registered
    std::string refusedEntry;       // the entry that stopped it; "" when none did
};

// True when the level's registry (open) is empty and its level folder holds FixList.db.
bool hasOlderLayout(store::Table& registry, const std::string& baseFolder, race::Level level);

// Converts the level when it has the older layout; `work` reads FixList and is left
// closed and unbound. Engine errors (a FixList that cannot be read) propagate.
MigrationResult migrateOlderLayout(store::Table& registry, store::Table& work, const std::string& baseFolder,
                                   race::Level level, EntryMover& mover);

}
