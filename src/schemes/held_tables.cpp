#include "held_tables.h"

#include "store/bound_table.h"

namespace schemes {

HeldTables::HeldTables(std::string database) : m_database(std::move(database)) {}

void HeldTables::hold(const std::string& table)
{
    auto& held = m_tables[table];
    if (!held)
        held = store::openedTable(m_database, table);
}

}
