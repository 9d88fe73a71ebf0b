// The baseline: the race results' table work written straight against SQLite,
// one database file per table (RawFile's layout) with the catalogue's columns and
// indexes at division level. Same reads and writes as the engines: the same index
// orders, changed rows only, each file kept open for the whole job and, as each
// job is one unit, written in one transaction committed at its end. SQL lives
// here only because this is what the engines are measured against.
#pragma once
#include "raw_level_passes.h"

#include "store/append_rows.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

class RawPrintOptions {
public:
    explicit RawPrintOptions(std::string folder);

    // `ClubTemp`, `SchemeTemp` and `RaceMap1` with the programme's rows.
    void createTables(const std::vector<store::FieldValues>& programme) const;
    void createRace(const std::string& race, const std::vector<store::FieldValues>& rows) const;
    // Every `ClubTemp` row's totals raised by one member and two birds, as a user corrects them.
    void correctClubTemp() const;

    // The print options' preparation: the units' totals into `ClubTemp`, the level pass.
    RawPassCount prepare(const std::string& race) const;
    // "Effect Changes Made": the corrected totals through the race file, both
    // co-efficient passes, the programme's totals and flag. Returns the level's birds.
    std::int64_t effectChanges(const std::string& race) const;
    // The race picker's refresh of every programme row's `Flown`; returns the races flown.
    int refreshFlags() const;

    std::string fileName(const std::string& table) const { return table + ".db"; }
    const std::string& folder() const { return m_folder; }

private:
    std::string path(const std::string& table) const;

    std::string m_folder;
};

}
