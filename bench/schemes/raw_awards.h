// The baseline: the CRPU and UPR award passes and two summaries written straight
// against SQLite, one database file per table with the catalogue's columns and
// indexes. Same reads and writes as the engine: each race read once in member
// order, each award table emptied first and written by keyed upsert in one
// transaction per table and race, the "All" tables rebuilt from their class
// tables' index orders. SQL lives here only because this is what the engine is
// measured against.
#pragma once
#include <cstdint>
#include <string>

namespace bench {

class RawAwards {
public:
    explicit RawAwards(std::string folder);

    // Creates every table the passes touch and writes the season's race files.
    void createSeason();
    void crpu() const;
    void upr() const;
    // The UPR summary of the award key into `USumBird`; returns the rows written.
    std::int64_t summary(const std::string& key) const;

    std::int64_t rows(const std::string& table) const;

private:
    std::string path(const std::string& table) const;
    std::string m_folder;
};

}
