// The ring's look-up reads a whole bird before moving on to see whether the next
// row has the same number, then goes back to the first, which the list shows.
#include "ring_lookup.h"

#include "bird_entry.h"

#include "store/table.h"

namespace racecalc {

RingFound findRing(store::Table& offered, const std::string& memNo, const std::string& ringNo)
{
    offered.setIndexName("");
    if (!offered.findKey({memNo, ringNo})) {
        offered.findNearest({memNo, ringNo});
        return {};
    }
    RingFound found{RingMatch::One,
                    {memNo, offered.asString("MemberName"), ringNo, offered.asString("Letters"),
                     offered.asString("Year"), offered.asString("Colour"), offered.asString("Sex")}};
    const store::Bookmark first = offered.bookmark();
    offered.next();
    if (!offered.eof() && offered.asString("MemNo") == memNo && offered.asString("RingNo") == ringNo)
        found.match = RingMatch::Several;
    offered.gotoBookmark(first);
    return found;
}

void RingGuess::found(const RingFound& ring)
{
    if (ring.match == RingMatch::Several)
        m_bird = ring.bird.key();
    else
        m_bird.reset();
}

bool RingGuess::holds(const BirdLine& line) const
{
    return m_bird && m_bird->memNo == line.memNo && m_bird->ringNo == line.ringNo && m_bird->letters == line.letters
        && m_bird->year == line.year;
}

}
