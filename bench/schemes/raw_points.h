// The baseline of the points schemes' pass: the eight schemes of the points season
// written straight against SQLite, one file per table as RawFile lays them out.
// Same reads and writes as the engine: each scheme's rows of every race deleted,
// then per race the race file read in the basis's order, the list and
// member-position look-ups by key, one row per member inserted and the best birds
// upserted, one transaction per scheme and race.
#pragma once
#include <cstdint>
#include <string>

namespace bench {

class RawPoints {
public:
    explicit RawPoints(std::string folder);

    // The tables of the season with its races ready: positions in velocity order and
    // the scheme members' birds numbered.
    void createSeason();
    // The pass over every flagged scheme and open race.
    void run() const;

    std::int64_t rows(const std::string& table) const;

private:
    std::string path(const std::string& table) const;
    std::string m_folder;
};

}
