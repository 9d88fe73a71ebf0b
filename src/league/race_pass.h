// The first half of the REDEV step: one race's result turned into performances.
// Each row with a complete ring takes the next place W in velocity order and gives
// one performance per distance category its distance falls in, with the
// co-efficient 1000 x W / the race's birds. A performance is stored once and never
// recomputed: a bird already stored for the race keeps its first place.
#pragma once
#include "store/table.h"

#include <array>
#include <string>

namespace league {

class RacePass {
public:
    // Opens the three performance tables of `database` (an alias or a folder).
    explicit RacePass(const std::string& database);

    // Walks the race file named after `race` by its velocity index. Rows without a
    // complete ring are deleted from the file and take no place; a failed-to-ring-
    // out row (race/failed_to_ring_out.h) stays and takes none either. The performances
    // and the deletions of one race are written as one unit: an error leaves the
    // race as it was and propagates. Returns the performances added.
    int takeRace(const std::string& race);

private:
    std::string m_database;
    std::array<store::Table, 3> m_performances;   // Short, Middle, Long in key order
};

}
