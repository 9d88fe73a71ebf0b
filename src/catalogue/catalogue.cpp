// Applying the catalogue: one work table walks the entries in order; FilesData,
// the first entry, is then held open for the registrations.
#include "catalogue.h"
#include "catalogue_take_over.h"
#include "store/bound_table.h"

#include <iterator>

namespace catalogue {

using store::Table;

namespace {

// Creates the entry's table when its rule says so, born with its default rows
// and, when `takeOver`, the rows of the older table it replaces: a table made
// once is never filled again, so a kill must not find it there empty.
void createEntryTable(Table& work, const CatalogueEntry& entry, const CatalogueContext& context, bool takeOver)
{
    work.close();
    work.setTableName(entry.name());
    if (entry.rule == CreateRule::WhenMissing && work.exists())
        return;
    std::vector<DefaultRow> rows;
    if (entry.defaults)
        rows = entry.defaults(context);
    if (takeOver && entry.takeOver != TakeOver::None) {
        auto older = olderTableRows(entry.takeOver, work.database());
        rows.insert(rows.end(), std::make_move_iterator(older.begin()), std::make_move_iterator(older.end()));
    }
    work.createTable(entry.layoutAt(context.level), rows);
}

void registerEntry(Table& filesData, const CatalogueEntry& entry)
{
    if (entry.isRegistered())
        registerTableLayout(filesData, entry.name(), entry.registration,
                            static_cast<int>(entry.registration.size()));
}

}

void applyTableCatalogue(const std::string& database, const CatalogueContext& context, Table& filesData)
{
    const auto& catalogue = tableCatalogue();
    Table work;
    work.setDatabase(database);

    createEntryTable(work, catalogue.front(), context, true);
    store::openBound(filesData, database, kFilesDataTable);
    filesData.setAfterPost([](Table& t) { t.flush(); });

    for (std::size_t i = 1; i < catalogue.size(); ++i) {
        const CatalogueEntry& entry = catalogue[i];
        if (!entry.appliesAt(context.level)) {
            if (entry.registeredAtEveryLevel)
                registerEntry(filesData, entry);
            continue;
        }
        createEntryTable(work, entry, context, true);
        registerEntry(filesData, entry);
    }
    store::closeAndUnbind(work);
}

void createCatalogueTables(const std::string& database, const CatalogueContext& context)
{
    Table work;
    work.setDatabase(database);
    for (const auto& entry : tableCatalogue()) {
        if (entry.appliesAt(context.level))
            createEntryTable(work, entry, context, false);
    }
    store::closeAndUnbind(work);
}

}
