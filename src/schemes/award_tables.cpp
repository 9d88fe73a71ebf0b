/*
 * Opens one table object per listed name and empties it, in list order, for either award family.
 */
#include "award_tables.h"

#include "store/table.h"

namespace schemes {

void emptyCrpuAwardTables(const std::string& database)
{
    for (const char* name : crpuAwardTables)
        store::Table(database, name).emptyTable();
}

void emptyUprAwardTables(const std::string& database)
{
    for (const char* name : uprAwardTables)
        store::Table(database, name).emptyTable();
}

}
