// A table object: bound by alias (or folder) and table name, opened, walked in
// the order of an index, searched by key and written row by row. Each posted row
// is on disk at once; several objects on one file share one connection and see
// each other's posts at the next move or read.
#pragma once
#include "table_def.h"
#include "value.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace store {

struct FetchedRow;

// A row's identity in its table: it stays with the row through edits, moves in
// any order and writes to other rows. A default bookmark names no row. A
// bookmark of a deleted row may come to name a row appended after it, so a holder
// that saw rows go reads them again.
class Bookmark {
public:
    Bookmark() = default;
    bool isSet() const { return m_row != 0; }
    bool operator==(const Bookmark&) const = default;
    std::size_t hash() const { return std::hash<std::int64_t>()(m_row); }

private:
    friend class Table;
    friend class ColumnWalk;
    explicit Bookmark(std::int64_t row) : m_row(row) {}
    std::int64_t m_row = 0;
};

class Table {
public:
    enum class State { Inactive, Browse, Edit, Insert };

    Table();
    Table(const std::string& database, const std::string& tableName);
    ~Table();
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    // Binding. The database is an alias name or a folder path. Changing either
    // while open throws EngineError.
    void setDatabase(const std::string& aliasOrFolder);
    const std::string& database() const { return m_database; }
    void setTableName(const std::string& name);
    const std::string& tableName() const { return m_tableName; }
    std::string folder() const;     // the folder the file lies in: the database's, or where its alias places the table
    // A dBASE table: its alias has the Dbase driver or its name ends in ".dbf".
    // It is read only; writes raise EngineError.
    bool isDbase() const;
    std::string filePath() const;   // the table's main file, matched without regard to case

    // Whether the main file is there (itself or at the end of its links): a plain
    // look that never throws. False for an invalid name and for a name that leads
    // to no file (a link to nothing, a link loop, a folder), which opening or
    // making the table then refuses by name (table_presence.h).
    bool exists() const noexcept;
    // Creates the table from the definition, replacing any table of that name.
    // The definition's own name is ignored; the object's table name is used.
    void createTable(const TableDef& def);
    // The same, born holding these rows (fields a row does not name stay empty),
    // written in the same commit as the layout: a kill never leaves the table
    // there without them. EngineError naming the field for a value it cannot
    // take, with nothing created.
    void createTable(const TableDef& def, const std::vector<std::vector<std::pair<std::string, Value>>>& rows);
    void emptyTable();              // rows go, layout stays; the table may be open or closed

    // A table file that may only be read where it lies (read_only_place.h: its
    // owner marked it read-only, this user may not write it, or its folder or
    // disk takes no write) opens for reading: every write to it (append, edit,
    // delete, post, emptying, rebuilding, creating it anew) raises EngineError
    // naming the file and how to make it writable, before anything is written.
    void open();
    // Whether the open table's file may only be read where it lies (marked
    // read-only, or in a folder or on a disk that takes no write): every write
    // to it is refused, so work that only tidies it leaves it as it is. False
    // while closed.
    bool onlyRead() const;
    void openExclusive();           // refused while another object holds the file
    void close();                   // drops an unposted edit
    bool isOpen() const { return m_state != State::Inactive; }
    bool isExclusive() const { return m_exclusive; }
    State state() const { return m_state; }
    const TableDef& definition() const;
    bool hasField(const std::string& field) const;

    // Order: an index by name ("" = primary key, else append order) or a field list.
    void setIndexName(const std::string& indexName);
    const std::string& indexName() const { return m_indexName; }
    void setIndexFieldNames(const std::string& fields);
    // Rows in the order the file stores them, through no index, one read at a
    // time: what a damaged table still yields up to its first unreadable row.
    void setStorageOrder();
    void rebuildIndexes();          // exclusive open only

    // Only rows whose field holds this value (text compared as stored).
    void setFilter(const std::string& field, const Value& value);
    void clearFilter();

    std::int64_t recordCount();
    bool isEmpty();

    void first();
    void last();
    void next();
    void prior();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool hasRow() const { return m_hasRow; }

    // The current row's bookmark (the row being edited while one is); none
    // without a row or while a new row is being filled.
    Bookmark bookmark() const;
    // Moves to the bookmarked row, posting an edit first as every move does; false,
    // the cursor unmoved, when the row has gone or the filter hides it.
    bool gotoBookmark(const Bookmark& mark);

    // Changes whenever any table object of the program writes to this table's file
    // (a post, a delete, emptying it, a unit rolled back): a reader keeping rows
    // compares two stamps to know whether they may be out of date. 0 while closed.
    std::uint64_t changeStamp() const;
    // True when the current order or the filter reads the field, so that changing
    // it can move the row to another place or out of sight.
    bool orderUses(const std::string& field) const;

    // Searches in the order of the current index on its leading fields, one value
    // per field. findKey moves to the first exact match (false: cursor unmoved);
    // findNearest to the first row at or after the key (past the end: last row, eof).
    bool findKey(const std::vector<Value>& key);
    bool findNearest(const std::vector<Value>& key);
    // Whether findKey would find the key, the cursor left where it is (an edit is
    // posted first all the same): one look into the index, no row read.
    bool containsKey(const std::vector<Value>& key);

    // Reads of the current row (or the row being edited). Unknown field: EngineError.
    Value value(const std::string& field) const;
    bool isNull(const std::string& field) const;
    std::string asString(const std::string& field) const;
    std::int64_t asInteger(const std::string& field) const;
    double asFloat(const std::string& field) const;
    double asCurrency(const std::string& field) const;
    // Money in whole ten-thousandths (store/money.h), as a Currency field holds it;
    // empty reads 0. Another number field is rounded to the nearest ten-thousandth,
    // a text field read as a decimal (EngineError when it is none).
    std::int64_t asMoney(const std::string& field) const;
    double asDateTime(const std::string& field) const;   // day count; empty reads 0

    // Writes into the row being edited or appended; EngineError outside Edit/Insert.
    // Text that is not UTF-8 is read as Windows-1252, then cut to the field width in
    // characters. A text that is not a number for a number field, or a value the
    // field's type cannot hold (an Integer beyond 32 bits, money beyond 64 bits of
    // ten-thousandths, a date outside 01/01/0001..12/31/9999, a NaN), raises
    // EngineError naming the field, and the row keeps what it had.
    void setValue(const std::string& field, const Value& value);
    void setString(const std::string& field, const std::string& text) { setValue(field, text); }
    void setInteger(const std::string& field, std::int64_t v) { setValue(field, v); }
    void setFloat(const std::string& field, double v) { setValue(field, v); }
    void setDateTime(const std::string& field, double days) { setValue(field, days); }
    // Ten-thousandths into a Currency field as they are; another field takes the amount.
    void setMoney(const std::string& field, std::int64_t tenThousandths);
    void clearField(const std::string& field) { setValue(field, Value{}); }

    void append();        // a blank row to fill; posted in key order
    void insert();        // same as append: rows take their place from the key
    void edit();
    // KeyViolation on a duplicate key, nothing written. An edit of a row that
    // another object changed or deleted since the edit began raises EngineError
    // ("Record was changed by another user", "Record was deleted by another
    // user"): nothing is written, the edit is dropped and the row read again.
    void post();
    void cancel();
    void deleteRow();     // moves to the following row

    // Rows are durable at post; kept so callers can say where they want a flush.
    void flush() {}
    void setAfterPost(std::function<void(Table&)> hook) { m_afterPost = std::move(hook); }

    // Internal: the store drops the connection of a file it is about to move or delete.
    void forceClose();
    // Internal: open on the file whose platform::canonicalPath this is (a dBASE
    // table on its original, not on the copy it reads).
    bool isOpenOn(const std::string& canonicalPath) const;

private:
    friend class Transaction;
    struct Impl;
    friend struct Impl;
    void checkActive(const char* what) const;
    void checkBrowseMode();
    void moveToEnd(bool start);
    // Moves to the first row a search found; false, the cursor unmoved, when it found none.
    bool moveToFound(std::vector<FetchedRow>& rows);
    void checkWritable() const;
    void checkRowUnchanged();
    void dropSnapshot();
    void loadRow(bool forceReload = false) const;
    // The stored value of a field in the row being read or edited; nullptr when there is no row.
    const Value* cell(const std::string& field, const FieldDef*& def) const;

    std::string m_database, m_tableName, m_indexName, m_indexFields;
    bool m_storageOrder = false;
    State m_state = State::Inactive;
    bool m_exclusive = false;
    bool m_eof = true, m_bof = true, m_hasRow = false;
    std::function<void(Table&)> m_afterPost;
    std::unique_ptr<Impl> m_impl;
};

class TableFile;

// Groups writes into one unit: rolled back unless committed. Table objects on
// one file share its connection, so the unit holds every post made to that file
// while it is open, through any object. The unit belongs to the file, not to
// the object it was begun on: closing that object inside it ends nothing, and
// its end rolls back (or commits) whatever was posted through any object. While
// it is open the file is neither moved, deleted nor made again. Begun while a
// job unit is open (job_unit.h), it is part of the job's: its commit waits for
// the job's, and left uncommitted it stops the job from committing at all.
class Transaction {
public:
    explicit Transaction(Table& table);   // EngineError when the file is already in one
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    std::shared_ptr<TableFile> m_file;
    bool m_done = false;
    bool m_inJob = false;   // part of a job's unit (job_unit.h), which commits it
};

}

template <>
struct std::hash<store::Bookmark> {
    std::size_t operator()(const store::Bookmark& mark) const { return mark.hash(); }
};
