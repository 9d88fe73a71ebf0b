/*
 * Sorts the bytes of a ring into letters and a number string, cuts that string into year and ring
 * number, and checks the parts against the table's field lengths. Readers call splitRing, usually
 * yearFirst, then ringProblem before they build a bird.
 */
#include "ring_split.h"

#include "clock_lines.h"
#include "platform/ascii_case.h"
#include "store/text_encoding.h"

namespace clocks {

namespace {

// Characters as the table will count them, once the bytes are read as text.
std::size_t characters(const std::string& bytes) { return store::characterCount(store::textFromBytes(bytes)); }

}

RingText splitRing(std::string_view text, std::string_view separators)
{
    RingText out;
    // Position does not matter: "SA-12 345" and "12SA345" both give letters "SA" and numbers
    // "12345".
    for (const char c : trimmed(text)) {
        if (platform::isAsciiLetter(c))
            out.letters += c;
        else if (separators.find(c) == std::string_view::npos)
            out.numbers += c;
    }
    return out;
}

Ring yearFirst(const RingText& split)
{
    Ring ring;
    ring.letters = split.letters;
    ring.year = split.numbers.substr(0, 2);
    // "12345" gives year "12" and ring number "345". The size test matters because substr(2)
    // throws on a string shorter than two.
    ring.ringNo = split.numbers.size() > 2 ? split.numbers.substr(2) : std::string();
    return ring;
}

std::optional<std::string> ringProblem(const Ring& ring)
{
    if (ring.ringNo.empty())
        return std::string("the ring has no ring number");
    // Too long is refused, not cut: eight characters of ring number pass, nine do not. Empty
    // letters or year pass.
    if (characters(ring.letters) > 10 || characters(ring.year) > 4 || characters(ring.ringNo) > 8)
        return std::string("the ring is longer than the clock table holds");
    return std::nullopt;
}

}
