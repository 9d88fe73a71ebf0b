/*
 * Binds a table object to a named table for one use and clears the binding afterwards; BoundTable
 * ties openBound and closeAndUnbind to a scope.
 */
#include "bound_table.h"

#include "table.h"

namespace store {

void openBound(Table& table, const std::string& database, const std::string& name, const std::string& index)
{
    // The object may still be open on another table, so it is closed before its names change.
    closeAndUnbind(table);
    table.setDatabase(database);
    table.setTableName(name);
    table.setIndexName(index);
    table.open();
}

void closeAndUnbind(Table& table)
{
    table.close();
    table.setDatabase("");
    table.setTableName("");
}

std::unique_ptr<Table> openedTable(const std::string& database, const std::string& name)
{
    auto table = std::make_unique<Table>(database, name);
    table->open();
    return table;
}

BoundTable::BoundTable(Table& table, const std::string& database, const std::string& name,
                       const std::string& index)
    : m_table(table)
{
    openBound(table, database, name, index);
}

BoundTable::~BoundTable() { closeAndUnbind(m_table); }

}
