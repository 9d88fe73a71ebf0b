/*
 * Loads a performance table into memory and cuts the loaded rows into birds. The cut compares
 * neighbours only, so equal rings must arrive together: a ring that turned up again further on
 * would count as a second bird.
 */
#include "performances.h"

#include "store/table.h"

namespace league {

std::vector<Performance> takePerformances(store::Table& table)
{
    std::vector<Performance> rows;
    table.first();
    while (!table.eof()) {
        const Ring ring = ringOf(table);
        if (!ring.complete()) {
            table.deleteRow();   // on to the row that followed
            continue;
        }
        const std::string stored = table.asString("Flag");
        const char flag = stored.empty() ? noFlag : stored.front();
        rows.push_back({ring, table.asFloat("ClubEfficient"), table.asString("RaceName"),
                        table.asString("MemberName"), table.asString("BirdSex"), flag, flag});
        table.next();
    }
    return rows;
}

std::vector<BirdRange> birdsOf(const std::vector<Performance>& rows)
{
    std::vector<BirdRange> birds;
    for (std::size_t first = 0; first < rows.size();) {
        std::size_t last = first + 1;
        // Rings A, A, B give the ranges [0, 2) and [2, 3).
        while (last < rows.size() && rows[last].ring == rows[first].ring)
            ++last;
        birds.push_back({first, last});
        first = last;
    }
    return birds;
}

}
