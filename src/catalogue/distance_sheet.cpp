/*
 * Makes the layout of `DistanceTemp` for a print by copying the catalogue's entry and adding the
 * station columns behind its own fields.
 */
#include "distance_sheet.h"

#include "catalogue_entry.h"

#include <stdexcept>

namespace catalogue {

std::string distanceSheetColumn(std::size_t k)
{
    return "Station" + std::to_string(k);
}

store::TableDef distanceSheetDef(std::size_t stations)
{
    for (const auto& entry : tableCatalogue())
        if (entry.name() == "DistanceTemp") {
            // A copy, so the catalogue's entry does not grow from print to print. Zero stations
            // leave the member columns alone.
            store::TableDef def = entry.def;
            for (std::size_t k = 1; k <= stations; ++k)
                def.fields.push_back({distanceSheetColumn(k), store::FieldType::String, 12});
            return def;
        }
    throw std::logic_error("DistanceTemp is missing from the table catalogue");
}

}
