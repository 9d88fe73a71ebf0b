// The baseline of the clock import: the same reads and writes with prepared
// statements on plain SQLite files laid out as the store lays them out (RawFile of
// bench/registers), one file per table: the clock rows in member, race and clock
// time order; per member and race the member, race, distance, basket and clock
// details looked up and the race file made when missing; per bird the race row,
// `BirdList` and `BirdRegister` found and written; then one renumbering per race,
// all of it one transaction per file, as the import is one unit. After it, as the
// import does, each clock detail's last clock time and the last group's birds in
// `RaceTemp2` with their places. SQL lives here only because
// this is what the store is measured against.
#pragma once
#include "race/level.h"

#include <cstdint>
#include <string>

namespace bench {

class RawClockImport {
public:
    // `folder` holds `<table>.sqlite` files; race files are made there as `<race>.sqlite`.
    explicit RawClockImport(std::string folder) : m_folder(std::move(folder)) {}
    std::string path(const std::string& table) const { return m_folder + "/" + table + ".sqlite"; }

    // Returns the birds written into race files.
    std::int64_t run(long long variation, race::Level level) const;

private:
    std::string m_folder;
};

}
