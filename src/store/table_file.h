// One table file held open by the program: one SQLite connection shared by every
// table object on that file, its layout, cached statements and a write counter
// that tells cursors when their read-ahead went stale. Internal to the store.
#pragma once
#include "open_lock.h"
#include "platform/held_folders.h"
#include "read_only_place.h"
#include "table_def.h"
#include "table_header.h"
#include "table_label.h"
#include "value.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace store {

class ReachedFile;
class Table;

// A row as the file stores it: strings as text ("" for empty), every other
// type as int64 (Currency in ten-thousandths, dates in milliseconds) or double,
// monostate for empty.
using Row = std::vector<Value>;

// An SQLite connection owned by one object and closed when it goes.
class Connection {
public:
    // Opens the file with the SQLite open flags; EngineError naming `label` when refused.
    Connection(const std::string& path, int flags, const std::string& label);
    ~Connection();
    Connection(Connection&& other) noexcept;
    Connection& operator=(Connection&&) = delete;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    sqlite3* get() const { return m_db; }
    // Closes it now; statements on it must be gone.
    void close();
    // Runs SQL without results; EngineError naming `label` when it fails.
    void exec(const std::string& sql, const std::string& label) const;

private:
    sqlite3* m_db = nullptr;
};

class TableFile;

// A prepared statement, finalized when it goes. It must go before its connection.
class Statement {
public:
    // EngineError naming `label` when SQLite cannot prepare the SQL. A statement
    // on `file` that would write (as SQLite judges it) asks the file's
    // refuseIfReadOnly before each step: no statement writes a file only read,
    // whatever path it comes by.
    Statement(sqlite3* db, const std::string& sql, const std::string& label, const TableFile* file = nullptr);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void bind(int pos, const Value& v);
    // Binds the values in order from position `first`; returns the next free position.
    int bindAll(const std::vector<Value>& values, int first = 1);
    // As bind and bindAll, without copying text: the caller keeps the values
    // unchanged until the statement has been stepped and reset.
    void bindHeld(int pos, const Value& v);
    int bindAllHeld(const std::vector<Value>& values, int first = 1);
    // True while a row is ready. A failure throws EngineError (KeyViolation for a
    // duplicate key) with SQLite's message, and the statement is reset.
    bool step();
    void reset();
    // Whether stepping it writes the file it was made for.
    bool writes() const { return m_writes != nullptr; }
    std::int64_t columnInt(int col) const;
    Value column(int col, FieldType type) const;
    // As column, into a value kept from an earlier read: text already there
    // keeps its memory.
    void readColumn(int col, FieldType type, Value& into) const;

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
    const TableFile* m_writes = nullptr;   // the file it writes, when it writes
};

// What a cached statement is, in place of its text: its kind, then the numbers
// that shape the text (columns, directions, which key values are blank). Finding
// it hashes a few numbers instead of the SQL, and the SQL is only built once.
using StatementKey = std::vector<std::int32_t>;

struct StatementKeyHash {
    std::size_t operator()(const StatementKey& key) const;
};

// The text of a keyed statement and where its leading placeholders take their
// values from (see Predicate).
struct StatementText {
    StatementText(std::string text, std::vector<int> placeholders = {}, bool tail = false)
        : sql(std::move(text)), from(std::move(placeholders)), nullTail(tail)
    {
    }
    std::string sql;
    std::vector<int> from;
    bool nullTail;
};

struct PreparedStatement {
    std::unique_ptr<Statement> statement;
    std::vector<int> from;
    bool nullTail = false;
};

class TableFile : public std::enable_shared_from_this<TableFile> {
public:
    // Opens the file (which must be a table of ours) or returns the live handle.
    // What lies beside a file nobody has open is dealt with first (side_files.h):
    // an EngineError names anything set aside, and the next acquire opens the
    // file. A file another program has open is shared with it as it is. A file
    // with a second name on the disk is refused (OpenLock::refuseSecondName). A
    // file that may only be read where it lies (read_only_place.h, read here once)
    // is opened for reading only, so that nothing is written or made beside it, and
    // every write is refused by name (refuseIfReadOnly). Of such a file in a
    // writable folder, a log of its own is read through, not folded in; in a
    // read-only folder or on a read-only disk a log holding a commit cannot be read
    // through, and the file is refused by name rather than shown without its rows.
    // A file holding anything the store does not make is refused by name
    // (SchemaRefusal, table_schema.h) before anything of it is read or written.
    static std::shared_ptr<TableFile> acquire(const std::string& path);
    // The live handle of a file, if any table object holds it.
    static std::shared_ptr<TableFile> live(const std::string& path);
    // A file that must survive a power cut, or a private copy that goes at close
    // and is worth no waiting on the disk.
    enum class Durability { Kept, Scratch };
    // The rows a new file is born with, as the file stores them (field_values.h):
    // each call fills `row` with the next one and returns true, false after the last.
    using RowFeed = std::function<bool(Row& row)>;
    // Writes a new table file at path (replacing one there), empty or holding the
    // feed's rows, written in the same commit as its layout. It has what an
    // earlier file there had (mode, owner, group, ACL), else the mode any new
    // file of the folder gets. One there marked read-only, a folder so marked or
    // a file this user may not write is refused by name before anything is written.
    // A link to a table file of this program, made by this user or root, is
    // followed: the new file takes the linked file's place and the link stays. Any
    // other name that is there but leads to no such table is refused by name
    // (tableFileAt), and nothing is written through it.
    static void create(const std::string& path, const TableDef& def, Durability durability = Durability::Kept,
                       const RowFeed& rows = nullptr);
    // Writes a file's log back into it, so its main file is complete on its own;
    // EngineError when that fails, since the main file alone would lack rows, when
    // a transaction holds the file, when another program has it open, or when a
    // side file was set aside or the file has a second name; a file marked
    // read-only is refused by name only while a log beside it holds a commit,
    // since folding it in would write the file. The lock returned
    // keeps other programs from opening a file not held here until it goes.
    static OpenLock settle(const std::string& path);
    // As settle, for a file of ours nobody in this program holds, reached and held
    // by the caller (reached_file.h) for a connection of its own: SQLite must then
    // open the very file the lock holds, while `reached` lives.
    static OpenLock settle(ReachedFile& reached, const std::string& label);
    // Stops when another program has the file open, for a change to the file
    // itself; the lock returned keeps it so until it goes. A file this program
    // holds, or none at all, takes no lock.
    static OpenLock holdAlone(const std::string& path);
    // True when the file's header says it is a table of ours (isOurTableFile).
    static bool isOurs(const std::string& path, std::string* why = nullptr) { return isOurTableFile(path, why); }

    ~TableFile();
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    const std::string& path() const { return m_path; }
    // platform::canonicalPath(path()) as it was at the opening: the file's key among the live ones.
    const std::string& key() const { return m_key; }
    const TableDef& def() const { return m_def; }
    // Field position by name without regard to case, -1 when absent; a hash look-up,
    // since every read and write of a field goes through it.
    int fieldIndex(const std::string& name) const;
    sqlite3* db() const { return m_db.get(); }
    // The main file, open for reading while the handle lives.
    int descriptor() const { return m_lock.descriptor(); }
    // EngineError (readOnlyTableText) when the file could only be read where it
    // lay when it was opened: called before any write.
    void refuseIfReadOnly() const;
    // Whether the file could only be read where it lay when it was opened.
    bool onlyRead() const { return m_readOnly != platform::ChangeRefusal::None; }

    // A cached prepared statement, reset and ready for binding.
    Statement& prepare(const std::string& sql);
    // The cached statement of `key`, made from the text `make()` gives the first
    // time it is asked for; reset and ready for binding.
    template <class Make>
    PreparedStatement& prepare(const StatementKey& key, Make&& make)
    {
        if (const auto it = m_keyed.find(key); it != m_keyed.end()) {
            it->second.statement->reset();
            return it->second;
        }
        return addPrepared(key, make());
    }
    void exec(const std::string& sql);
    [[noreturn]] void fail(const std::string& what) const;
    [[noreturn]] void failSqlite(const std::string& what) const;

    std::uint64_t generation() const { return m_generation; }
    void bumpGeneration() { ++m_generation; }

    int users = 0;
    Table* exclusiveOwner = nullptr;

    // The unit of work of `Transaction` or of a job (job_unit.h), held by the
    // file's connection. The object it was begun on, if any, has its unposted row
    // dropped at a rollback, if still open.
    void beginUnit(Table* table);
    void commitUnit();
    void rollbackUnit();
    void leaveUnit(const Table& table);   // the object closes; the unit goes on
    bool inUnit() const { return m_inUnit; }
    // Before every write: a file opened for reading only is refused by name; a file
    // outside a unit joins the job open in this program, if any. Then the connection must be inside a unit exactly when a
    // `Transaction` or a job holds one, or the write would commit alone what
    // belongs to a unit, or vanish with a unit nobody ends. EngineError, nothing written.
    void checkUnit();

    // Writes the log back into the main file; EngineError when it cannot.
    void checkpoint();

private:
    TableFile(std::string path, platform::FolderHold folder, OpenLock lock, Connection db);
    void loadDefinition();
    // The connection is inside a unit exactly when this file holds one.
    void checkConnection() const;
    // Before the first write: the log's mark is made while a full disk can still
    // refuse the write (side_files.h).
    void prepareMark();
    // After each commit: marks a log begun anew as this file's, and writes the log
    // back into the file once it has grown long.
    static int afterCommit(void* self, sqlite3* db, const char* name, int frames);

    std::string m_path, m_key;
    std::string m_realPath;   // as the walk found it at the opening: where SQLite and its side files are
    platform::FolderHold m_folder;   // the folder the walk reached, held until the connection has closed
    OpenLock m_lock;   // let go after the connection has closed
    Connection m_db;   // declared before the statements, which go first
    TableDef m_def;
    // Field name -> position, hashed and compared without regard to case, so a
    // look-up neither copies nor lowers the name it is given.
    struct NoCaseHash {
        std::size_t operator()(const std::string& name) const;
    };
    struct NoCaseEqual {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::unordered_map<std::string, int, NoCaseHash, NoCaseEqual> m_fieldPositions;
    PreparedStatement& addPrepared(const StatementKey& key, StatementText text);

    std::unordered_map<std::string, std::unique_ptr<Statement>> m_statements;
    std::unordered_map<StatementKey, PreparedStatement, StatementKeyHash> m_keyed;
    std::uint64_t m_generation = 1;
    bool m_inUnit = false;
    bool m_markMade = false;         // the log's mark is there to be overwritten (side_files.h)
    platform::ChangeRefusal m_readOnly = platform::ChangeRefusal::None;   // else opened for reading only: see acquire
    Table* m_unitTable = nullptr;
    int m_logFrames = 0;             // frames in the log after the last commit; 0 after a checkpoint
    std::string m_markRefused;       // what lay at the log's mark instead of a file, told before the next write
    std::uint64_t m_logSalts = 0;    // the salts of the log last marked
};

// A layout as a table file's meta rows spell it ("fields" and "indexes"); none
// when the texts are damaged.
std::optional<TableDef> parseLayout(const std::string& fields, const std::string& indexes, const std::string& name);
// The "indexes" meta row's text for the layout's indexes, as parseLayout reads it.
std::string serializeIndexes(const TableDef& def);
// A field or index name the meta rows can hold: not empty, no control character.
// EngineError "Invalid <what> name" naming `label` otherwise.
void checkName(const std::string& name, const std::string& what, const std::string& label);
// The layout the file's meta rows spell, read through `db`; none when the texts are
// damaged, EngineError naming `label` when the rows cannot be read. Only for a file
// whose schema was checked (checkedLayout, table_schema.h): meta may be anything.
std::optional<TableDef> readLayout(sqlite3* db, const std::string& name, const std::string& label);

// Column name of field i in the data table; user names never reach the SQL text.
std::string columnName(int field);
// The columns of every field of the layout, in order: "c0, c1, c2".
std::string columnList(const TableDef& def);
// " AND c0 IS ? AND c1 IS ?": every field of the layout as bound, in order.
std::string unchangedSql(const TableDef& def);
// `count` bind marks: "?, ?, ?".
std::string bindMarks(std::size_t count);
// The statement that adds a row of every field, bound in order.
std::string insertRowSql(const TableDef& def);
// The SQLite name of the layout's index at `position` (0 for the first).
std::string sqlIndexName(int position);
// SQLite's name (a URI) for the file at `path` read as it lies, taking no lock
// and making nothing beside it: what SQLite would write in a log or take from
// one is left alone. Every byte of the path reaches SQLite as it is.
std::string immutableUri(const std::string& path);
// Removes the files SQLite keeps beside a table file (log, shared memory, journal)
// and the program's mark of its log: left behind, they would be taken for the
// next file of that name's own.
void removeSideFiles(const std::string& path);

}
