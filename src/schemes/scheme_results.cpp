#include "scheme_results.h"

#include "award_tables.h"
#include "calculation_run.h"
#include "member_race_lists.h"
#include "scheme_register.h"
#include "store/table.h"

namespace schemes {

namespace {

void deleteRowsOf(const std::string& database, const char* tableName, const std::string& schemeName)
{
    store::Table table(database, tableName);
    table.setFilter("SchemeName", schemeName);
    table.open();
    store::Transaction unit(table);
    table.first();
    while (!table.eof())
        table.deleteRow();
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
    deleteRowsOf(database, bestBirdTable, schemeName);
    if (schemeName == crpuAwardsName)
        emptyCrpuAwardTables(database);
    deleteRowsOf(database, memberRaceListTable, schemeName);
    deleteRowsOf(database, pointsTable, resultSchemeName(schemeName));
}

}
