/*
 * Moves the engine from whatever was open to one organisation's folder. The order matters: tables
 * close first, then the folder is made, the alias is registered on it, and the catalogue works
 * through that alias.
 */
#include "organisation_opening.h"

#include "catalogue/catalogue.h"
#include "level_registry.h"
#include "platform/folders.h"
#include "store/engine.h"
#include "store/errors.h"

namespace app {

void dropOrganisationAlias()
{
    // Saved only after a real deletion, so a repeated call leaves the configuration alone.
    if (store::engine().hasAlias(organisationAlias)) {
        store::engine().deleteAlias(organisationAlias);
        store::engine().saveConfiguration();
    }
}

void registerAliasWithEngine(const std::string& alias, const std::string& folder)
{
    store::engine().addAlias(alias, folder, store::Driver::Paradox);
}

OpeningResult openOrganisation(const OpeningPlace& place, store::Table& filesData,
                               const AliasRegistration& registerAlias)
{
    closeAndUnbind(filesData);
    // Every table of every window closes, and every alias of the run goes with them.
    store::engine().closeAll();

    platform::makeFolder(place.folder);

    // Only the registration is guarded. On a refusal the tables stay closed and the folder stays
    // made.
    try {
        registerAlias(organisationAlias, place.folder);
    } catch (const store::EngineError&) {
        return OpeningResult::AliasRefused;
    }

    catalogue::CatalogueContext context;
    context.level = place.level;
    context.countryIndex = place.countryIndex;
    catalogue::applyTableCatalogue(organisationAlias, context, filesData);
    return OpeningResult::Opened;
}

}
