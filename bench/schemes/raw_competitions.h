// The baseline of the competitions' passes (UPR loft, ace and team, Saplo,
// inter-club) over the competitions season, written straight against SQLite, one
// file per table as RawFile lays them out. Same reads and writes as the engine:
// per competition, scheme and race the race file read in the competition's order
// and the rows upserted by key (the inter-club rows of the race deleted first),
// a found row written only in the values that differ from those stored, one
// transaction per scheme and race; the ratings from the engine's own rules.
#pragma once
#include <cstdint>
#include <string>

namespace bench {

class RawCompetitions {
public:
    explicit RawCompetitions(std::string folder);

    void createSeason();
    // The three passes in the engine's order, over every flagged scheme and open race.
    void run() const;

    std::int64_t rows(const std::string& table) const;

private:
    std::string path(const std::string& table) const;
    std::string m_folder;
};

}
