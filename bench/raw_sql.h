// The SQLite helpers the raw baselines share: a prepared statement that
// finalises itself, with its bindings, steps and column reads; binding a row of
// store values; running plain SQL; and the spelling of a table layout's names
// and types.
#pragma once
#include "store/table_def.h"
#include "store/value.h"

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

class Statement {
public:
    // Throws std::runtime_error naming the SQL when it does not prepare.
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    operator sqlite3_stmt*() const { return m_st; }

    // Text is copied: a temporary may be bound.
    Statement& bind(int at, const std::string& text);
    Statement& bind(int at, double value);
    template <std::integral T>
    Statement& bind(int at, T value)
    {
        return bindInteger(at, static_cast<std::int64_t>(value));
    }
    Statement& bind(int at, const store::Value& value);   // empty binds NULL
    Statement& bindNull(int at);

    // One step: true when it gave a row; throws std::runtime_error on an error.
    bool row();
    // One step, then ready to run again; the bindings stay until bound anew.
    void run();
    // Back before its first step, every binding cleared.
    void reset();
    // Reset, the values bound (copied) to placeholders 1, 2, ... and one step:
    // true when it gave a row, whose columns are then readable.
    bool query(const std::vector<store::Value>& values);

    std::string text(int column) const;   // empty for NULL
    std::int64_t integer(int column) const;
    std::optional<std::int64_t> integerOrNone(int column) const;   // nothing for NULL
    double real(int column) const;
    bool isNull(int column) const;

private:
    Statement& bindInteger(int at, std::int64_t value);
    sqlite3_stmt* m_st = nullptr;
};

// An integer as a bound value: NULL for nothing.
store::Value valueOf(const std::optional<std::int64_t>& v);

// Binds the values to placeholders 1, 2, ... in order, without copying text: the
// values must outlive the statement's next step.
void bindRow(sqlite3_stmt* st, const std::vector<store::Value>& values);

enum class Journal { Wal, Rollback };   // WAL + synchronous=NORMAL (the store's) or DELETE + FULL

// Opens the database file, creating it when missing, in that journal mode;
// throws std::runtime_error when it cannot.
sqlite3* openDatabase(const std::string& path, Journal journal = Journal::Wal);

// Runs SQL without results; throws std::runtime_error naming it on failure.
void exec(sqlite3* db, const std::string& sql);

// Creates `table` with a column per field of the layout, its primary key, and an
// index per other index, in the store's collation and order: case-insensitive
// text fields NOCASE, a descending index descending on every field or on its one
// named field, a non-unique index followed by the primary key's other fields.
void createTable(sqlite3* db, const std::string& table, const store::TableDef& def);

// A name in double quotes, as SQL takes a field or index name.
std::string quoted(const std::string& name);
// The column type of a field: TEXT, INTEGER or REAL.
const char* sqlType(store::FieldType type);

}
