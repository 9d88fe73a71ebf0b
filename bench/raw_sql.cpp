/*
 * Wraps SQLite's C calls for the baselines: statements that own their handle, row binding, opening
 * a file with matched settings, and turning a table layout into SQL. Failures in preparing, in
 * Statement's steps, in opening and in exec become std::runtime_error, while the results of bind
 * calls are not looked at. Statement copies the text it binds, whereas the free bindRow only
 * points at it, so the two ask different things of their callers. A statement must be destroyed
 * before its connection is closed.
 */
#include "raw_sql.h"

#include "platform/paths.h"
#include "store/engine.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>
#include <variant>

namespace bench {

Statement::Statement(sqlite3* db, const std::string& sql)
{
    // A throw here skips the destructor, but a failed prepare leaves m_st null, so nothing is left
    // to finalise.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_st, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in " + sql);
}

Statement::~Statement()
{
    sqlite3_finalize(m_st);
}

Statement& Statement::bind(int at, const std::string& text)
{
    sqlite3_bind_text(m_st, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::bind(int at, double value)
{
    sqlite3_bind_double(m_st, at, value);
    return *this;
}

Statement& Statement::bindInteger(int at, std::int64_t value)
{
    sqlite3_bind_int64(m_st, at, value);
    return *this;
}

Statement& Statement::bind(int at, const store::Value& value)
{
    // Tries each type the value may hold; one that is neither text, integer nor real ends as NULL.
    if (const auto* s = std::get_if<std::string>(&value))
        return bind(at, *s);
    if (const auto* n = std::get_if<std::int64_t>(&value))
        return bindInteger(at, *n);
    if (const auto* d = std::get_if<double>(&value))
        return bind(at, *d);
    return bindNull(at);
}

Statement& Statement::bindNull(int at)
{
    sqlite3_bind_null(m_st, at);
    return *this;
}

bool Statement::row()
{
    const int rc = sqlite3_step(m_st);
    // The error text is fetched through the statement's own connection, since the class keeps no
    // pointer to it.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(m_st)));
    return rc == SQLITE_ROW;
}

void Statement::run()
{
    // A row the statement gives is dropped, so this suits statements run for their effect. When
    // the step fails, the throw comes before the reset.
    row();
    sqlite3_reset(m_st);
}

void Statement::reset()
{
    sqlite3_reset(m_st);
    // sqlite3_reset keeps the bindings, so they are cleared separately; a placeholder not bound
    // afterwards is NULL.
    sqlite3_clear_bindings(m_st);
}

bool Statement::query(const std::vector<store::Value>& values)
{
    reset();
    // Placeholders count from 1, so values[0] goes to 1. With two values for three placeholders
    // the third stays NULL, because reset cleared it.
    for (std::size_t i = 0; i < values.size(); ++i)
        bind(static_cast<int>(i) + 1, values[i]);
    return row();
}

std::string Statement::text(int column) const
{
    // SQLite's pointer is valid only until the next step or reset, hence the copy. The byte count
    // is asked for after the text so that it measures the converted form.
    const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(m_st, column));
    return t ? std::string(t, static_cast<std::size_t>(sqlite3_column_bytes(m_st, column))) : std::string();
}

std::int64_t Statement::integer(int column) const
{
    return sqlite3_column_int64(m_st, column);
}

std::optional<std::int64_t> Statement::integerOrNone(int column) const
{
    // SQLite reads NULL as 0, so the null test is what tells an empty column from a stored 0.
    return isNull(column) ? std::nullopt : std::optional<std::int64_t>(integer(column));
}

store::Value valueOf(const std::optional<std::int64_t>& v)
{
    return v ? store::Value(*v) : store::Value();
}

double Statement::real(int column) const
{
    return sqlite3_column_double(m_st, column);
}

bool Statement::isNull(int column) const
{
    return sqlite3_column_type(m_st, column) == SQLITE_NULL;
}

void bindRow(sqlite3_stmt* st, const std::vector<store::Value>& values)
{
    for (std::size_t i = 0; i < values.size(); ++i) {
        const int at = static_cast<int>(i) + 1;
        const auto& v = values[i];
        // SQLITE_STATIC makes SQLite keep the pointer instead of copying. The strings must not
        // change or move before the step, unlike with Statement::bind.
        if (const auto* s = std::get_if<std::string>(&v))
            sqlite3_bind_text(st, at, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        else if (const auto* n = std::get_if<std::int64_t>(&v))
            sqlite3_bind_int64(st, at, *n);
        else if (const auto* d = std::get_if<double>(&v))
            sqlite3_bind_double(st, at, *d);
        else
            sqlite3_bind_null(st, at);
    }
}

void exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // Copied before the free, as SQLite allocated the message.
        const std::string message = error ? error : "sqlite error";
        sqlite3_free(error);
        throw std::runtime_error(message + " in " + sql);
    }
}

std::string quoted(const std::string& name)
{
    return "\"" + name + "\"";
}

const char* sqlType(store::FieldType type)
{
    switch (type) {
    case store::FieldType::String: return "TEXT";
    case store::FieldType::Integer: return "INTEGER";
    // Every field type other than String and Integer is stored as REAL.
    default: return "REAL";
    }
}

sqlite3* openDatabase(const std::string& path, Journal journal)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) {
        // A failed open usually still hands back a handle, which has to be closed; closing null
        // does nothing.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + path);
    }
    // The store's page cache, so both hold the same pages in memory.
    exec(db, "PRAGMA cache_size=" + std::to_string(-store::pageCacheKiB));
    // The file itself remembers WAL mode, so the other branch must ask for DELETE to turn such a
    // file back. The synchronous and checkpoint settings belong to the connection and are made at
    // each open.
    if (journal == Journal::Wal) {
        exec(db, "PRAGMA journal_mode=WAL");
        exec(db, "PRAGMA synchronous=NORMAL");
        // Folded back as often as the store folds back its own logs.
        exec(db, "PRAGMA wal_autocheckpoint=" + std::to_string(store::foldBackFrames));
    } else {
        exec(db, "PRAGMA journal_mode=DELETE");
        exec(db, "PRAGMA synchronous=FULL");
    }
    return db;
}

void createTable(sqlite3* db, const std::string& table, const store::TableDef& def)
{
    std::string sql = "CREATE TABLE " + table + " (";
    std::string fieldList;
    for (const auto& f : def.fields)
        fieldList += (fieldList.empty() ? "" : ", ") + quoted(f.name) + " " + sqlType(f.type);
    // A table without a key keeps its rows in append order, as the store's does.
    if (!def.primaryKey()) {
        exec(db, sql + fieldList + ")");
        return;
    }
    std::string key;
    for (const auto& name : store::splitFieldList(def.primaryKey()->fields))
        key += (key.empty() ? "" : ", ") + quoted(name);
    exec(db, sql + fieldList + ", PRIMARY KEY (" + key + "))");
    const std::vector<std::string> primaryKey = store::splitFieldList(def.primaryKey()->fields);
    for (const auto& ix : def.indexes) {
        // The PRIMARY KEY clause above already covers this one.
        if (ix.primary)
            continue;
        // A non-unique descending index on Velocity, with the key MemNo, Letters, Year, RingNo,
        // becomes "Velocity" DESC, "MemNo", "Letters", "Year", "RingNo": the order
        // RawPositions::renumber walks.
        std::string columns;
        const std::vector<std::string> names = store::splitFieldList(ix.fields);
        for (const auto& name : names) {
            // The index's names must be fields of the layout, as the position found is used
            // directly. The column then takes the layout's spelling.
            const store::FieldDef& field = def.fields[static_cast<std::size_t>(def.fieldIndex(name))];
            columns += (columns.empty() ? "" : ", ") + quoted(field.name);
            if (ix.caseInsensitive && field.type == store::FieldType::String)
                columns += " COLLATE NOCASE";
            // With no descField every column of the index descends; otherwise only the named one
            // does, compared without regard to case.
            if (ix.descending && (ix.descField.empty() || platform::sameNoCase(ix.descField, name)))
                columns += " DESC";
        }
        // A non-unique index ends in the primary key's fields not already in it, as
        // the store's does, so that ties walk in key order without a sort.
        if (!ix.unique)
            for (const auto& name : primaryKey)
                if (std::none_of(names.begin(), names.end(),
                                 [&](const std::string& n) { return platform::sameNoCase(n, name); }))
                    columns += ", " + quoted(def.fields[static_cast<std::size_t>(def.fieldIndex(name))].name);
        exec(db, std::string(ix.unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + quoted(ix.name) + " ON "
                     + table + " (" + columns + ")");
    }
}

}
