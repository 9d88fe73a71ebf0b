/*
 * Runs a piece of work and puts the scheme and race in front of an engine error's text, letting
 * other exceptions through unchanged.
 */
#include "engine_errors.h"

#include "store/errors.h"

namespace schemes {

void namingSchemeAndRace(const std::string& schemeName, const std::string& raceName,
                         const std::function<void()>& work)
{
    try {
        work();
    } catch (const store::KeyViolation& e) {
        // Thrown again as a key violation, so that a caller can still tell it from other engine
        // errors.
        throw store::KeyViolation("Scheme " + schemeName + ", race " + raceName + ":\n" + e.what());
    } catch (const store::EngineError& e) {
        throw store::EngineError("Scheme " + schemeName + ", race " + raceName + ":\n" + e.what());
    }
}

}
