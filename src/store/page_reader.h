// The rows of a table file read straight from its pages, without the b-trees
// above them: what a file still holds when the pages that lead to its rows are
// damaged but the pages of rows are not. Reads the SQLite file format as
// documented; pages on the free list are passed over, so rows deleted long ago
// do not come back. Internal to the store.
#pragma once
#include "value.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace store {

// Calls `take` for every record on the file's pages of table rows that decodes
// whole (its overflow pages included): its row id and its values, NULL as
// monostate, whole numbers, reals and text as such. A record holding a blob is
// none of ours and is passed over, as is every page that is not a page of rows.
// Nothing is called for a file whose header is unreadable; the file is only read.
void readRowPages(const std::string& path,
                  const std::function<void(std::int64_t rowId, const std::vector<Value>& values)>& take);

}
