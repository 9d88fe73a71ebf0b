/*
 * Fills the same rows into store tables and into raw SQLite files, and puts saved copies back so
 * that a job can start from the same state each time. The store side is filled first, because the
 * raw files take their table definitions from it. The constructor only makes the pristine folders:
 * keep() has to run before either restore can find a copy there.
 */
#include "both_sides.h"

#include "data_folder.h"
#include "raw_file.h"
#include "raw_import.h"

#include "store/bound_table.h"
#include "store/engine.h"
#include "store/table.h"

#include <filesystem>
#include <utility>

namespace bench {

namespace {

namespace fs = std::filesystem;

std::string folderName(const std::string& name, const char* side, int n)
{
    return name + "-" + side + "-" + std::to_string(n);
}

std::string tableFile(const std::string& folder, const std::string& table)
{
    return store::Table(folder, table).filePath();
}

}

BothSides::BothSides(const std::string& name, int n, race::Level level, const Tables& tables,
                     std::vector<std::string> writtenTables)
    : written(std::move(writtenTables))
{
    storeFolder = clubFolder(folderName(name, "store", n), level);
    for (const auto& [table, rows] : tables)
        store::Table(storeFolder, table).emptyTable();   // the catalogue's own rows give way
    fillTables(storeFolder, tables);
    storePristine = subFolder(folderName(name, "store-pristine", n)).string();

    rawFolder = subFolder(folderName(name, "raw", n)).string();
    const RawImport raw(rawFolder);
    for (const auto& [table, rows] : tables) {
        RawFile file(raw.path(table));
        file.create(store::openedTable(storeFolder, table)->definition());
        file.insert(rows);
    }
    rawPristine = subFolder(folderName(name, "raw-pristine", n)).string();
}

void BothSides::keep() const
{
    // Closes the store's open tables first, so that their files are not in use while they are
    // copied.
    store::engine().closeAll();
    for (const auto& table : written) {
        store::copyTableFile(tableFile(storeFolder, table), tableFile(storePristine, table));
        fs::copy_file(RawImport(rawFolder).path(table), RawImport(rawPristine).path(table),
                      fs::copy_options::overwrite_existing);
    }
}

void BothSides::restoreStore() const
{
    store::engine().closeAll();
    for (const auto& table : written)
        store::copyTableFile(tableFile(storePristine, table), tableFile(storeFolder, table));
}

void BothSides::restoreRaw() const
{
    for (const auto& table : written) {
        const std::string work = RawImport(rawFolder).path(table);
        // The copy that follows has no overwrite option and would throw on an existing target;
        // removing the side files as well keeps an old log from being applied to the fresh copy.
        removeDatabase(work);
        fs::copy_file(RawImport(rawPristine).path(table), work);
    }
}

}
