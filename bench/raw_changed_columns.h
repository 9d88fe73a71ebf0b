// An update by row id that writes only the columns whose values differ from those
// read, as the store's post writes only the fields an edit changed: a row whose
// values are all as stored is not written at all, and the indexes on columns
// that kept their values stay untouched.
#pragma once
#include "store/value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace bench {

class Statement;

class ChangedColumns {
public:
    // `columns`: the names of the columns the updates may set, in order.
    ChangedColumns(sqlite3* db, std::vector<std::string> columns);
    ~ChangedColumns();
    ChangedColumns(const ChangedColumns&) = delete;
    ChangedColumns& operator=(const ChangedColumns&) = delete;

    // `found` stands on a row: its row id in column 0, then the columns in order.
    // Each wanted value that differs from the one read is written (none: the column
    // keeps its value); a text column left NULL reads as empty text, as the store
    // keeps it. Returns true when the row was written.
    bool write(const Statement& found, const std::vector<std::optional<store::Value>>& wanted);

private:
    Statement& update(std::uint32_t columns);

    sqlite3* m_db;
    std::vector<std::string> m_columns;
    std::map<std::uint32_t, std::unique_ptr<Statement>> m_updates;   // by the set of columns written
};

}
