#include "index_rename.h"

#include "errors.h"
#include "open_lock.h"
#include "platform/folders.h"
#include "platform/path_walk.h"
#include "platform/paths.h"
#include "read_only_place.h"
#include "reached_file.h"
#include "side_files.h"
#include "table_file.h"
#include "table_schema.h"
#include "write_refusal.h"

#include <sqlite3.h>

#include <filesystem>
#include <optional>

namespace fs = std::filesystem;

namespace store {

namespace {

// The layout with the names changed, or the first reason it cannot be.
TableDef renamed(const TableDef& layout, const std::vector<IndexRename>& renames, const std::string& label)
{
    TableDef out = layout;
    std::vector<bool> touched(out.indexes.size(), false);
    for (const auto& r : renames) {
        std::size_t at = 0;
        while (at < layout.indexes.size()
               && (layout.indexes[at].primary || !platform::sameNoCase(layout.indexes[at].name, r.from)))
            ++at;
        if (r.from.empty() || at == layout.indexes.size())
            throw EngineError("Index '" + r.from + "' not found.\nTable: " + label);
        if (touched[at])
            throw EngineError("Index '" + r.from + "' is renamed twice.\nTable: " + label);
        checkName(r.to, "index", label);
        touched[at] = true;
        out.indexes[at].name = r.to;
    }
    // Checked on the names as they end up, so two names may change places.
    for (std::size_t i = 0; i < out.indexes.size(); ++i)
        for (std::size_t j = 0; j < out.indexes.size(); ++j)
            if (touched[i] && i != j && !out.indexes[j].primary
                && platform::sameNoCase(out.indexes[i].name, out.indexes[j].name))
                throw EngineError("Duplicate index name '" + out.indexes[i].name + "'.\nTable: " + label);
    return out;
}

}

void renameIndexes(const std::string& path, const std::vector<IndexRename>& renames)
{
    const std::string label = tableLabel(path);
    checkWritesAllowed(path);
    // An open object keeps the layout it read: the names would change under it.
    if (TableFile::live(path))
        throw EngineError("Table is busy.\nTable: " + label);
    // Walked once: from here on the file is reached from the folder held, and
    // SQLite opens the very file the lock holds.
    std::optional<ReachedFile> reached = ReachedFile::reach(path);
    if (!reached)
        throw EngineError("Table does not exist.\nTable: " + label);
    const std::string& real = reached->realPath();
    std::string why;
    // Before SQLite sees the file, so a foreign file is never written to.
    if (!TableFile::isOurs(real, &why))
        throw EngineError(why + ".\nTable: " + label);
    refuseTableOnlyRead(path);
    // Held alone to the end: another program opening the file meanwhile waits.
    const OpenLock alone = TableFile::settle(*reached, label);
    {
        const Connection db(real, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, label);
        db.exec("BEGIN IMMEDIATE", label);
        const TableDef layout = checkedLayout(db.get(), fs::path(path).stem().string(), label);
        const TableDef changed = renamed(layout, renames, label);
        {
            Statement update(db.get(), "UPDATE meta SET v = ? WHERE k = 'indexes'", label);
            update.bind(1, serializeIndexes(changed));
            try {
                update.step();
            } catch (const EngineError& e) {
                throw EngineError(std::string(e.what()) + ".\nTable: " + label);
            }
        }
        db.exec("COMMIT", label);
        // The log now holds the commit: marked as ours, a kill before the close
        // below leaves it to be read in, not set aside.
        markLog(real, 0, alone.descriptor());
    }
    // The close wrote the log back and deleted it; its mark goes with it.
    std::error_code ec;
    if (!platform::entryExists(real + "-wal"))
        platform::removeEntry(logMarkPath(real), ec);
}

}
