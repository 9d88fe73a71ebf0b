// One table file held open by the program: one SQLite connection shared by every
// table object on that file, its layout, cached statements and a write counter
// that tells cursors when their read-ahead went stale. Internal to the store.
#pragma once
#include "table_def.h"
#include "value.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

class Table;

// A row as the file stores it: strings as text ("" for empty), every other
// type as int64 (Currency in ten-thousandths, dates in milliseconds) or double,
// monostate for empty.
using Row = std::vector<Value>;

class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* st) : m_db(db), m_st(st) {}
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int pos, const Value& v);
    bool step();                        // true while a row is ready
    void reset();
    std::int64_t columnInt(int col) const;
    Value column(int col, FieldType type) const;
    sqlite3_stmt* raw() const { return m_st; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st;
};

class TableFile {
public:
    // Opens the file (which must be a table of ours) or returns the live handle.
    static std::shared_ptr<TableFile> acquire(const std::string& path);
    // The live handle of a file, if any table object holds it.
    static std::shared_ptr<TableFile> live(const std::string& path);
    // Writes a new, empty table file at path (replacing one there).
    static void create(const std::string& path, const TableDef& def);
    // Checkpoints a file nobody holds open, so its main file is complete on its own.
    static void settle(const std::string& path);
    static std::string canonical(const std::string& path);
    // True when the file's header says it is a table of ours.
    static bool isOurs(const std::string& path, std::string* why = nullptr);

    ~TableFile();
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    const std::string& path() const { return m_path; }
    const TableDef& def() const { return m_def; }
    // Field position by name without regard to case, -1 when absent; a hash look-up,
    // since every read and write of a field goes through it.
    int fieldIndex(const std::string& name) const;
    sqlite3* db() const { return m_db; }

    // A cached prepared statement, reset and ready for binding.
    Statement& prepare(const std::string& sql);
    void exec(const std::string& sql);
    [[noreturn]] void fail(const std::string& what) const;
    [[noreturn]] void failSqlite(const std::string& what) const;

    std::uint64_t generation() const { return m_generation; }
    void bumpGeneration() { ++m_generation; }

    int users = 0;
    Table* exclusiveOwner = nullptr;

    void checkpoint();

private:
    TableFile(std::string path, sqlite3* db);
    void loadDefinition();

    std::string m_path;
    sqlite3* m_db = nullptr;
    TableDef m_def;
    std::unordered_map<std::string, int> m_fieldPositions;   // lower-case name -> position
    std::map<std::string, std::unique_ptr<Statement>> m_statements;
    std::uint64_t m_generation = 1;
};

// Column name of field i in the data table; user names never reach the SQL text.
std::string columnName(int field);
std::string tableLabel(const std::string& path);

}
