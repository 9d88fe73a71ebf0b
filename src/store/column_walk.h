// A walk over a few fields of a table in the order of one of its indexes: for a
// job that reads some fields of every row, without turning the others into
// values. It shares the file with the table objects on it (and their units) and
// may write fields of its current row that neither its order nor a unique key
// uses, or delete its current row, so its order holds. Meant for one job: it
// keeps the file open while it lives.
#pragma once
#include "cursor_sql.h"
#include "table.h"
#include "value.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace store {

struct TableReader;

class ColumnWalk {
public:
    // The table `tableName` of `database` (alias or folder) in the order of the
    // index named ("" = primary key). EngineError for a missing table, index or
    // field, a dBASE table, or a table another object holds exclusively.
    ColumnWalk(const std::string& database, const std::string& tableName, const std::string& indexName,
               const std::vector<std::string>& fields);
    ~ColumnWalk();
    ColumnWalk(const ColumnWalk&) = delete;
    ColumnWalk& operator=(const ColumnWalk&) = delete;

    void first();
    void next();
    bool eof() const { return m_eof; }

    // Reads of the current row, a field named by its place in the list given.
    bool isNull(std::size_t field) const;
    std::string asString(std::size_t field) const;
    std::int64_t asInteger(std::size_t field) const;
    double asFloat(std::size_t field) const;
    // The current row's bookmark, for a table object on the same file to find it.
    Bookmark bookmark() const;

    // Writes these fields (by place in the list) into the current row as one post
    // of them alone, inside the file's unit if one is open; fields that already
    // hold their value are left out. No after-post hook runs. EngineError (nothing
    // written) for a field the order or a unique key uses, for a value the field
    // cannot hold, or when another program wrote one of these fields since the
    // walk read them. Returns whether anything was written.
    bool write(const std::vector<std::pair<std::size_t, Value>>& values);

    // Deletes the current row, inside the file's unit if one is open; next() goes
    // on to the row that followed it, and the row is no longer read. EngineError
    // (nothing deleted) with no row, or when another program deleted it meanwhile.
    void remove();

private:
    using Read = std::pair<std::int64_t, std::vector<Value>>;   // row id, the columns' stored values
    const Value& stored(std::size_t field) const;
    std::size_t columnOf(int field) const;   // the place in m_columns of a field read
    void read(bool after);
    void take();   // the first row read ahead becomes the current one; eof when none
    // After a statement on the current row: EngineError when it reached no row
    // ("Record was <how> by another user"); the rows read ahead are kept.
    void rowWritten(const char* how);

    std::unique_ptr<TableReader> m_reader;
    Order m_order;
    std::vector<int> m_columns;      // the fields read: those asked for, then the order's others
    std::vector<int> m_keyAt;        // per column of the order: its place in m_columns, -1 for the row id
    std::deque<Read> m_ahead;
    std::int64_t m_rid = 0;
    std::vector<Value> m_row;
    std::uint64_t m_aheadGeneration = 0;
    std::size_t m_batch = 0;
    bool m_eof = true;
    bool m_removed = false;   // the current row was deleted
};

}
