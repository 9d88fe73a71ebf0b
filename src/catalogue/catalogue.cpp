// Applying the catalogue: one work table walks the entries in order; FilesData,
// the first entry, is then held open for the registrations.
#include "catalogue.h"
#include "catalogue_take_over.h"
#include "platform/run_scratch_folder.h"
#include "store/bound_table.h"
#include "store/engine.h"
#include "store/errors.h"
#include "store/file_placing.h"
#include "store/table_presence.h"

#include <iterator>

namespace catalogue {

using store::Table;

namespace {

// Where the alias's scratch tables go when they cannot be made beside the rest.
void placeScratchAside(const std::string& alias, const std::vector<std::string>& tables)
{
    std::error_code error;
    const std::string folder = platform::runScratchFolder(error);
    if (folder.empty())
        throw store::EngineError("The program's work tables cannot be made among the system's temporary files ("
                                 + error.message() + "), so the organisation is not opened.");
    store::engine().placeTablesAside(alias, folder, tables);
}

// Creates the entry's table when its rule says so, born with its default rows
// and, when `takeOver`, the rows of the older table it replaces: a table made
// once is never filled again, so a kill must not find it there empty.
void createEntryTable(Table& work, const CatalogueEntry& entry, const CatalogueContext& context, bool takeOver)
{
    work.close();
    work.setTableName(entry.name());
    // The opening's own look, in a place only shown too: a name that leads to no
    // table to use (a link to a stick not plugged in, to a file not a table)
    // stops it by name, whatever the entry's rule.
    const bool there = store::tableFileAt(work.filePath()).has_value();
    const bool setAside = context.onlyShown && entry.setAsideWhenShown();
    if (entry.rule == CreateRule::WhenMissing && !setAside && (context.onlyShown || there))
        return;
    std::vector<DefaultRow> rows;
    if (entry.defaults)
        rows = entry.defaults(context);
    if (takeOver && entry.takeOver != TakeOver::None) {
        auto older = olderTableRows(entry.takeOver, work.database());
        rows.insert(rows.end(), std::make_move_iterator(older.begin()), std::make_move_iterator(older.end()));
    }
    try {
        work.createTable(entry.layoutAt(context.level), rows);
    } catch (const store::EngineError&) {
        // Asked only once refused, so an opening that may write pays nothing for it.
        if (entry.rule != CreateRule::Scratch || !store::engine().hasAlias(work.database())
            || !store::markedToStay(work.filePath()))
            throw;
        placeScratchAside(work.database(), {entry.name()});
        work.createTable(entry.layoutAt(context.level), rows);
    }
}

void registerEntry(Table& filesData, const CatalogueEntry& entry, const CatalogueContext& context)
{
    if (entry.isRegistered() && !context.onlyShown)
        registerTableLayout(filesData, entry.name(), entry.registration,
                            static_cast<int>(entry.registration.size()));
}

}

void applyTableCatalogue(const std::string& database, const CatalogueContext& context, Table& filesData)
{
    const auto& catalogue = tableCatalogue();
    Table work;
    work.setDatabase(database);
    if (context.onlyShown) {
        std::vector<std::string> scratch;
        for (const CatalogueEntry& entry : catalogue)
            if (entry.setAsideWhenShown())
                scratch.push_back(entry.name());
        placeScratchAside(database, scratch);
    }

    createEntryTable(work, catalogue.front(), context, true);
    store::openBound(filesData, database, kFilesDataTable);
    filesData.setAfterPost([](Table& t) { t.flush(); });

    for (std::size_t i = 1; i < catalogue.size(); ++i) {
        const CatalogueEntry& entry = catalogue[i];
        if (!entry.appliesAt(context.level)) {
            if (entry.registeredAtEveryLevel)
                registerEntry(filesData, entry, context);
            continue;
        }
        createEntryTable(work, entry, context, true);
        registerEntry(filesData, entry, context);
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
