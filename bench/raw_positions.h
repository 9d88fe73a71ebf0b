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
    ~RawPositions();
    RawPositions(const RawPositions&) = delete;
    RawPositions& operator=(const RawPositions&) = delete;

    // One row in field order, committed on its own as a post is.
    void insertRow(const std::vector<store::Value>& values);
    // Position (and ClubPosition when asked) 1, 2, ... by velocity, highest first,
    // ties in key order; rows lettered "NoRing" take no place. Returns the rows written.
    std::int64_t renumber(bool clubToo);

private:
    sqlite3* m_db = nullptr;
    std::string m_table;
};

}
