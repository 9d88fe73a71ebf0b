// The baseline of renumbering a race: the race table of RawRace in plain SQLite,
// a bird posted on its own and the positions written along the velocity order,
// changed rows only, in one transaction. The same reads and writes the race
// library makes through the store.
#pragma once
#include "store/value.h"

#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace bench {

class RawPositions {
public:
    // Opens a database file holding RawRace's table "race", or the race file of
    // another baseline under the table name given.
    explicit RawPositions(const std::string& path, std::string table = "race");
    // Works on a connection its caller keeps open; a transaction open on it is
    // the numbering's too, as a job's unit is.
    RawPositions(sqlite3* db, std::string table);
    ~RawPositions();
    RawPositions(const RawPositions&) = delete;
    RawPositions& operator=(const RawPositions&) = delete;

    // One row in field order, committed on its own as a post is.
    void insertRow(const std::vector<store::Value>& values);
    // Position (and ClubPosition when asked) 1, 2, ... by velocity, highest first,
    // ties in key order; rows lettered "NoRing" take no place; in a transaction of
    // its own unless one is open. Returns the rows written.
    std::int64_t renumber(bool clubToo);

private:
    sqlite3* m_db = nullptr;
    std::string m_table;
    bool m_owned = true;
};

}
