// Renaming the indexes of a table file nobody has open, as a copy of a table
// under a new name needs when its index names carry the table's name. Only the
// names the layout gives the indexes change: fields, rows and what each index
// orders by stay as they are, byte for byte in the rows.
#pragma once
#include <string>
#include <vector>

namespace store {

struct IndexRename {
    std::string from;   // an index of the file, without regard to case
    std::string to;
};

// Renames the indexes of the table file at `path` in one commit. Everything is
// checked before the write, and a refusal is an EngineError naming the table with
// the file left as it was: the file must be a table of ours, not marked read-only,
// that no table object of this program and no other program has open; each `from` names a secondary
// index (the primary key has no name) and is named once; each `to` is a valid
// index name; and no two indexes end up with names equal but for case. Swapping
// two names in one call is allowed. The posts of a killed run still lying in
// the file's log are read in first, so none is lost.
void renameIndexes(const std::string& path, const std::vector<IndexRename>& renames);

}
