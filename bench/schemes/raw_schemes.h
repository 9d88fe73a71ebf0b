// The baseline: the points engine's race passes and "Recalculate All Schemes"
// written straight against SQLite, one database file per table (RawFile's layout)
// with the catalogue's columns and indexes. Same reads and writes as the engine:
// walks in the same index orders, changed rows only, prepared statements, one
// transaction per race and pass for the run alone; the recalculation, one unit,
// writes each file in one transaction. SQL lives here only because this is what
// the engine is measured against.
#pragma once
#include <cstdint>
#include <string>

namespace bench {

class RawUnit;

class RawSchemes {
public:
    // `folder` holds the tables; its pristine folder a copy of the season's race files.
    explicit RawSchemes(std::string folder);

    // Creates every table the run touches and writes the season: races open ("N").
    void createSeason();
    // The race files put back as the season wrote them.
    void restoreRaces() const;
    // 150,000 points rows of one scheme.
    void fillPoints() const;

    // The engine's race passes over the open races, with the member limits.
    void run() const;
    // "Recalculate All Schemes": results emptied, every scheme marked, the races
    // with results opened, the run, the races settled and the marks cleared, each
    // file in one transaction committed at the end.
    void recalculateAll() const;

    std::int64_t rows(const std::string& table) const;

private:
    std::string path(const std::string& table) const;
    // The run's reads and writes; inside `unit`, when given, every file it writes
    // joins it and the files it holds are read through it.
    void passes(RawUnit* unit) const;
    void racePasses(const std::string& race, std::int64_t dayLimit, RawUnit* unit) const;

    std::string m_folder;
};

}
