#include "table_file.h"
#include "connection_defences.h"
#include "cursor_sql.h"
#include "engine.h"
#include "errors.h"
#include "file_placing.h"
#include "file_system_calls.h"
#include "job_unit.h"
#include "platform/ascii_case.h"
#include "platform/entry_look.h"
#include "platform/folders.h"
#include "platform/path_walk.h"
#include "platform/paths.h"
#include "progress_watch.h"
#include "reached_file.h"
#include "side_files.h"
#include "sqlite_opens.h"
#include "table.h"
#include "table_presence.h"
#include "table_schema.h"
#include "write_failures.h"
#include "write_refusal.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace store {

namespace {
constexpr int kFormatVersion = 1;

std::map<std::string, std::weak_ptr<TableFile>>& liveFiles()
{
    static std::map<std::string, std::weak_ptr<TableFile>> files;
    return files;
}

// A file only read whose log holds a commit, whoever wrote it, is not whole on
// its own, and folding the log in would write the file.
void refuseIfLogWaits(const std::string& path, platform::ChangeRefusal place)
{
    if (logHoldsACommit(path))
        throw EngineError("Rows posted to the table wait in its log " + path + "-wal, and reading them in would "
                          "write it, so the table is not read without them. "
                          + readOnlyTableText(tableLabel(path), place));
}

// The connection to a file only read. A log beside it is read through where it
// holds a commit, or where a connection elsewhere has the file open (it was opened
// for writing before the mark, and its log may be its posts); nothing else of
// SQLite's is then made that was not there. Every other such file is read as it
// lies, nothing made beside it, SQLite taking no lock: no program of ours writes
// it meanwhile, and this process's shared hold keeps any from settling it.
Connection readingConnection(const std::string& path, const std::string& key, platform::ChangeRefusal place,
                             const std::string& label)
{
    const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW;
    if (!platform::isPlaceRefusal(place) && (logHoldsACommit(path) || sqliteHasItOpen(path)))
        return Connection(path, flags, label);
    return Connection(immutableUri(key), flags | SQLITE_OPEN_URI, label);
}

// A file SQLite was about to open and the guard refused (sqlite_opens.h): told by
// name, before SQLite's own words, which would only say it could not open it.
void refuseIfOpenWasRefused(const char* label)
{
    if (std::string why = takeOpenRefusal(); !why.empty())
        throw EngineError(why + "\nTable: " + (label ? label : ""));
}

void refuseIfOpenWasRefused(const std::string& label)
{
    refuseIfOpenWasRefused(label.c_str());
}

std::string serializeFields(const TableDef& def)
{
    std::string out;
    for (const auto& f : def.fields)
        out += f.name + "\t" + fieldTypeName(f.type) + "\t" + std::to_string(f.size) + "\n";
    return out;
}

}

std::string immutableUri(const std::string& path)
{
    // SQLite decodes %HH in the name and ends it at '?' or '#'; every other byte
    // is taken as it is. After "file://" an absolute path's own "//" is never
    // read as a host.
    std::string uri = !path.empty() && path.front() == '/' ? "file://" : "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#')
            uri += c == '%' ? "%25" : c == '?' ? "%3f" : "%23";
        else
            uri += c;
    }
    return uri + "?immutable=1";
}

void checkName(const std::string& name, const std::string& what, const std::string& label)
{
    bool ok = !name.empty();
    for (unsigned char ch : name)
        ok = ok && ch >= 0x20 && ch != 0x7f;
    if (!ok)
        throw EngineError("Invalid " + what + " name '" + name + "'.\nTable: " + label);
}

std::string serializeIndexes(const TableDef& def)
{
    std::string out;
    for (const auto& ix : def.indexes) {
        out += ix.name + "\t" + ix.fields + "\t" + (ix.primary ? "P" : "-") + (ix.unique ? "U" : "-")
            + (ix.descending ? "D" : "-") + (ix.caseInsensitive ? "I" : "-") + "\t" + ix.descField + "\n";
    }
    return out;
}

namespace {

std::vector<std::vector<std::string>> splitLines(const std::string& text)
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> cols;
        size_t start = 0;
        for (;;) {
            size_t tab = line.find('\t', start);
            cols.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
            if (tab == std::string::npos)
                break;
            start = tab + 1;
        }
        rows.push_back(cols);
    }
    return rows;
}

void runInsert(Statement& insert, const std::string& label)
{
    try {
        insert.step();
    } catch (const EngineError& e) {
        throw EngineError(std::string(e.what()) + ".\nTable: " + label);
    }
    insert.reset();
}

// The new file's whole content, one commit: header marks, layout, indexes and
// the first rows. Every statement is checked, so no file is ever committed
// without its layout.
void writeNewTable(const std::string& temp, const TableDef& def, const std::string& label, bool scratch,
                   const TableFile::RowFeed& rows)
{
    // The file made for it, never a link put at its name meanwhile.
    const Connection db(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, label);
    if (scratch)
        db.exec("PRAGMA synchronous=OFF", label);
    db.exec("BEGIN", label);
    db.exec("PRAGMA application_id=" + std::to_string(kTableApplicationId), label);
    db.exec("PRAGMA user_version=" + std::to_string(kFormatVersion), label);
    db.exec(dataTableSql(def), label);
    for (std::size_t i = 0; i < def.indexes.size(); ++i)
        db.exec(indexSql(def, static_cast<int>(i), label), label);
    db.exec(metaTableSql(), label);
    {
        Statement insert(db.get(), "INSERT INTO meta(k, v) VALUES(?, ?)", label);
        const std::pair<const char*, std::string> meta[] = {
            {"fields", serializeFields(def)}, {"indexes", serializeIndexes(def)}};
        for (const auto& [k, v] : meta) {
            insert.bindAll({std::string(k), v});
            runInsert(insert, label);
        }
    }
    if (rows) {
        Statement insert(db.get(), insertRowSql(def), label);
        Row row;
        while (rows(row)) {
            insert.bindAllHeld(row);
            runInsert(insert, label);
        }
    }
    db.exec("COMMIT", label);
    // Born in WAL mode, so that no rollback journal ever lies beside a table of ours.
    db.exec("PRAGMA journal_mode=WAL", label);
}

}

std::string unchangedSql(const TableDef& def)
{
    std::string sql;
    for (size_t i = 0; i < def.fields.size(); ++i)
        sql += " AND " + columnName(static_cast<int>(i)) + " IS ?";
    return sql;
}

std::string sqlIndexName(int position)
{
    return "ix" + std::to_string(position);
}

void removeSideFiles(const std::string& path)
{
    std::error_code ec;
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        platform::removeEntry(path + suffix, ec);
    platform::removeEntry(logMarkPath(path), ec);
}

// ---- Connection

Connection::Connection(const std::string& path, int flags, const std::string& label)
{
    guardSqliteOpens();
    takeOpenRefusal();
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        // A failed open still hands back a connection, closed here before anything is thrown.
        const std::string refused = takeOpenRefusal();
        const std::string msg = m_db ? sqliteFailureText(m_db) : "cannot open";
        const bool full = m_db && isDiskFull(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        if (!refused.empty())
            throw EngineError(refused + "\nTable: " + label);
        if (full)
            throw DiskFull(diskFullText(folderOfFile(path)) + ".\nTable: " + label);
        throw EngineError(msg + ".\nTable: " + label);
    }
    // Before any statement: a file from elsewhere may carry SQL of its own.
    if (!defendConnection(m_db)) {
        close();
        throw EngineError("Cannot set the table's connection to distrust the file's own SQL.\nTable: " + label);
    }
}

Connection::~Connection()
{
    close();
}

void Connection::close()
{
    sqlite3_close(m_db);
    m_db = nullptr;
}

Connection::Connection(Connection&& other) noexcept : m_db(other.m_db)
{
    other.m_db = nullptr;
}

void Connection::exec(const std::string& sql, const std::string& label) const
{
    char* err = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        sqlite3_free(err);
        refuseIfOpenWasRefused(label);
        refuseIfSqliteWasRefused(m_db);
        // sqlite3_exec's own text is the connection's last failure.
        const std::string msg = sqliteFailureText(m_db);
        if (isDiskFull(m_db))
            throw DiskFull(diskFullText(m_db) + ".\nTable: " + label);
        throw EngineError(msg + ".\nTable: " + label);
    }
}

// ---- Statement

Statement::Statement(sqlite3* db, const std::string& sql, const std::string& label, const TableFile* file)
    : m_db(db)
{
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &m_st, nullptr) != SQLITE_OK) {
        const std::string msg = sqliteFailureText(db);
        sqlite3_finalize(m_st);
        refuseIfOpenWasRefused(label);
        // Preparing reads the layout, which needs room for the log's index.
        if (isDiskFull(db))
            throw DiskFull(diskFullText(db) + ".\nTable: " + label);
        throw EngineError("Cannot read table: " + msg + ".\nTable: " + label);
    }
    if (file && m_st && !sqlite3_stmt_readonly(m_st))
        m_writes = file;
}

Statement::~Statement()
{
    sqlite3_finalize(m_st);
}

int Statement::bindAll(const std::vector<Value>& values, int first)
{
    for (const auto& v : values)
        bind(first++, v);
    return first;
}

int Statement::bindAllHeld(const std::vector<Value>& values, int first)
{
    for (const auto& v : values)
        bindHeld(first++, v);
    return first;
}

void Statement::bindHeld(int pos, const Value& v)
{
    if (const auto* s = std::get_if<std::string>(&v))
        sqlite3_bind_text(m_st, pos, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
    else
        bind(pos, v);
}

void Statement::bind(int pos, const Value& v)
{
    if (const auto* s = std::get_if<std::string>(&v))
        sqlite3_bind_text(m_st, pos, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT);
    else if (const auto* i = std::get_if<std::int64_t>(&v))
        sqlite3_bind_int64(m_st, pos, *i);
    else if (const auto* d = std::get_if<double>(&v))
        sqlite3_bind_double(m_st, pos, *d);
    else
        sqlite3_bind_null(m_st, pos);
}

bool Statement::step()
{
    if (m_writes)
        m_writes->refuseIfReadOnly();
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const int ext = sqlite3_extended_errcode(m_db);
    const std::string msg = sqliteFailureText(m_db);
    const bool full = isDiskFull(m_db);
    sqlite3_reset(m_st);
    refuseIfOpenWasRefused(sqlite3_db_filename(m_db, "main"));
    refuseIfSqliteWasRefused(m_db);
    if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw KeyViolation("Key violation.");
    if (full)
        throw DiskFull(diskFullText(m_db));
    throw EngineError(msg);
}

void Statement::reset()
{
    sqlite3_reset(m_st);
    sqlite3_clear_bindings(m_st);
}

std::int64_t Statement::columnInt(int col) const
{
    return sqlite3_column_int64(m_st, col);
}

Value Statement::column(int col, FieldType type) const
{
    Value v;
    readColumn(col, type, v);
    return v;
}

void Statement::readColumn(int col, FieldType type, Value& into) const
{
    // One look-up of the column, then plain reads of its value: each
    // sqlite3_column_* call would find the column and check for failure again.
    sqlite3_value* v = sqlite3_column_value(m_st, col);
    if (type == FieldType::String) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        const auto size = static_cast<size_t>(sqlite3_value_bytes(v));
        auto* text = std::get_if<std::string>(&into);
        if (!text)
            text = &into.emplace<std::string>();
        text->clear();
        if (size > 0)
            text->append(p, size);
        return;
    }
    if (sqlite3_value_type(v) == SQLITE_NULL)
        into.emplace<std::monostate>();
    else if (type == FieldType::Float)
        into.emplace<double>(sqlite3_value_double(v));
    else
        into.emplace<std::int64_t>(sqlite3_value_int64(v));
}

// ---- TableFile

std::shared_ptr<TableFile> TableFile::live(const std::string& path)
{
    auto& files = liveFiles();
    auto it = files.find(platform::canonicalPath(path));
    if (it == files.end())
        return nullptr;
    return it->second.lock();
}

std::shared_ptr<TableFile> TableFile::acquire(const std::string& path)
{
    const std::string key = platform::canonicalPath(path);
    if (auto existing = live(key))
        return existing;
    const std::string label = tableLabel(path);
    // One judgement of the way (every link on it by the link rule); from then on
    // the file is reached by its real path alone, and SQLite must open the very
    // file the lock's descriptor holds.
    std::optional<ReachedFile> reached = ReachedFile::reach(path);
    if (!reached) {
        if (const std::string missing = missingTableText(path, platform::fileChangeRefusal(path)); !missing.empty())
            throw EngineError(missing);
        throw EngineError("Table does not exist.\nTable: " + label);
    }
    const std::string& real = reached->realPath();
    OpenLock lock = OpenLock::take(real, label);
    struct stat st {};
    if (::fstat(lock.descriptor(), &st) != 0)
        throw EngineError("Cannot open table: " + std::generic_category().message(errno) + ".\nTable: " + label);
    const platform::ChangeRefusal readOnly = platform::fileChangeRefusal(real, &st);
    std::string why;
    // Checked before SQLite sees the file, so a foreign file is never written to.
    if (!isOurTableFile(lock.descriptor(), &why))
        throw EngineError(why + ".\nTable: " + label);
    lock.refuseSecondName(label);
    reached->expect(lock.descriptor());
    // Only what no live connection anywhere uses is settled: another program's
    // log is its posts. A marked file's own log is read through: folding it in
    // would write the file. Where nothing can be written nothing is settled, and
    // a log that cannot be read through is told, not passed over.
    // SQLite keeps the side files beside the real path, and so does the program.
    // A marked file takes no write lock from a plain user, so it is never held
    // alone; what lies beside it is only looked at, wherever no connection lives.
    if (platform::isPlaceRefusal(readOnly))
        refuseIfLogWaits(real, readOnly);
    else if (lock.alone())
        settleSideFiles(real, readOnly == platform::ChangeRefusal::None ? OwnLog::ReadIn : OwnLog::Keep,
                        lock.descriptor());
    else if (readOnly != platform::ChangeRefusal::None && !sqliteHasItOpen(real))
        settleSideFiles(real, OwnLog::Keep, lock.descriptor());
    lock.share();
    // A connection for reading only: SQLite then writes nothing of the file, not
    // even a log folded back at the close, whoever runs.
    Connection db = readOnly == platform::ChangeRefusal::None
        ? Connection(real, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, label)
        : readingConnection(real, real, readOnly, label);
    sqlite3_busy_timeout(db.get(), 5000);
    std::shared_ptr<TableFile> file(new TableFile(path, reached->releaseHold(), std::move(lock), std::move(db)));
    file->m_key = key;
    file->m_realPath = real;
    file->m_readOnly = readOnly;
    // The layout is read before anything is written, so a file refused for it
    // is left as it was.
    file->loadDefinition();
    // WAL with NORMAL sync: a post is one WAL append, and it survives the process
    // being killed right after (not a power cut); the last close folds the WAL
    // back into the file. A file born with us is in WAL mode already; one only
    // read is left in whatever mode it is.
    if (readOnly == platform::ChangeRefusal::None)
        file->exec("PRAGMA journal_mode=WAL");
    file->exec("PRAGMA synchronous=NORMAL");
    // Room for a large race file's pages: with less, a walk that writes rows out
    // of storage order (a renumbering) reads and spills the same pages again and
    // again, and its cost grows faster than the file. Pages are taken as used.
    file->exec("PRAGMA cache_size=" + std::to_string(-pageCacheKiB));
    sqlite3_wal_hook(file->db(), &TableFile::afterCommit, file.get());
    liveFiles()[key] = file;
    return file;
}

void TableFile::create(const std::string& named, const TableDef& defIn, Durability durability, const RowFeed& rows)
{
    const std::string label = tableLabel(named);
    TableDef def = defIn;
    if (def.fields.empty())
        throw EngineError("A table needs at least one field.\nTable: " + label);
    for (size_t i = 0; i < def.fields.size(); ++i) {
        checkName(def.fields[i].name, "field", label);
        if (def.fields[i].name.find('\t') != std::string::npos)
            throw EngineError("Invalid field name.\nTable: " + label);
        for (size_t j = 0; j < i; ++j)
            if (platform::sameNoCase(def.fields[i].name, def.fields[j].name))
                throw EngineError("Duplicate field name '" + def.fields[i].name + "'.\nTable: " + label);
        if (def.fields[i].type == FieldType::String && def.fields[i].size <= 0)
            throw EngineError("Field '" + def.fields[i].name + "' needs a width.\nTable: " + label);
    }
    int primaries = 0;
    for (const auto& ix : def.indexes) {
        primaries += ix.primary ? 1 : 0;
        if (!ix.primary)
            checkName(ix.name, "index", label);
        if (ix.name.find('\t') != std::string::npos || ix.fields.find('\t') != std::string::npos
            || ix.descField.find('\t') != std::string::npos)
            throw EngineError("Invalid index definition.\nTable: " + label);
    }
    if (primaries > 1)
        throw EngineError("A table has one primary key.\nTable: " + label);
    // A link to a table's file is that table: the new file takes the linked file's
    // place and the link stays. A name that leads to no table of ours is refused,
    // not replaced.
    const std::string path = tableFileAt(named).value_or(named);
    checkWritesAllowed(path);
    refusePlacing(path);

    // Built aside in the folder the walk found, links on the way judged by the
    // rule and replaced by where they lead, and renamed over the target: a failed
    // creation leaves the old file, and SQLite can refuse a link put at the name
    // meanwhile.
    const fs::path given(path);
    const platform::Walked walked = platform::walkTo(path);
    if (!walked.ok()) {
        if (!walked.refusal.empty())
            throw EngineError(walked.refusal + "\nTable: " + label);
        const fs::path folder = given.parent_path().empty() ? fs::path(".") : given.parent_path();
        throw EngineError("Folder does not exist: " + folder.string() + ".\nTable: " + label);
    }
    const fs::path target(walked.realPath);
    const fs::path folder = target.parent_path();
    // The build file, SQLite's files beside it and the rename are all made in
    // the folder the walk reached, whatever its path leads to meanwhile.
    const platform::FolderHold walkedFolder = holdFolderOf(walked.realPath, walked.folder);
    std::error_code ec;
    const std::string temp = (folder / ("." + target.filename().string() + ".new-" + std::to_string(getpid()))).string();
    platform::removeEntry(temp, ec);
    removeSideFiles(temp);
    try {
        // Made before SQLite sees it, which would make it 0644 and nothing else.
        makeEmptyFile(temp, path);
        writeNewTable(temp, def, label, durability == Durability::Scratch, rows);
    } catch (...) {
        platform::removeEntry(temp, ec);
        removeSideFiles(temp);
        throw;
    }
    OpenLock held;
    try {
        held = holdAlone(path);
    } catch (...) {
        platform::removeEntry(temp, ec);
        removeSideFiles(temp);
        throw;
    }
    removeSideFiles(path);
    renamePath(temp, target, ec);
    if (ec) {
        // The reason is taken before the clean-up, which reuses the error code.
        const bool full = isDiskFull(ec);
        const std::string why = full ? diskFullText(folder.string()) : "Cannot create table: " + ec.message();
        platform::removeEntry(temp, ec);
        if (full)
            throw DiskFull(why + ".\nTable: " + label);
        throw EngineError(why + ".\nTable: " + label);
    }
}

OpenLock TableFile::settle(const std::string& path)
{
    if (auto file = live(path)) {
        if (file->inUnit())
            file->fail("Table is in a transaction");
        // A connection only reading has no log to fold back.
        if (file->m_readOnly != platform::ChangeRefusal::None)
            refuseIfLogWaits(path, file->m_readOnly);
        else
            file->checkpoint();
        return {};
    }
    std::optional<ReachedFile> reached = ReachedFile::reach(path);
    if (!reached || !isOurs(reached->realPath()))
        return {};
    return settle(*reached, tableLabel(path));
}

OpenLock TableFile::settle(ReachedFile& reached, const std::string& label)
{
    const std::string& real = reached.realPath();
    OpenLock lock = OpenLock::takeAlone(real, label);
    lock.refuseSecondName(label);
    reached.expect(lock.descriptor());
    // Nothing is settled where nothing can be written.
    const platform::ChangeRefusal readOnly = platform::fileChangeRefusal(real);
    if (!platform::isPlaceRefusal(readOnly))
        settleSideFiles(real, readOnly == platform::ChangeRefusal::None ? OwnLog::ReadIn : OwnLog::Keep,
                        lock.descriptor());
    if (readOnly != platform::ChangeRefusal::None)
        refuseIfLogWaits(real, readOnly);
    return lock;
}

OpenLock TableFile::holdAlone(const std::string& path)
{
    if (live(path) || !platform::fileExists(path))
        return {};
    return OpenLock::takeAlone(path, tableLabel(path));
}

int TableFile::afterCommit(void* self, sqlite3* db, const char*, int frames)
{
    auto& file = *static_cast<TableFile*>(self);
    // Every commit adds frames: a log no longer than before has begun anew.
    if (frames <= file.m_logFrames || file.m_logFrames == 0)
        file.m_logSalts = markLog(file.m_realPath, file.m_logSalts, file.descriptor(), &file.m_markRefused);
    file.m_logFrames = frames;
    if (frames >= foldBackFrames) {
        sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        file.m_logFrames = 0;
    }
    noteCommit();
    return SQLITE_OK;
}

TableFile::TableFile(std::string path, platform::FolderHold folder, OpenLock lock, Connection db)
    : m_path(std::move(path)), m_folder(std::move(folder)), m_lock(std::move(lock)), m_db(std::move(db))
{
}

TableFile::~TableFile()
{
    m_statements.clear();
    m_keyed.clear();
    // The last close folds the log back and deletes it; its mark goes with it.
    // Nothing beside a file only read is touched.
    m_db.close();
    std::error_code ec;
    if (m_readOnly == platform::ChangeRefusal::None && platform::lookAtPath(m_realPath + "-wal").error != 0)
        platform::removeEntry(logMarkPath(m_realPath), ec);
    auto& files = liveFiles();
    auto it = files.find(m_key);
    if (it != files.end() && it->second.expired())
        files.erase(it);
}

void TableFile::loadDefinition()
{
    m_def = checkedLayout(m_db.get(), fs::path(m_path).stem().string(), tableLabel(m_path));
    for (size_t i = 0; i < m_def.fields.size(); ++i)
        m_fieldPositions.emplace(m_def.fields[i].name, static_cast<int>(i));
}

std::optional<TableDef> readLayout(sqlite3* db, const std::string& name, const std::string& label)
{
    Statement st(db, "SELECT k, v FROM meta", label);
    std::string fields, indexes;
    while (st.step()) {
        const auto k = std::get<std::string>(st.column(0, FieldType::String));
        const auto v = std::get<std::string>(st.column(1, FieldType::String));
        if (k == "fields")
            fields = v;
        else if (k == "indexes")
            indexes = v;
    }
    return parseLayout(fields, indexes, name);
}

std::optional<TableDef> parseLayout(const std::string& fields, const std::string& indexes, const std::string& name)
{
    TableDef def;
    def.name = name;
    for (const auto& cols : splitLines(fields)) {
        FieldDef f;
        if (cols.size() < 3 || !fieldTypeFromName(cols[1], f.type))
            return std::nullopt;
        f.name = cols[0];
        f.size = std::atoi(cols[2].c_str());
        def.fields.push_back(f);
    }
    if (def.fields.empty())
        return std::nullopt;
    for (const auto& cols : splitLines(indexes)) {
        if (cols.size() < 4 || cols[2].size() < 4)
            return std::nullopt;
        IndexDef ix;
        ix.name = cols[0];
        ix.fields = cols[1];
        ix.primary = cols[2][0] == 'P';
        ix.unique = cols[2][1] == 'U';
        ix.descending = cols[2][2] == 'D';
        ix.caseInsensitive = cols[2][3] == 'I';
        ix.descField = cols[3];
        def.indexes.push_back(ix);
    }
    return def;
}

// The length and the first and last eight bytes, each with the bit that tells an
// ASCII letter's case set: names equal in any case hash alike, and a name is
// hashed in a few steps. Other bytes that this folds together, and names alike
// at both ends, are told apart by the comparison.
std::size_t TableFile::NoCaseHash::operator()(const std::string& name) const
{
    constexpr std::uint64_t fold = 0x2020202020202020ull;
    constexpr std::uint64_t mix = 0x9E3779B97F4A7C15ull;
    const std::size_t size = name.size();
    std::uint64_t head = 0, tail = 0;
    std::memcpy(&head, name.data(), std::min<std::size_t>(size, 8));
    if (size > 8)
        std::memcpy(&tail, name.data() + size - 8, 8);
    std::uint64_t h = (size * mix) ^ (head | fold);
    h = (h * mix) ^ (tail | fold);
    h *= mix;
    return static_cast<std::size_t>(h ^ (h >> 32));
}

bool TableFile::NoCaseEqual::operator()(const std::string& a, const std::string& b) const
{
    // Most names are asked for as the layout spells them.
    return a == b || platform::sameNoCase(a, b);
}

int TableFile::fieldIndex(const std::string& name) const
{
    const auto it = m_fieldPositions.find(name);
    return it == m_fieldPositions.end() ? -1 : it->second;
}

Statement& TableFile::prepare(const std::string& sql)
{
    auto it = m_statements.find(sql);
    if (it != m_statements.end()) {
        it->second->reset();
        return *it->second;
    }
    auto owned = std::make_unique<Statement>(m_db.get(), sql, tableLabel(m_path), this);
    Statement& ref = *owned;
    m_statements.emplace(sql, std::move(owned));
    return ref;
}

std::size_t StatementKeyHash::operator()(const StatementKey& key) const
{
    std::size_t h = key.size();
    for (const std::int32_t part : key)
        h = (h ^ static_cast<std::uint32_t>(part)) * 1099511628211ull;
    return h;
}

PreparedStatement& TableFile::addPrepared(const StatementKey& key, StatementText text)
{
    PreparedStatement prepared{std::make_unique<Statement>(m_db.get(), text.sql, tableLabel(m_path), this),
                               std::move(text.from), text.nullTail};
    return m_keyed.emplace(key, std::move(prepared)).first->second;
}

void TableFile::exec(const std::string& sql)
{
    // Asked as a statement's step asks it; only a file only read pays for the look.
    if (m_readOnly != platform::ChangeRefusal::None && Statement(m_db.get(), sql, tableLabel(m_path), this).writes())
        refuseIfReadOnly();
    m_db.exec(sql, tableLabel(m_path));
}

void TableFile::beginUnit(Table* table)
{
    if (m_inUnit)
        fail("Table is already in a transaction");
    checkConnection();
    // A unit on a file only read only reads, so it takes no writer's lock: its
    // writes are refused one by one.
    if (m_readOnly != platform::ChangeRefusal::None) {
        exec("BEGIN");
    } else {
        prepareMark();
        exec("BEGIN IMMEDIATE");
    }
    m_inUnit = true;
    m_unitTable = table;
}

void TableFile::commitUnit()
{
    if (!m_inUnit)
        fail("Table has no transaction to commit");
    exec("COMMIT");
    m_inUnit = false;
    m_unitTable = nullptr;
}

void TableFile::rollbackUnit()
{
    if (!m_inUnit)
        return;
    m_inUnit = false;
    if (Table* owner = std::exchange(m_unitTable, nullptr))
        owner->cancel();
    // Every object's rows read ahead or kept go stale with the rows rolled back.
    bumpGeneration();
    if (!sqlite3_get_autocommit(m_db.get()))
        exec("ROLLBACK");
}

void TableFile::leaveUnit(const Table& table)
{
    if (m_unitTable == &table)
        m_unitTable = nullptr;
}

void TableFile::checkUnit()
{
    refuseIfReadOnly();
    checkWritesAllowed(m_key);
    noteWrite();
    prepareMark();
    if (!m_inUnit)
        if (JobUnit* job = JobUnit::open())
            job->take(shared_from_this());
    checkConnection();
}

void TableFile::prepareMark()
{
    // Told before every write until what was laid at the mark's name is gone;
    // then the log is marked again, as after a commit.
    if (!m_markRefused.empty()) {
        m_logSalts = markLog(m_realPath, 0, descriptor(), &m_markRefused);
        if (!m_markRefused.empty())
            throw EngineError(m_markRefused + "\nTable: " + tableLabel(m_path));
    }
    if (!m_markMade) {
        prepareLogMark(m_realPath, descriptor());
        m_markMade = true;
    }
}

void TableFile::checkConnection() const
{
    const bool connectionInUnit = !sqlite3_get_autocommit(m_db.get());
    if (connectionInUnit && !m_inUnit)
        fail("Table is inside a transaction that has ended: nothing was written");
    if (!connectionInUnit && m_inUnit)
        fail("Table's transaction was rolled back by an error: nothing was written");
}

void TableFile::checkpoint()
{
    if (sqlite3_wal_checkpoint_v2(m_db.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK)
        failSqlite("Cannot write the table's log back into it");
    m_logFrames = 0;
}

void TableFile::refuseIfReadOnly() const
{
    if (m_readOnly != platform::ChangeRefusal::None)
        throw EngineError(readOnlyTableText(tableLabel(m_path), m_readOnly));
}

void TableFile::fail(const std::string& what) const
{
    throw EngineError(what + ".\nTable: " + tableLabel(m_path));
}

void TableFile::failSqlite(const std::string& what) const
{
    if (isDiskFull(m_db.get()))
        throw DiskFull(what + ": " + diskFullText(folderOfFile(m_path)) + ".\nTable: " + tableLabel(m_path));
    refuseIfSqliteWasRefused(m_db.get());
    throw EngineError(what + ": " + sqliteFailureText(m_db.get()) + ".\nTable: " + tableLabel(m_path));
}

}
