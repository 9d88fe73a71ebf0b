// The fixed, ordered list of every table an organisation folder holds, and
// applying it at an opening: missing tables created with their default rows,
// scratch tables re-created empty, missing FilesData registrations written.
#pragma once
#include "catalogue_entry.h"
#include "catalogue_files_data.h"
#include "store/table.h"

#include <string>

namespace catalogue {

struct CatalogueContext {
    race::Level level = race::Level::Club;
    int countryIndex = 1;     // 0 Canada, 1 South Africa: the ProvList default rows
    int currentYear = 0;      // the BirdGroup default rows; 0 = this year by the clock
    // The organisation is only shown (its folder or disk takes no write, or its
    // tables are marked read-only): nothing is made or registered among its
    // tables, and the scratch tables are made in the run's own folder, placed
    // there for the alias `database` must then be.
    bool onlyShown = false;
};

// Applies every entry in order to the tables of `database` (an alias or a folder).
// On return FilesData stays open in `filesData`. Engine errors propagate; the
// entries before the failing one stay applied. Under an alias, a scratch table
// whose file its owner marked read-only is made in the run's own folder instead
// and placed there for the alias: nothing of the organisation is lost with it.
void applyTableCatalogue(const std::string& database, const CatalogueContext& context, store::Table& filesData);

// The creation pass alone, as the table repair runs it: every missing table of
// the level created with its default rows and every scratch table re-created;
// nothing registered and nothing taken over from older tables.
void createCatalogueTables(const std::string& database, const CatalogueContext& context);

}
