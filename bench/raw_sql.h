// The few SQLite helpers the raw baselines share: a prepared statement that
// finalises itself, binding a row of store values, and running plain SQL.
#pragma once
#include "store/value.h"

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

class Statement {
public:
    Statement(sqlite3* db, const std::string& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    operator sqlite3_stmt*() const { return m_st; }

private:
    sqlite3_stmt* m_st = nullptr;
};

// Binds the values to placeholders 1, 2, ... in order.
void bindRow(sqlite3_stmt* st, const std::vector<store::Value>& values);

// Runs SQL without results; throws std::runtime_error naming it on failure.
void exec(sqlite3* db, const std::string& sql);

}
