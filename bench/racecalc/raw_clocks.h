// The baseline: the clock table in plain SQLite, one file with the store's kind
// of layout (a row id, one column per field, the three indexes), written with
// prepared statements: a key look-up per bird and an insert for each new one, all
// in one transaction. SQL lives here only because this is what the store is
// measured against.
#pragma once
#include "racecalc/clock_record.h"

#include <string>
#include <vector>

struct sqlite3;

namespace bench {

class RawClocks {
public:
    explicit RawClocks(const std::string& path);   // a fresh, empty table
    ~RawClocks();
    RawClocks(const RawClocks&) = delete;
    RawClocks& operator=(const RawClocks&) = delete;

    // Returns the birds written.
    int write(const std::vector<racecalc::ClockRecord>& records);
    int rowCount();

private:
    void exec(const std::string& sql);
    sqlite3* m_db = nullptr;
};

}
