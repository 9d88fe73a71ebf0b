#include "engine.h"

#include "platform/whole_file_write.h"
#include "platform/entry_move.h"
#include "platform/held_entries.h"
#include "platform/path_walk.h"
#include "platform/paths.h"
#include "disk_fault_counter.h"
#include "write_failures.h"
#include "errors.h"
#include "file_placing.h"
#include "file_system_calls.h"
#include "side_files.h"
#include "table.h"
#include "table_def.h"
#include "table_file.h"
#include "write_refusal.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace store {

Engine& Engine::instance()
{
    static Engine engine;
    return engine;
}

const Engine::Alias* Engine::findAlias(const std::string& name) const
{
    for (const auto& a : m_aliases)
        if (platform::sameNoCase(a.name, name))
            return &a;
    return nullptr;
}

bool Engine::hasAlias(const std::string& name) const
{
    return findAlias(name) != nullptr;
}

void Engine::addAlias(const std::string& name, const std::string& folder, Driver driver)
{
    if (name.empty() || folder.empty())
        throw EngineError("An alias needs a name and a folder.");
    deleteAlias(name);
    m_aliases.push_back({name, folder, driver, {}, {}});
}

void Engine::deleteAlias(const std::string& name)
{
    m_aliases.erase(std::remove_if(m_aliases.begin(), m_aliases.end(), [&](const Alias& a) { return platform::sameNoCase(a.name, name); }),
                    m_aliases.end());
}

std::string Engine::aliasFolder(const std::string& name) const
{
    const Alias* alias = findAlias(name);
    return alias ? alias->folder : std::string();
}

Driver Engine::aliasDriver(const std::string& name) const
{
    const Alias* alias = findAlias(name);
    return alias ? alias->driver : Driver::Paradox;
}

void Engine::placeTablesAside(const std::string& alias, const std::string& folder, const std::vector<std::string>& tables)
{
    auto at = std::find_if(m_aliases.begin(), m_aliases.end(), [&](const Alias& a) { return platform::sameNoCase(a.name, alias); });
    if (at == m_aliases.end() || folder.empty())
        throw EngineError("Tables can be placed aside only for a known alias, in a folder.");
    at->asideFolder = folder;
    at->asideTables.insert(at->asideTables.end(), tables.begin(), tables.end());
}

std::string Engine::tableFolder(const std::string& alias, const std::string& table) const
{
    const Alias* found = findAlias(alias);
    if (!found)
        return {};
    if (found->asideTables.empty())
        return found->folder;
    const std::string_view name = table.size() > 3 && platform::sameNoCase(table.substr(table.size() - 3), ".db")
        ? std::string_view(table).substr(0, table.size() - 3)
        : std::string_view(table);
    for (const auto& aside : found->asideTables)
        if (platform::sameNoCase(aside, name))
            return found->asideFolder;
    return found->folder;
}

void Engine::closeAll()
{
    const std::vector<Table*> tables = m_tables;
    for (Table* t : tables)
        t->close();
    m_aliases.clear();
}

void Engine::attach(Table* table)
{
    m_tables.push_back(table);
}

void Engine::detach(Table* table)
{
    m_tables.erase(std::remove(m_tables.begin(), m_tables.end(), table), m_tables.end());
}

std::vector<Table*> Engine::tablesOn(const std::string& filePath) const
{
    const std::string key = platform::canonicalPath(filePath);
    std::vector<Table*> out;
    for (Table* t : m_tables)
        if (t->isOpenOn(key))
            out.push_back(t);
    return out;
}

namespace {
// A file a transaction still holds cannot be let go: its unit would end on a
// file that has moved or gone.
bool inUnit(const std::string& path)
{
    const auto file = TableFile::live(path);
    return file && file->inUnit();
}

void letGo(const std::string& path)
{
    if (inUnit(path))
        throw EngineError("Table is in a transaction.\nTable: " + tableLabel(path));
    for (Table* t : engine().tablesOn(path))
        t->forceClose();
}

void syncToDisk(const std::string& path, const std::string& label)
{
    if (syncPath(path))
        return;
    if (isDiskFullErrno(errno))
        throw DiskFull(diskFullText(folderOfFile(path)) + ".\nTable: " + label);
    throw EngineError("Cannot write " + path + " to disk.\nTable: " + label);
}

// A rename of the store's, its failure told as the user reads it.
void renameOrThrow(const std::string& from, const std::string& to, const std::string& what, const std::string& label)
{
    std::error_code ec;
    renamePath(from, to, ec);
    if (!ec)
        return;
    if (isDiskFull(ec))
        throw DiskFull(diskFullText(folderOfFile(to)) + ".\nTable: " + label);
    throw EngineError(what + ": " + ec.message() + ".\nTable: " + label);
}

// What a copy that could not be written says: the disk named full, else `what` and the target.
[[noreturn]] void copyFailed(const std::string& to, const std::error_code& ec, const char* what)
{
    throwFileWriteFailure(to, ec, what + to);
}

// A byte copy in large blocks (a season's files run to megabytes) that keeps the
// earlier target until the copy is whole and on disk (WholeFileWrite): a copy that
// fails leaves an earlier target as it was and nothing beside it. A file this
// program has open is read through the descriptor its handle keeps: opening and
// closing it again would drop SQLite's locks on it, and another program would
// take the table's live log for a leftover.
void copyKeepingEarlier(const std::string& from, const std::string& to, int fromFile = -1)
{
    platform::Opened opened;
    int source = fromFile;
    if (source < 0) {
        if (const auto file = TableFile::live(from); file && file->descriptor() >= 0) {
            source = file->descriptor();
        } else {
            // Through the walk: no link another user could have laid is read through.
            opened = platform::openFile(from, O_RDONLY);
            if (!opened.ok())
                throw EngineError("Cannot open file " + from + (opened.refusal.empty() ? "" : ": " + opened.refusal));
            source = opened.fd.get();
        }
    }
    platform::WholeFileWrite out(to, &diskOperationFails);
    if (!out.ok())
        copyFailed(to, out.error(), "Cannot create file ");
    std::vector<char> buffer(std::size_t{1} << 20);
    for (off_t at = 0;;) {
        const ssize_t got = ::pread(source, buffer.data(), buffer.size(), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw EngineError("Cannot read file " + from);
        if (got == 0)
            break;
        at += got;
        if (!out.write(buffer.data(), static_cast<std::size_t>(got)))
            copyFailed(to, out.error(), "Cannot write file ");
    }
    if (!out.finish())
        copyFailed(to, out.error(), "Cannot write file ");
    // What lay beside the earlier file is not the copy's; it goes only once the
    // copy has its name, so a copy that fails leaves the earlier file with its log.
    if (!out.putInPlace([&] { removeSideFiles(out.finalPath()); }))
        copyFailed(to, out.error(), "Cannot write file ");
}
}

void copyTableFile(const std::string& from, const std::string& to, int fromFile)
{
    checkWritesAllowed(to);
    const OpenLock source = TableFile::settle(from);
    if (platform::canonicalPath(from) == platform::canonicalPath(to))
        return;
    // Before the target is let go or settled: nothing of a file the copy may not replace is touched.
    if (const std::error_code refused = platform::saveRefusal(to))
        throwFileWriteFailure(to, refused, "Cannot create file " + to);
    letGo(to);
    // Nobody else may have the file being replaced open.
    const OpenLock target = TableFile::holdAlone(to);
    copyKeepingEarlier(from, to, fromFile);
}

void copyTableFileAside(const std::string& from, const std::string& to, int fromFile)
{
    try {
        copyTableFile(from, to, fromFile);
    } catch (const NameNotConfirmed&) {
        // The copy is whole under its name: one more sync of the folder settles it,
        // or the copy is told as failed, the disk named full when it is.
        syncToDisk(folderOfFile(to), tableLabel(to));
    }
}

namespace {

// Both names refused or let go before a move, and the file to move settled
// (its log written in) and held while it moves.
OpenLock settleForMove(const std::string& from, const std::string& to)
{
    checkWritesAllowed(from);
    checkWritesAllowed(to);
    refuseRemoval(from);
    refusePlacing(to);
    letGo(from);
    letGo(to);
    return TableFile::settle(from);
}

}

void moveTableFile(const std::string& from, const std::string& to)
{
    const OpenLock source = settleForMove(from, to);
    const OpenLock target = TableFile::holdAlone(to);
    const auto had = giveTargetsAttributes(from, to);
    std::error_code ec;
    renamePath(from, to, ec);
    if (ec) {
        // The copy keeps the earlier file's own; a copy that fails leaves the
        // file to be moved as it was.
        if (had)
            putBackAttributes(from, *had);
        // Onto another disk: the copy clears what lay beside the earlier file once in its place.
        copyKeepingEarlier(from, to);
        platform::removeEntry(from, ec);
        if (ec)
            throw EngineError("Cannot delete file " + from);
    } else {
        // What lay beside the earlier file is not the moved file's.
        removeSideFiles(to);
    }
    removeSideFiles(from);
}

bool moveTableFileToFreeName(int fromFolder, int toFolder, const std::string& name, const std::string& from,
                             const std::string& to)
{
    const OpenLock source = settleForMove(from, to);
    std::error_code ec;
    platform::renameNoReplaceAt(fromFolder, name, toFolder, name, ec);
    if (ec == std::errc::file_exists)
        return false;
    if (ec)
        throw EngineError("Cannot move file " + from + ": " + ec.message() + ".");
    // What lay beside the name before is not the moved file's.
    removeSideFiles(to);
    removeSideFiles(from);
    return true;
}

namespace {

// Whether the table file at `path` may go now, with the lock that keeps other
// programs off it until it has gone; nothing (EngineError when asked to throw)
// when it stays.
std::optional<OpenLock> readyToGo(const std::string& path, bool throwOnFailure)
{
    if (!throwOnFailure && inUnit(path))
        return std::nullopt;
    try {
        checkWritesAllowed(path);
        refuseRemoval(path);
        letGo(path);
        return TableFile::holdAlone(path);
    } catch (const EngineError&) {
        if (throwOnFailure)
            throw;
        return std::nullopt;
    }
}

}

bool deleteTableFile(const std::string& path, bool throwOnFailure)
{
    const auto held = readyToGo(path, throwOnFailure);
    if (!held)
        return false;
    std::error_code ec;
    const bool removed = platform::removeEntry(path, ec);
    if (!removed || ec) {
        if (throwOnFailure)
            throw EngineError("Cannot delete file " + path);
        return false;
    }
    removeSideFiles(path);
    return true;
}

bool deleteTableFileIn(int folder, const std::string& name, const std::string& path)
{
    const auto held = readyToGo(path, false);
    std::error_code error;
    return held && (platform::removeFrom(folder, name, error) || !error);
}

bool isSetAsideFile(const std::string& fileName)
{
    const auto at = fileName.rfind(setAsideSuffix);
    if (at == std::string::npos || at == 0)
        return false;
    const std::string_view rest = std::string_view(fileName).substr(at + setAsideSuffix.size());
    return rest.empty()
        || (rest.size() > 1 && rest[0] == '-' && rest.find_first_not_of("0123456789", 1) == std::string_view::npos);
}

void replaceTableFile(const std::string& from, const std::string& to)
{
    const std::string label = tableLabel(to);
    checkWritesAllowed(to);
    refusePlacing(to);
    for (Table* t : engine().tablesOn(to))
        if (t->isOpen())
            throw EngineError("Table is busy.\nTable: " + label);
    if (TableFile::live(to))
        throw EngineError("Table is in a transaction.\nTable: " + label);
    letGo(from);
    const OpenLock source = TableFile::settle(from);
    // The old file's log goes into it first: left beside the new file it would be
    // taken for that file's.
    const OpenLock target = TableFile::settle(to);
    giveTargetsAttributes(from, to);
    syncToDisk(from, label);
    renameOrThrow(from, to, "Cannot replace the table", label);
    removeSideFiles(from);
    const fs::path folder = fs::path(to).parent_path();
    syncToDisk(folder.empty() ? std::string(".") : folder.string(), label);
}

}
