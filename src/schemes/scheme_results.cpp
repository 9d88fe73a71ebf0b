#include "scheme_results.h"

#include "award_tables.h"
#include "calculation_run.h"
#include "member_race_lists.h"
#include "scheme_register.h"
#include "store/table.h"

namespace schemes {

namespace {

// The scheme's rows lie together in an index led by `SchemeName` (the primary
// key, else one named): found by key and deleted from there, with no walk over
// the other schemes' rows.
void deleteRowsOf(const std::string& database, const char* tableName, const char* indexName,
                  const std::string& schemeName)
{
    store::Table table(database, tableName);
    table.setIndexName(indexName);
    table.open();
    store::Transaction unit(table);
    if (table.findKey({schemeName})) {
        const std::string stored = table.asString("SchemeName");   // the name as the key matched it
        while (!table.eof() && table.asString("SchemeName") == stored)
            table.deleteRow();
    }
    unit.commit();
}

}

void clearAllSchemeResults(const std::string& database)
{
    for (const char* name : {bestBirdTable, memberRaceListTable, pointsTable})
        store::Table(database, name).emptyTable();
    emptyCrpuAwardTables(database);
}

void clearSchemeResults(const std::string& database, const std::string& schemeName)
{
    deleteRowsOf(database, bestBirdTable, "", schemeName);
    if (schemeName == crpuAwardsName)
        emptyCrpuAwardTables(database);
    deleteRowsOf(database, memberRaceListTable, "", schemeName);
    deleteRowsOf(database, pointsTable, "SomDex", resultSchemeName(schemeName));
}

}
