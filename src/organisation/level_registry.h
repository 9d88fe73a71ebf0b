// The four `LevelRegistry` tables in the base folder: one row per organisation of
// a level, keyed by its name, and the folder each organisation gets. Rows are only
// ever appended: an organisation is neither renamed nor removed here.
#pragma once
#include "race/level.h"
#include "store/table.h"

#include <string>
#include <vector>

namespace organisation {

store::TableDef levelRegistryLayout();

// Creates each registry that does not exist yet, in level order, through the work
// table (closed and unbound afterwards). An existing registry is not touched.
void createMissingRegistries(store::Table& work, const std::string& baseFolder);

// Binds the table to the level's registry in the base folder, in key order, and opens it.
void openRegistry(store::Table& table, const std::string& baseFolder, race::Level level);

// As openRegistry where the registry is there; where it is not (a base folder
// only read, where none could be made), false with `table` closed and unbound.
bool openRegistryIfThere(store::Table& table, const std::string& baseFolder, race::Level level);

// Every name of an open registry, in key order.
std::vector<std::string> registryNames(store::Table& registry);

// base folder / level folder / name. A name that is no plain folder name (one read
// from a registry row nobody typed) throws std::invalid_argument with the message
// of `listedNameProblem`: no path is ever built from it.
std::string organisationFolder(const std::string& baseFolder, race::Level level, const std::string& name);

enum class AddOutcome { Added, AlreadyUsed, FolderRefused };

struct Addition {
    AddOutcome outcome = AddOutcome::Added;
    // For FolderRefused: what the user is told, naming the folder and why.
    std::string refusal;
};

// Makes the organisation's folder (with the level folder) whether or not the name
// is new, and only then opens `registry` on the level and appends the row when the
// name is not there yet. The registry is left open. The folders are made through
// the walk (path_walk.h): a link on the way that the rule refuses, or a folder
// that cannot be made, gives FolderRefused with nothing made through it and no
// row added. A registry that cannot be opened throws EngineError with the folder
// already made.
Addition addOrganisation(store::Table& registry, const std::string& baseFolder, race::Level level,
                         const std::string& name);

}
