/*
 * Removes a scheme by clearing its register row, its list tables, its points rows and its results
 * in turn under one job unit. The table clearing shares a helper that finds the first row by key
 * and deletes onward until the scheme name changes.
 */
#include "scheme_deletion.h"

#include "calculation_run.h"
#include "scheme_register.h"
#include "scheme_results.h"
#include "store/job_unit.h"
#include "store/table.h"

namespace schemes {

namespace {

void deleteListRows(const std::string& database, const char* table, const std::string& name,
                    const char* index = "")
{
    store::Table list(database, table);
    list.setIndexName(index);
    list.open();
    if (!list.findKey({name}))
        return;
    store::Transaction unit(list);
    // Relies on the index keeping a scheme's rows together and on each deletion bringing up the
    // next row. The name passed in must match the stored form, which is why the points rows get
    // the shortened name.
    while (!list.eof() && list.hasRow() && list.asString("SchemeName") == name)
        list.deleteRow();
    unit.commit();
}

}

std::string schemeDeletionJob(const std::string& name) { return "Deletion of the scheme " + name; }

void deleteScheme(const std::string& database, const std::string& name)
{
    // The points rows are the most the deletion writes: its commit point.
    store::Table points(database, pointsTable);
    points.open();
    store::JobUnit job(database, schemeDeletionJob(name));
    job.joinLast(points);
    {
        store::Table reg(database, schemeRegisterTable);
        reg.open();
        if (reg.findKey({name}))
            reg.deleteRow();
    }
    for (const char* table : {"SchemeRaces", "SchemeMembers", "SchemeBirds", "SchemeBirdGroup", "SchemeSecondList",
                              "SchemesSpecialList"})
        deleteListRows(database, table, name);
    // The points rows by a keyed walk of their index, found by the name's first 30 characters.
    deleteListRows(database, pointsTable, resultSchemeName(name), "PonDex");
    clearSchemeResults(database, name);
    job.commit();
}

}
