#include "organisation_opening.h"

#include "catalogue/catalogue.h"
#include "level_registry.h"
#include "catalogue/organisation_alias.h"
#include "platform/folders.h"
#include "store/bound_table.h"
#include "store/engine.h"
#include "store/errors.h"

namespace organisation {

void dropOrganisationAlias()
{
    if (store::engine().hasAlias(catalogue::organisationAlias)) {
        store::engine().deleteAlias(catalogue::organisationAlias);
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
    store::closeAndUnbind(filesData);
    // Every table of every window closes, and every alias of the run goes with them.
    store::engine().closeAll();

    platform::makeFolder(place.folder);

    try {
        registerAlias(catalogue::organisationAlias, place.folder);
    } catch (const store::EngineError&) {
        return OpeningResult::AliasRefused;
    }

    catalogue::CatalogueContext context;
    context.level = place.level;
    context.countryIndex = place.countryIndex;
    catalogue::applyTableCatalogue(catalogue::organisationAlias, context, filesData);
    return OpeningResult::Opened;
}

}
