/*
 * Keeps one open table for each pair of database and table name.
 */
#include "held_tables.h"

#include "store/bound_table.h"

namespace schemes {

void HeldTables::hold(const std::string& database, const std::string& table)
{
    auto& held = m_tables[{database, table}];
    // If opening throws, the entry stays empty and a later call tries again.
    if (!held)
        held = store::openedTable(database, table);
}

}
