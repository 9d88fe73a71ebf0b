/*
 * Reads and sets the calculation marks of the scheme register and clears out an unnamed row.
 * markSchemes is the one place that writes marks; clearMarks is the same walk with an empty answer
 * for every name.
 */
#include "register_marks.h"

#include "scheme_register.h"
#include "store/table.h"

namespace schemes {

bool registerIsEmpty(const std::string& database)
{
    store::Table table(database, schemeRegisterTable);
    table.open();
    return table.isEmpty();
}

void markSchemes(const std::string& database, const std::function<std::string(const std::string& name)>& mark)
{
    store::Table table(database, schemeRegisterTable);
    table.open();
    store::Transaction unit(table);
    for (table.first(); !table.eof(); table.next()) {
        // The callback is asked for every row, including those whose mark stays as it is.
        const std::string text = mark(table.asString("SchemeName"));
        if (table.asString("Calc") == text)
            continue;
        table.edit();
        table.setString("Calc", text);
        table.post();
    }
    unit.commit();
}

void clearMarks(const std::string& database)
{
    markSchemes(database, [](const std::string&) { return std::string(); });
}

bool deleteUnnamedScheme(const std::string& database)
{
    store::Table table(database, schemeRegisterTable);
    table.open();
    table.first();
    // Only the first row in the table's opening order is looked at, so a call removes one row at
    // most.
    if (!table.hasRow() || !table.asString("SchemeName").empty())
        return false;
    table.deleteRow();
    return true;
}

}
