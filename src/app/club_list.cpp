#include "club_list.h"

#include "organisation/level_registry.h"

#include "catalogue/catalogue_entry.h"
#include "store/bound_table.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/file_placing.h"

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

namespace {

// Every name of `from` appended to `to`, as one unit.
void copyNames(store::Table& from, store::Table& to)
{
    store::Transaction unit(to);
    for (from.first(); !from.eof(); from.next()) {
        to.append();
        to.setString("OrgName", from.asString("OrgName"));
        to.post();
    }
    unit.commit();
}

}

void rebuildClubList(store::Table& clubs, race::Level level)
{
    store::Table oldClubs(clubs.database(), oldClubsTable);
    store::Table fresh(clubs.database(), freshClubsTable);
    // Every file the rebuild writes is asked first, so one it may not write
    // stops it before any is written.
    for (const store::Table* table : {&oldClubs, &fresh, &clubs})
        store::refusePlacing(table->filePath());

    // The old names' table is made anew rather than emptied: nothing of it is kept,
    // so neither is a log a killed rebuild left beside it, which an opening would
    // otherwise set aside and refuse once.
    oldClubs.createTable(catalogue::findCatalogueEntry(oldClubsTable)->layoutAt(level));
    oldClubs.open();
    clubs.open();
    copyNames(clubs, oldClubs);
    clubs.close();

    // The new list is written whole beside the old one and renamed over it, so a
    // run killed meanwhile leaves the old list or the new one, never a part.
    fresh.createTable(catalogue::findCatalogueEntry(clubsTable)->layoutAt(level));
    try {
        fresh.open();
        copyNames(oldClubs, fresh);
        fresh.close();
        store::replaceTableFile(fresh.filePath(), clubs.filePath());
    } catch (const store::EngineError&) {
        fresh.close();
        store::deleteTableFile(fresh.filePath(), false);
        throw;
    }
    clubs.open();
    clubs.first();
}

}
