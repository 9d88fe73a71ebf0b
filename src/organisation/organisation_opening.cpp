#include "organisation_opening.h"

#include "catalogue/catalogue.h"
#include "level_registry.h"
#include "organisation_claim.h"
#include "platform/ended_writes.h"
#include "race/kept_race_files.h"
#include "race/race_file.h"
#include "platform/run_scratch_folder.h"
#include "shown_only.h"
#include "catalogue/organisation_alias.h"
#include "store/bound_table.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/job_put_back.h"

namespace organisation {

void dropOrganisationAlias()
{
    if (store::engine().hasAlias(catalogue::organisationAlias)) {
        store::engine().deleteAlias(catalogue::organisationAlias);
        store::engine().saveConfiguration();
    }
}

void leaveOrganisation()
{
    dropOrganisationAlias();
    releaseOpenOrganisationClaim();
    platform::removeRunScratchFolder();
}

void registerAliasWithEngine(const std::string& alias, const std::string& folder)
{
    store::engine().addAlias(alias, folder, store::Driver::Paradox);
}

Opening openOrganisation(const OpeningPlace& place, store::Table& filesData, const AliasRegistration& registerAlias,
                         const ClaimedSteps& claimed)
{
    Opening opening;
    // Before anything is written in the folder: a put-back beside another
    // program's job would undo rows that program still builds on.
    FolderClaim claim(place.folder);
    if (claim.refusal()) {
        opening.result = OpeningResult::FolderInUse;
        opening.refusal = *claim.refusal();
        return opening;
    }
    // From here on every name in the organisation is reached from the folder the
    // claim holds, whatever its name leads to since. A folder that could not be
    // made is held by nothing: its first table says why.
    const platform::FolderHold& held = claim.folder();
    const std::string folder = held.held() ? held.path() : place.folder;
    // The one look that tells an organisation that can only be shown: its register
    // of tables, the first table every opening needs, judged with its place.
    opening.onlyShown = platform::fileChangeRefusal(store::Table(folder, catalogue::kFilesDataTable).filePath());
    const bool onlyShown = opening.onlyShown != platform::ChangeRefusal::None;
    // What a save killed part way left in the folder goes before anything else is
    // written there; a file another copy of the program is still writing stays.
    // Every name there is the program's: each save there clears the whole folder.
    if (held.held())
        platform::ownFolderNames(held.realPath());
    if (!onlyShown)
        platform::clearEndedWrites(folder);
    if (claimed)
        claimed();

    store::closeAndUnbind(filesData);
    // Every table of every window closes, and every alias of the run goes with them.
    store::engine().closeAll();
    // The scratch tables of the organisation open before, closed with the rest.
    platform::removeRunScratchFolder();
    // Only now is the organisation open before let go: its tables are closed.
    keepOpenOrganisationClaim(std::move(claim));

    // At once: a step below that stops the opening leaves the windows still open
    // a folder to name, never a table of no organisation.
    try {
        registerAlias(catalogue::organisationAlias, folder);
    } catch (const store::EngineError&) {
        opening.result = OpeningResult::AliasRefused;
        return opening;
    }

    // Before the catalogue: a table it brings up to a newer layout would no
    // longer take the changes recorded in the old one. Where nothing may be
    // written the jobs wait, and the user is told.
    if (onlyShown) {
        const bool marked = !platform::isPlaceRefusal(opening.onlyShown);
        opening.shownOnly = shownOnlyText(folder, opening.onlyShown,
                                          marked ? markedTables(folder) : MarkedTables{},
                                          store::unfinishedJobsWaiting(folder));
    } else {
        opening.undoneJobs = store::putBackText(store::putBackUnfinishedJobs(folder));
    }

    // Before the catalogue makes the record empty: a folder cleared before there
    // was one still holds the race files that clearing kept.
    if (!onlyShown)
        race::makeKeptRaceFileRecord(catalogue::organisationAlias);
    catalogue::CatalogueContext context;
    context.level = place.level;
    context.countryIndex = place.countryIndex;
    context.onlyShown = onlyShown;
    catalogue::applyTableCatalogue(catalogue::organisationAlias, context, filesData);
    // The race files the programme names are the organisation's tables too: one
    // that cannot be reached stops the opening by name, as the catalogue's do.
    race::lookAtRaceFiles(catalogue::organisationAlias);
    return opening;
}

}
