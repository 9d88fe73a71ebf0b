/*
 * Binds a table to a database, name and index and opens it, with BoundTable undoing this at the
 * end of its scope. Rebinding always closes first, so a table still open elsewhere can be passed
 * in.
 */
#include "bound_table.h"

#include "store/table.h"

namespace league {

void openBound(store::Table& table, const std::string& database, const std::string& name, const std::string& index)
{
    closeAndUnbind(table);
    table.setDatabase(database);
    table.setTableName(name);
    table.setIndexName(index);
    table.open();
}

void closeAndUnbind(store::Table& table)
{
    table.close();
    table.setDatabase("");
    table.setTableName("");
}

BoundTable::BoundTable(store::Table& table, const std::string& database, const std::string& name,
                       const std::string& index)
    : m_table(table)
{
    openBound(table, database, name, index);
}

BoundTable::~BoundTable() { closeAndUnbind(m_table); }

}
