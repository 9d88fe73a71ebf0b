// How the award passes write: a race's rows are gathered per table in memory,
// a later row of the same key taking the earlier one's place, and then each
// table is written in one unit by keyed upsert (found: the fields overwritten;
// not found: appended). And the "All" tables, rebuilt from their group's class
// tables after the last race.
#pragma once
#include "store/append_rows.h"
#include "store/value.h"

#include <array>
#include <map>
#include <string>
#include <vector>

namespace schemes {

class AwardWrites {
public:
    // `key` holds the values of the table's primary key fields, in their order.
    void put(const std::string& table, std::vector<store::Value> key, store::FieldValues fields);
    // Writes every table gathered, each in one unit, and forgets them. Engine
    // errors propagate; tables written before the failing one stay written.
    void flush(const std::string& database);

private:
    struct Pending {
        std::vector<std::vector<store::Value>> keys;
        std::vector<store::FieldValues> rows;
        std::map<std::vector<store::Value>, std::size_t> byKey;
    };
    std::map<std::string, Pending> m_tables;
};

enum class AwardKind { Bird, Loft };

struct AllSource {
    const char* table;
    const char* index;   // its "Ring" (bird) or "Fly" (loft) index
    int limit;           // rows per bird or loft
};

struct AllRebuild {
    const char* allTable;
    AwardKind kind;
    std::array<AllSource, 3> sources;   // Short, Mid, Long
};

// Empties the "All" table, then walks each source in its index, grouping
// consecutive rows of one bird (ring) or one loft (`Flyer`, whatever the club),
// and copies every field of a group's rows in order while fewer than the
// source's limit have come from that source for the group. A row whose key is
// already in the "All" table (the same race in an overlapping class) is passed
// over without counting. One unit.
void rebuildAllTable(const std::string& database, const AllRebuild& rebuild);

}
