// The ring's look-up reads a whole bird before moving on to see whether the next
// row has the same number, then goes back to the first, which the list shows.
#include "ring_lookup.h"

#include "bird_entry.h"

#include "store/table.h"

namespace racecalc {

RingFound findRing(store::Table& offered, const std::string& memNo, const std::string& ringNo)
{
    // The two-value key below fits only an order that begins with member and ring, so the index is
    // set before the search.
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
    // Rows of one number lie side by side in this order, so one step tells enough: after
    // 123/A/2020, a next row 123/B/2021 of the same member means several. The end is tested first,
    // as there is no row to read there.
    if (!offered.eof() && offered.asString("MemNo") == memNo && offered.asString("RingNo") == ringNo)
        found.match = RingMatch::Several;
    offered.gotoBookmark(first);
    return found;
}

void RingGuess::found(const RingFound& ring)
{
    // Cleared first, so a look-up that finds one bird or none also ends an earlier guess or pick.
    clear();
    if (ring.match == RingMatch::Several)
        m_guessed = ring.bird.key();
}

void RingGuess::picked(const registers::BirdKey& bird)
{
    clear();
    m_picked = bird;
}

bool RingGuess::looksUp(const std::string& memNo, const std::string& ringNo)
{
    if (m_picked && m_picked->memNo == memNo && m_picked->ringNo == ringNo)
        return false;
    // The pick ends at the first other text, so typing its ring again later is looked up like any
    // other.
    m_picked.reset();
    return true;
}

std::optional<ListedBird> RingGuess::retyped(store::Table& offered, const BirdLine& line)
{
    if (!guessesFor(line))
        return std::nullopt;
    offered.setIndexName("");
    if (!offered.findKey({line.memNo, line.ringNo, line.letters, line.year})) {
        m_named = false;
        return std::nullopt;
    }
    // Worked out anew at each call: with A/2020 guessed, B/2021 names another bird, and typing
    // A/2020 back makes the line a guess again.
    m_named = line.letters != m_guessed->letters || line.year != m_guessed->year;
    return ListedBird{line.memNo, offered.asString("MemberName"), line.ringNo, line.letters,
                      line.year,  offered.asString("Colour"),     offered.asString("Sex")};
}

void RingGuess::clear()
{
    m_guessed.reset();
    m_picked.reset();
    m_named = false;
}

bool RingGuess::guessesFor(const BirdLine& line) const
{
    return m_guessed && m_guessed->memNo == line.memNo && m_guessed->ringNo == line.ringNo;
}

bool RingGuess::holds(const BirdLine& line) const { return guessesFor(line) && !m_named; }

}
