/*
 * Reads a whole table file into memory as store values and tests them against a table's layout, so
 * a caller can turn a file down before it writes. readAll builds its SELECT with fieldList and
 * converts each cell by the type SQLite reports for it. allFit then matches cells to fields by
 * position, so both must be given the same field list in the same order. The SQL helpers emit only
 * quoted names and placeholders; values are bound by the caller.
 */
#include "raw_source.h"

#include "raw_sql.h"

#include <sqlite3.h>

#include <stdexcept>
#include <variant>

namespace bench {

namespace {

store::Value columnValue(sqlite3_stmt* st, int column)
{
    // The type is that of the cell, not of the column, so one column can yield different
    // alternatives from row to row.
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(st, column));
    case SQLITE_FLOAT: return sqlite3_column_double(st, column);
    case SQLITE_NULL: return store::Value{};
    default: {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
        // Built from pointer and byte count, so text with zero bytes inside keeps its full length.
        return std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(st, column)));
    }
    }
}

bool fits(const store::FieldDef& field, const store::Value& v)
{
    // A null fits a field of any type.
    if (std::holds_alternative<std::monostate>(v))
        return true;
    switch (field.type) {
    case store::FieldType::String:
        // The limit counts bytes, not characters: an accented letter in UTF-8 takes two of them.
        return std::holds_alternative<std::string>(v)
            && std::get<std::string>(v).size() <= static_cast<std::size_t>(field.size);
    case store::FieldType::Integer: return std::holds_alternative<std::int64_t>(v);
    // Whole numbers are accepted too, since SQLite may hand back 5 where 5.0 was meant.
    case store::FieldType::Float: return !std::holds_alternative<std::string>(v);
    default: return true;
    }
}

}

ReadOnlyFile::ReadOnlyFile(const std::string& path)
{
    if (sqlite3_open_v2(("file:" + path + "?immutable=1").c_str(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr)
        != SQLITE_OK) {
        // SQLite usually gives a handle even when opening fails, and the destructor does not run
        // for a constructor that throws.
        sqlite3_close(m_db);
        throw std::runtime_error("cannot open " + path);
    }
}

ReadOnlyFile::~ReadOnlyFile() { sqlite3_close(m_db); }

std::string fieldList(const std::vector<std::string>& fields, std::size_t from)
{
    std::string list;
    for (std::size_t i = from; i < fields.size(); ++i)
        list += (list.empty() ? "" : ", ") + quoted(fields[i]);
    return list;
}

std::string marks(std::size_t n)
{
    std::string m;
    for (std::size_t i = 0; i < n; ++i)
        m += i == 0 ? "?" : ", ?";
    return m;
}

std::string keyWhere(const std::vector<std::string>& fields, std::size_t keyFields)
{
    std::string where;
    for (std::size_t i = 0; i < keyFields; ++i)
        where += (where.empty() ? " WHERE " : " AND ") + quoted(fields[i]) + " = ?";
    return where;
}

// Every row of the file, its columns those of `fields`, in the order of the first `keyFields`.
std::vector<Values> readAll(const std::string& path, const std::vector<std::string>& fields, std::size_t keyFields)
{
    // Declared before the statement, so it is destroyed after it. keyFields must be at least 1, as
    // an empty ORDER BY is a syntax error, and at most the number of fields.
    const ReadOnlyFile file(path);
    std::vector<std::string> key(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(keyFields));
    Statement st(file.db(), "SELECT " + fieldList(fields) + " FROM data ORDER BY " + fieldList(key));
    std::vector<Values> rows;
    while (st.row()) {
        Values row;
        row.reserve(fields.size());
        for (std::size_t c = 0; c < fields.size(); ++c)
            row.push_back(columnValue(st, static_cast<int>(c)));
        rows.push_back(std::move(row));
    }
    return rows;
}

bool allFit(const std::vector<Values>& rows, const std::vector<std::string>& fields, const store::TableDef& def)
{
    // Looked up once per column rather than once per cell; each name must be a field of def.
    std::vector<const store::FieldDef*> defs;
    for (const auto& f : fields)
        defs.push_back(&def.fields[static_cast<std::size_t>(def.fieldIndex(f))]);
    for (const auto& row : rows)
        for (std::size_t c = 0; c < fields.size(); ++c)
            if (!fits(*defs[c], row[c]))
                return false;
    return true;
}


}
