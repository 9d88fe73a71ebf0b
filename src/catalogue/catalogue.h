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
};

// Applies every entry in order to the tables of `database` (an alias or a folder).
// On return FilesData stays open in `filesData`. Engine errors propagate; the
// entries before the failing one stay applied.
void applyTableCatalogue(const std::string& database, const CatalogueContext& context, store::Table& filesData);

// The creation pass alone, as the table repair runs it: every missing table of
// the level created with its default rows and every scratch table re-created;
// nothing registered and nothing taken over from older tables.
void createCatalogueTables(const std::string& database, const CatalogueContext& context);

}
