// A ring number typed into the bird line, looked up among the member's birds
// offered for picking. One bird of that number fills the line; several do not
// tell which is meant, so the line filled from the first of them is a guess that
// takes no clock time until the user picks the bird in the list.
#pragma once
#include "member_birds.h"

#include <optional>
#include <string>

namespace store {
class Table;
}

namespace racecalc {

struct BirdLine;

enum class RingMatch { None, One, Several };

struct RingFound {
    RingMatch match = RingMatch::None;
    ListedBird bird;   // the first bird of the number, when there is one
};

// `offered` is open on `BirdList` in primary order (member, ring, letters, year).
// It is left on the first bird of the member with that number, else on the
// nearest ring.
RingFound findRing(store::Table& offered, const std::string& memNo, const std::string& ringNo);

// The line filled from the first of several birds. It stays a guess while the
// line holds that bird's member and ring; a bird picked, another member, or a
// letters or year typed over, makes it the user's bird.
class RingGuess {
public:
    void found(const RingFound& ring);
    void clear() { m_bird.reset(); }
    bool holds(const BirdLine& line) const;

private:
    std::optional<registers::BirdKey> m_bird;
};

}
