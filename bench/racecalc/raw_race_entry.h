// The baseline of the race entry's two biggest jobs: the same reads and writes
// with prepared statements on plain SQLite files laid out as the store lays them
// out (RawFile of bench/registers), one file per table, committed as often as the
// job commits. SQL lives here only because this is what the store is measured
// against.
#pragma once
#include "store/table_def.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace bench {

class RawFile;

struct RawSelection {
    std::int64_t blankRowsDeleted = 0;
    std::int64_t clockDetailsAdded = 0;
    std::int64_t countsWritten = 0;
};

class RawRaceEntry {
public:
    // `folder` holds `<table>.sqlite` files. The tables "Calculate Races" keeps open
    // while it is shown are opened here once and held; the race file and the pool
    // templates are opened by each job, as the window leaves them closed.
    explicit RawRaceEntry(std::string folder);
    // The tables the jobs reach, the race file and the pool templates among them.
    static std::vector<std::string> tablesUsed(const std::string& race);
    // A table file laid out as the store lays one out: a column per field, an
    // index per index, the primary key as a unique index.
    static void create(const std::string& path, const store::TableDef& def);
    ~RawRaceEntry();
    RawRaceEntry(const RawRaceEntry&) = delete;
    RawRaceEntry& operator=(const RawRaceEntry&) = delete;

    std::string path(const std::string& table) const { return m_folder + "/" + table + ".sqlite"; }
    RawFile& held(const std::string& table) const;

    // Picking an existing race: `Flown` "N", `NominationTemp` emptied, the race file
    // walked in key order (rows without a full ring deleted, each clock detail of a
    // clocked bird collected, the club counts written where they differ) in one
    // transaction, the missing clock details appended in one, the first detail
    // read, the basket probed, the nominations copied and the fourteen pool
    // templates probed.
    RawSelection select(const std::string& race, const std::string& type) const;

    // Entering a member: the member and distance looked up, the member's race rows
    // copied into `RaceTemp2` and the member's registered birds into `BirdList`
    // (each emptied first, one transaction each), and the race's clock details
    // counted. Returns the rows copied into `RaceTemp2`.
    int loadMember(const std::string& race, const std::string& station, const std::string& memNo) const;

    // Holds the race file open, as the window does once a race is picked.
    void holdRace(const std::string& race);

private:
    std::string m_folder;
    std::map<std::string, std::unique_ptr<RawFile>> m_held;
};

}
