#include "club_list.h"

#include "catalogue/catalogue_entry.h"

namespace app {

void openRenameReach(std::array<store::Table, 4>& tables, const std::string& database)
{
    for (std::size_t i = 0; i < tables.size(); ++i) {
        tables[i].close();
        tables[i].setDatabase(database);
        tables[i].setTableName(renameReachTables[i]);
        tables[i].open();
    }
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
