// Applying the catalogue: one work table walks the entries in order; FilesData,
// the first entry, is then held open for the registrations.
#include "catalogue.h"
#include "catalogue_take_over.h"
#include "store/append_rows.h"
#include "store/bound_table.h"

namespace catalogue {

using store::Table;
using store::Transaction;

namespace {

void writeDefaultRows(Table& table, const std::vector<DefaultRow>& rows)
{
    table.open();
    Transaction unit(table);
    store::appendRows(table, rows);
    unit.commit();
}

// Creates the entry's table when its rule says so; true when it was created.
bool createEntryTable(Table& work, const CatalogueEntry& entry, const CatalogueContext& context)
{
    work.close();
    work.setTableName(entry.name());
    if (entry.rule == CreateRule::WhenMissing && work.exists())
        return false;
    work.createTable(entry.layoutAt(context.level));
    if (entry.defaults)
        writeDefaultRows(work, entry.defaults(context));
    return true;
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

    createEntryTable(work, catalogue.front(), context);
    store::openBound(filesData, database, kFilesDataTable);
    filesData.setAfterPost([](Table& t) { t.flush(); });

    for (std::size_t i = 1; i < catalogue.size(); ++i) {
        const CatalogueEntry& entry = catalogue[i];
        if (!entry.appliesAt(context.level)) {
            if (entry.registeredAtEveryLevel)
                registerEntry(filesData, entry);
            continue;
        }
        const bool created = createEntryTable(work, entry, context);
        if (created && entry.takeOver != TakeOver::None) {
            work.close();
            takeOverOlderTable(entry.takeOver, work);
        }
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
            createEntryTable(work, entry, context);
    }
    store::closeAndUnbind(work);
}

}
