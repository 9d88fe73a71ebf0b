#include "club_list.h"

#include "organisation/level_registry.h"

#include "catalogue/catalogue_entry.h"
#include "store/bound_table.h"

namespace app {

void RenameReach::open(const std::string& database)
{
    close();
    for (std::size_t i = 0; i < m_tables.size(); ++i)
        store::openBound(m_tables[i], database, tables[i]);
}

void RenameReach::close()
{
    for (auto& table : m_tables)
        store::closeAndUnbind(table);
}

void rebuildClubList(store::Table& clubs, race::Level level)
{
    store::Table oldClubs(clubs.database(), oldClubsTable);
    oldClubs.emptyTable();
    oldClubs.open();
    clubs.open();
    for (clubs.first(); !clubs.eof(); clubs.next()) {
        oldClubs.append();
        oldClubs.setString("OrgName", clubs.asString("OrgName"));
        oldClubs.post();
    }
    clubs.close();

    clubs.createTable(catalogue::findCatalogueEntry(clubsTable)->layoutAt(level));
    clubs.open();
    for (oldClubs.first(); !oldClubs.eof(); oldClubs.next()) {
        clubs.append();
        clubs.setString("OrgName", oldClubs.asString("OrgName"));
        clubs.post();
    }
    clubs.first();
}

}
