// One table in its own plain SQLite file, as the raw baselines lay the store's
// tables out: the table "data" with a column per field, the primary key and an
// index per other index, opened in the store's journal mode (WAL, NORMAL sync).
#pragma once
#include "store/table_def.h"
#include "store/value.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct sqlite3;

namespace bench {

class RawFile {
public:
    // Opens the file, creating it when missing; throws std::runtime_error when it cannot.
    explicit RawFile(const std::string& path);
    ~RawFile();
    RawFile(const RawFile&) = delete;
    RawFile& operator=(const RawFile&) = delete;

    void create(const store::TableDef& def);   // the table "data" with the layout's indexes
    void exec(const std::string& sql);
    std::int64_t rowCount() const;   // the rows of "data"
    // Appends rows given as (field, value) pairs, all in one transaction.
    void insert(const std::vector<std::vector<std::pair<std::string, store::Value>>>& rows);
    sqlite3* db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

}
