// `RaceTemp1` as the reports use it: a scratch table that puts birds in velocity
// order (`LastDex`: fastest first, equal velocities by ring number, letters and
// year, all descending) or member by member (`TmemDex`). Emptied when taken up;
// it holds nothing from one use to the next.
#pragma once
#include "sheet_bird.h"
#include "store/table.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace results {

class SortBuffer {
public:
    // Empties the table. Engine errors propagate.
    explicit SortBuffer(const std::string& database);
    ~SortBuffer();
    SortBuffer(const SortBuffer&) = delete;
    SortBuffer& operator=(const SortBuffer&) = delete;

    // Empties it again, for the next use within one report.
    void clear();
    void add(const BirdKey& bird, double velocity);
    // The birds added, fastest first.
    std::vector<BirdKey> fastestFirst();
    // Each bird's place among its member's birds, fastest 1, up to `maxRank`;
    // birds beyond have none.
    std::map<BirdKey, std::int64_t> memberRanks(std::int64_t maxRank);

private:
    void settle();

    store::Table m_table;
    std::unique_ptr<store::Transaction> m_adding;
};

}
