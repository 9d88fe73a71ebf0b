// Saved groups: a scheme's list of races, members or birds kept under a name
// (`SchemeGroups`, `GroupDetail`) and applied to another scheme in one step. A
// group's kind is read from the fields its rows fill (races `RaceName`, members
// `MemNo`, birds `RingNo`), so a group is never applied to a list of another kind.
#pragma once
#include "scheme_definition.h"

#include <optional>
#include <string>
#include <vector>

namespace schemes {

std::vector<std::string> groupNames(const std::string& database);

// The names of saving and deleting a group, should a kill leave one to be put back.
std::string groupSavingJob(const std::string& name);
std::string groupDeletionJob(const std::string& name);

// Saves the scheme's list of that kind under the name; false, silently, for an
// empty name, a name in use, an empty list or a kind that is no item list. New
// `ID`s follow the highest in `GroupDetail`. The name and its items are one job
// unit, as are a deletion's.
bool saveGroup(const std::string& database, const std::string& scheme, ListKind kind, const std::string& name);

// The group's items and its name go; the other groups keep their `ID`s.
void deleteGroup(const std::string& database, const std::string& name);

// The group's kind from its first row; None for an empty or unknown group.
ListKind groupKind(const std::string& database, const std::string& name);

// Adds the group's items the scheme's list lacks, in `ID` order. A group of
// another kind adds nothing and gets a message naming both kinds.
std::optional<std::string> applyGroup(const std::string& database, const std::string& scheme, ListKind kind,
                                      const std::string& name);

}
