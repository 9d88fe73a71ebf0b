/*
 * Prepares club folders through the store: the catalogue lays out the tables, race files are added
 * by name, and rows are then appended to tables that already exist.
 */
#include "club_tables.h"

#include "data_folder.h"

#include "catalogue/catalogue.h"
#include "catalogue/race_file.h"
#include "store/append_rows.h"
#include "store/table.h"

namespace bench {

std::string clubFolder(const std::string& name, race::Level level)
{
    const std::string folder = subFolder(name).string();
    store::Table filesData;
    catalogue::applyTableCatalogue(folder, {level, 1, 2026}, filesData);
    filesData.close();
    return folder;
}

void createRaceFile(const std::string& folder, const std::string& race)
{
    store::Table(folder, race).createTable(catalogue::raceFileDef(race, race::Level::Club));
}

void fillTables(const std::string& folder, const Tables& tables)
{
    for (const auto& [name, rows] : tables) {
        store::Table table(folder, name);
        table.open();
        // Declared after the table, so on leaving the scope the transaction is destroyed before
        // the table it was made for.
        store::Transaction unit(table);
        store::appendRows(table, rows);
        unit.commit();
    }
}

std::int64_t tableRows(const std::string& folder, const std::string& table)
{
    store::Table t(folder, table);
    t.open();
    return t.recordCount();
}

}
