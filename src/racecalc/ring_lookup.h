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

// The bird line after a ring look-up, and what the user does to it then. The
// line filled from the first of several birds is a guess while it holds that
// member and ring: it takes no clock time until the user picks the bird in the
// list, gives another member or ring, or types over the letters or year so that
// the line names another of the member's birds of the number, whose colour and
// sex it then takes. Letters and year of no bird of the member leave it a guess.
// A bird picked in the list sets its ring as its own, not as typed: that ring is
// not looked up again, which would fill in the first bird of the number instead.
class RingGuess {
public:
    // After a ring typed and looked up: a guess when the number has several birds.
    void found(const RingFound& ring);
    // A bird picked in the list fills the line: no guess, and its ring is not looked up.
    void picked(const registers::BirdKey& bird);
    // Whether the ring field's new text is looked up: not while it is the ring a
    // pick set for that member. Any other text ends what the pick set.
    bool looksUp(const std::string& memNo, const std::string& ringNo);
    // The letters or year of a guessed line typed over: the member's bird of the
    // line's ring, letters and year, from `offered` (open on `BirdList`; its
    // position moves), whose colour and sex the line takes. The guess ends when
    // that is another bird than the one guessed. Nothing when the line is no
    // guess or names no bird of the member, and the line then stays as it is.
    std::optional<ListedBird> retyped(store::Table& offered, const BirdLine& line);
    void clear();
    bool holds(const BirdLine& line) const;

private:
    bool guessesFor(const BirdLine& line) const;

    std::optional<registers::BirdKey> m_guessed;   // the first bird of the number, filled in
    std::optional<registers::BirdKey> m_picked;
    bool m_named = false;   // the guessed line's letters and year now name another bird
};

}
