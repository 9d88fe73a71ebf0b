// The baseline of "Re-Calculate Race" and "Delete Selected Bird": the same reads
// and writes on the plain SQLite files of RawRaceEntry, with prepared statements,
// the velocity worked out by the same rule, committed as often as the jobs
// commit (the race's rows in one transaction, the renumbering in one). SQL lives
// here only because this is what the store is measured against.
#pragma once
#include "raw_race_entry.h"

#include "store/value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

class RawRecalculation {
public:
    // The race's pool tables the deletion looks its entries up in; created with the others.
    static std::vector<std::string> poolTables();

    explicit RawRecalculation(const RawRaceEntry& entry) : m_entry(entry) {}

    // Every row in key order: the member's distance to the station looked up (the
    // held `DistanceRecord`), the velocity worked out from the row with it, the
    // row written; then the race renumbered, all in one transaction. Returns the
    // rows written.
    std::int64_t recalculateRace(const std::string& race, const std::string& station, double allowance,
                                 const std::string& unit) const;

    // The bird's strings read, its row deleted, its club pool entries looked up in
    // the race's pool table, the race renumbered, the writes in one transaction.
    // False when there was no row.
    bool deleteBird(const std::string& race, const std::vector<store::Value>& key) const;

private:
    const RawRaceEntry& m_entry;
};

}
