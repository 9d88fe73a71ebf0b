#include "performances.h"

#include "store/table.h"

namespace league {

std::vector<Performance> readBird(store::Table& walk)
{
    std::vector<Performance> rows;
    if (walk.eof() || !walk.hasRow())
        return rows;
    const Ring bird = ringOf(walk);
    do {
        rows.push_back({bird, walk.asFloat("ClubEfficient"), walk.asString("RaceName"), walk.asString("MemberName"),
                        walk.asString("BirdSex"), walk.asString("Flag")});
        walk.next();
    } while (!walk.eof() && ringOf(walk) == bird);
    return rows;
}

}
