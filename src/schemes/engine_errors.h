// Errors of a pass that works for one scheme: the engine's message with the
// scheme and the race it was on in front, so the user knows which to look at.
#pragma once
#include <functional>
#include <string>

namespace schemes {

// Runs `work`; an engine error comes out again naming the scheme and the race.
void namingSchemeAndRace(const std::string& schemeName, const std::string& raceName,
                         const std::function<void()>& work);

}
