// What a damaged table file still holds, taken out into a sound one. SQLite reads
// the rows when it can and the file's schema is a table of ours (table_schema.h);
// else, and where the pages leading to them are damaged, the rows are
// read from the pages of rows themselves. The file's own count of its rows,
// where any of its b-trees can still give one, tells whether every row came out.
#pragma once
#include "table_def.h"

#include <cstdint>
#include <optional>
#include <string>

namespace store {

struct Salvage {
    TableDef layout;                        // the damaged file's, indexes included
    std::int64_t rowsRead = 0;              // rows in the sound file
    // The most rows the damaged file counts through its rows or any index; none
    // when no count of it could be read.
    std::optional<std::int64_t> rowsHeld;
    bool ambiguous = false;                 // a row met twice with different values: the first is kept

    // Every row the file holds was read back, so the damaged file may go.
    bool complete() const { return rowsHeld && *rowsHeld == rowsRead && !ambiguous; }
};

// Writes every row the damaged table file at `damagedPath` still yields into a
// new table file at `into` (replacing one there): the same fields, no indexes,
// each row under its own row id, so the order appended stays. The damaged file
// is only read. EngineError when not even its layout can be read.
Salvage salvageTable(const std::string& damagedPath, const std::string& into);

}
