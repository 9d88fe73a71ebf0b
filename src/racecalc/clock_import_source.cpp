/*
 * Points the alias at the chosen folder by dropping the old registration before adding the new
 * one, saving the configuration after each change.
 */
#include "clock_import_source.h"

#include "platform/folders.h"
#include "platform/path_walk.h"
#include "store/engine.h"
#include "store/errors.h"

namespace racecalc {

bool registerOtherSource(const std::string& folder)
{
    store::Engine& engine = store::engine();
    engine.deleteAlias(otherSourceAlias);
    engine.saveConfiguration();
    if (!folder.empty())
        platform::makeFoldersWalked(folder);
    try {
        engine.addAlias(otherSourceAlias, folder, store::Driver::Paradox);
    } catch (const store::EngineError&) {
        // The old registration was deleted and saved above, so a refusal does not bring it back.
        return false;
    }
    engine.saveConfiguration();
    return true;
}

}
