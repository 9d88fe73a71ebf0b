// The baseline: the race table in plain SQLite, one file with one table and the
// same five indexes, written and read with prepared statements. SQL lives here
// only because this is what the store is measured against.
#pragma once
#include "race_rows.h"
#include "raw_sql.h"

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace bench {

class RawRace {
public:
    // Opens (creating when missing) the database file.
    RawRace(const std::string& path, const store::TableDef& def, Journal journal = Journal::Wal);
    ~RawRace();
    RawRace(const RawRace&) = delete;
    RawRace& operator=(const RawRace&) = delete;

    void createTable();                                            // drops any old one
    void insertRows(const RaceRows& rows, std::int64_t count);     // one statement, one transaction
    void insertRowsEachCommitted(const RaceRows& rows, std::int64_t count);   // one statement, autocommit
    void insertOneRow(const RaceRows& rows, std::int64_t row);     // autocommit
    // Reads the benchmark's fields of every row by descending velocity; returns the rows seen.
    std::int64_t walkByVelocity(double& checksum);
    // Looks up each key and reads the row; returns the keys found.
    std::int64_t findEach(const std::vector<RaceKey>& keys, double& checksum);
    // Sets the velocity of the row with this key, committed on its own as a post
    // is; false when no row has the key.
    bool updateVelocity(const RaceKey& key, double velocity);

private:
    void exec(const std::string& sql);
    std::string insertSql() const;
    void insertEach(const RaceRows& rows, std::int64_t count);
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_update = nullptr;   // prepared once, as the store keeps its statements
    store::TableDef m_def;
};

}
