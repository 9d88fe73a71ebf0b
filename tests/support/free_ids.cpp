/*
 * Turns the ids written in the tests into ids that belong to nobody on this machine. The first
 * request probes the user and group databases for a free run; later ones, and the rewriting of
 * texts, only add an offset to its start.
 */
#include "free_ids.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <grp.h>
#include <pwd.h>

namespace testsupport {

namespace {

constexpr unsigned kFirstWritten = 4242;

bool anyAccountIn(unsigned first)
{
    for (unsigned id = first; id < first + kFreeIdSpan; ++id)
        if (::getpwuid(id) || ::getgrgid(id))
            return true;
    return false;
}

unsigned pickFreeRun()
{
    // Tries 4242, 5242 and so on up to 65242, whose run ends at 65343.
    for (unsigned first = kFirstWritten; first + kFreeIdSpan < 65534; first += 1000)
        if (!anyAccountIn(first))
            return first;
    std::fprintf(stderr, "no run of %u ids below 65534 is free of accounts on this machine\n", kFreeIdSpan);
    std::abort();
}

}

unsigned freeId(unsigned offset)
{
    // Local, so that constants initialised before main can already call this.
    static const unsigned first = pickFreeRun();
    return first + offset;
}

unsigned freeIdFor(unsigned written)
{
    return freeId(written - kFirstWritten);
}

std::string withFreeIds(std::string_view text)
{
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[at]))) {
            out += text[at++];
            continue;
        }
        const std::size_t end = text.find_first_not_of("0123456789", at);
        const std::string number(text.substr(at, end - at));
        // Longer numbers become 0, outside the range, so they are copied unchanged and stoul
        // cannot overflow.
        const unsigned long value = number.size() <= 6 ? std::stoul(number) : 0;
        const bool standsIn = value >= kFirstWritten && value < kFirstWritten + kFreeIdSpan;
        out += standsIn ? std::to_string(freeIdFor(static_cast<unsigned>(value))) : number;
        at = end == std::string_view::npos ? text.size() : end;
    }
    return out;
}

}
