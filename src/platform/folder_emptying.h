// Emptying a folder of its files, the one way: the folder is reached by the walk
// (path_walk.h) and held, and each entry goes by its name in the folder held
// (unlinkat), so a link there is removed itself, never followed, and nothing
// beside, below or above the folder is touched. Each caller says which entries
// go; a folder in it always stays.
#pragma once
#include "path_walk.h"

#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace platform {

struct EmptyingRule {
    // Whether the entry goes, judged by its name and its own status (a link's,
    // never what it leads to). Not asked of a folder.
    std::function<bool(const std::string& name, const struct stat& entry)> goes;
    // How a chosen entry goes, true when it is gone; unlinkat in the held folder
    // when unset. An entry gone meanwhile counts as gone.
    std::function<bool(int folder, const std::string& name)> remove;
    // Leave the rest as it is after the first entry that stays.
    bool stopAtFirstLeft = false;
};

// Removes from the held folder (an Opened from openFolder) the entries the rule
// chooses, in name order. Returns the names chosen that stayed, in that order
// (only the first where the rule stops there).
std::vector<std::string> emptyHeldFolder(const Opened& held, const EmptyingRule& rule);

// What emptying a folder by its path came to.
struct Emptied {
    // The folder is not there: nothing to remove, nothing to tell.
    bool missing = false;
    // The walk stopped on the way or at the folder's own name (a link the rule
    // refuses, a file at its name, no permission): nothingRemovedText, naming
    // the folder and why. Nothing was removed.
    std::optional<std::string> refusal;
    // The names chosen that stayed, as emptyHeldFolder returns them.
    std::vector<std::string> left;
    // The folder's path as walked, where it was reached.
    std::string realPath;
};
Emptied emptyFolder(const std::string& folder, const EmptyingRule& rule);

// What a walk to a folder that stopped tells, unless the folder is only not
// there (nullopt): "Nothing was removed from <folder>. " and why.
std::optional<std::string> unreachedFolderText(const std::string& folder, const Opened& held);

}
