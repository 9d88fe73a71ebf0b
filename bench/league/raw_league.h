// The baseline: the REDEV step written straight against SQLite, one database file
// per table laid out as the store lays it out, WAL with NORMAL sync as the
// store keeps them. It makes the same reads and writes as the league engine, with
// prepared statements, each file written in one transaction for the whole step,
// as the step is one unit, and works out the sums with the league's own
// in-memory code. SQL lives here only because this is what the league is
// measured against.
#pragma once
#include "season.h"

#include <map>
#include <memory>
#include <string>

struct sqlite3;

namespace bench {

class RawDatabase;
class RawUnit;

class RawLeague {
public:
    // Opens (creating when missing) the programme, league and race files in `folder`.
    explicit RawLeague(const std::string& folder);
    ~RawLeague();
    RawLeague(const RawLeague&) = delete;
    RawLeague& operator=(const RawLeague&) = delete;

    // Creates the tables and writes the season's races, all settled.
    void createSeason();
    // Empties the performance and sum tables.
    void emptyLeague();

    // Mode "Yes" (settled) or "No" (open races: the season has none, so the sums alone).
    void runStep(bool settledRaces);

private:
    void openTables();
    void closeTables();
    void racePass(const std::string& flown, RawUnit& unit);
    void takeRace(const std::string& race, RawUnit& unit);
    void rebuildSums(RawUnit& unit);

    std::string m_folder;
    std::unique_ptr<RawDatabase> m_programme;
    std::unique_ptr<RawDatabase> m_performances[3];
    std::unique_ptr<RawDatabase> m_sums[4];
};

}
