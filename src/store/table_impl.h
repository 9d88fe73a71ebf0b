// The state behind a table object: its file, walk order, filter, current row,
// edit buffer and the rows read ahead. Internal to the store.
#pragma once
#include "cursor_sql.h"
#include "errors.h"
#include "field_values.h"
#include "table.h"
#include "table_file.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

namespace store {

struct FetchedRow {
    std::int64_t rid;
    Row row;
    // False when only some fields were copied out of the file's row (see `taken`).
    bool whole = true;
};

constexpr size_t kFirstBatch = 16;
constexpr size_t kMaxBatch = 1024;
// After a search the next move most often is one row, not the start of a walk;
// a walk that goes on doubles its reads from there.
constexpr size_t kBatchAfterSearch = 2;

// The kinds of keyed statement a table object prepares (StatementKey's first number).
// Update guards on the whole row as read, UpdateSet on the fields it sets.
enum class StatementKind : std::int32_t {
    Select = 1, NullTail, ById, BlankKey, Insert, Update, UpdateSet, Delete, FindAhead
};

// The reads and writes of rows of one open file, with an optional filter: what a
// table object and a walk over some of its fields share.
struct TableReader {
    std::shared_ptr<TableFile> file;
    std::string filterField;
    Value filterValue;
    // A dBASE table is read from a private copy; messages name the original.
    std::string shownPath;

    const TableDef& def() const { return file->def(); }
    const std::string& label() const { return tableLabel(shownPath.empty() ? file->path() : shownPath); }

    int fieldOrThrow(const std::string& name) const
    {
        const int f = file->fieldIndex(name);
        if (f < 0)
            throw EngineError("Field '" + name + "' not found.\nTable: " + label());
        return f;
    }

    // Built once per opening: every read and write names all columns.
    std::string selectSql, insertSql;
    // Columns of every primary or unique index. SQLite lets NULLs repeat in a
    // unique index; the engine counts a blank key value like any other.
    std::vector<Order> uniqueKeys;
    // The keys of the statements being looked up, kept to reuse their memory.
    mutable StatementKey scratchKey, writeKey;
    // Rows let go of, whose memory the next rows read take: a row of many
    // fields is a large block, and a large heap makes each new one dear.
    mutable std::vector<Row> spareRows;

    void prepareSql()
    {
        uniqueKeys.clear();
        for (const auto& ix : def().indexes)
            if (ix.primary || ix.unique)
                uniqueKeys.push_back(indexColumns(def(), ix, label()));
        selectSql = "SELECT rid, " + columnList(def()) + " FROM data WHERE ";
        insertSql = insertRowSql(def());
    }

    // The filter's column and its value as stored; column -1 without a filter.
    struct FilterValue {
        int field = -1;
        Value stored;
    };
    FilterValue filter() const;
    static void addFilterKey(StatementKey& key, const FilterValue& filter);
    static std::string filterSql(const FilterValue& filter);
    // Binds the filter's value, if it takes one, at `pos`; returns the next free position.
    static int bindFilter(Statement& st, const FilterValue& filter, int pos);

    // `columns` lists the fields a read takes, in the order the fetched rows hold
    // them; nullptr takes every field.
    using Columns = std::vector<int>;
    // `taken` lists the only fields copied out, each to its place in a row as
    // wide as the layout; the other places keep what they held, and the row is
    // not whole. A statement read either way selects the row id and then those
    // fields alone, in that order: every column selected costs a decoding of the
    // row's record.
    std::string selectedColumns(const Columns* columns) const;   // "rid, c0, ..."
    std::string selectText(const Columns* columns) const;
    Row readRow(const Statement& st, const Columns* columns, const Columns* taken = nullptr) const;
    // With `hitColumn` set, a first row whose value there is false ends the read
    // untaken.
    void step(Statement& st, std::vector<FetchedRow>& out, size_t limit, const Columns* columns = nullptr,
              int hitColumn = -1, const Columns* taken = nullptr) const;

    // Up to `limit` rows in `walk` from a key (stored values) on its leading columns.
    enum class Seek : std::int32_t { All, After, AtOrAfter, Equal };
    std::vector<FetchedRow> query(Seek seek, const std::vector<Value>& key, const Order& walk, size_t limit,
                                  const Columns* columns = nullptr, const Columns* taken = nullptr) const;
    // The first row equal to a key (stored values) in `walk` and the row after
    // it, in one statement, so a find followed by a move to the next row reads
    // the file once: none found, or the found row and at most one more. No value
    // when the order cannot be read this way (a descending nullable lead).
    std::optional<std::vector<FetchedRow>> findWithNext(const std::vector<Value>& key, const Order& walk,
                                                        const Columns* taken = nullptr) const;

    // The UPDATE of the fields an Update or UpdateSet key lists (after its kind,
    // ascending), then the row id, then the stored values its kind guards on:
    // ready for binding. Over a row another program changed it changes nothing.
    Statement& updateStatement(const StatementKey& changed) const;
    // Runs a write; its errors name the table.
    void runWrite(Statement& st) const;

    // A blank number or date in a unique key clashes with another row's blank.
    bool blankKeyTaken(const Row& values, std::int64_t self) const;

    // The next row in storage order after row id `after` (0: the first row),
    // past any damaged stretch of the file.
    std::vector<FetchedRow> readPast(std::int64_t after) const;

    // The row of this id, through the filter when asked; none when it has gone or is hidden.
    std::vector<FetchedRow> readById(std::int64_t id, bool filtered) const;
};

struct Table::Impl : TableReader {
    Order order;

    std::int64_t rid = 0;
    Row row;
    std::uint64_t rowGeneration = 0;
    // A walk or a search copies out of each row only the fields the object has
    // read since it opened, and those of its order: `row` holds those alone while
    // not whole, and is read whole from the file when another field is asked
    // for. Every row not whole, current or ahead, was read with `walkTaken`.
    bool rowWhole = true;
    std::vector<char> fieldRead;   // per field: read by the caller
    Columns walkTaken;             // ascending; empty: every field
    bool walkTakenStale = true;    // to be chosen again at the next read of rows
    bool editsRows = false;        // an edit began on a row not whole: take whole rows

    Row edit;                           // `row` keeps the original while an edit runs
    std::uint64_t editGeneration = 0;   // the file's when the edit began

    std::deque<FetchedRow> ahead;
    std::uint64_t aheadGeneration = 0;
    size_t batch = kFirstBatch;
    // The current row came from a find; and the last find was followed by a
    // move to the next row, so the next find reads that row along.
    bool found = false;
    bool nextAfterFind = false;

    std::string snapshot;   // the private copy of a dBASE table

    // Up to `limit` rows that follow the given row in `walk`.
    std::vector<FetchedRow> rowsAfter(const Order& walk, std::int64_t id, const Row& r, size_t limit) const
    {
        return query(Seek::After, keyOf(walk, id, r), walk, limit);
    }

    // Rows a walk or a search reads (`read` given the fields to take, nullptr
    // for all): only the fields read so far and those of the order, when that
    // leaves any out.
    template <class Read>
    auto readTaking(Read&& read)
    {
        Columns chosen;
        if (walkTakenStale)
            chosen = chooseWalkTaken();
        const Columns& take = walkTakenStale ? chosen : walkTaken;
        auto rows = read(take.empty() ? nullptr : &take);
        // Without a row read the current row stays, holding the fields it was read with.
        if (walkTakenStale && hasRows(rows)) {
            walkTaken = std::move(chosen);
            walkTakenStale = false;
        }
        return rows;
    }
    static bool hasRows(const std::vector<FetchedRow>& rows) { return !rows.empty(); }
    static bool hasRows(const std::optional<std::vector<FetchedRow>>& rows) { return rows && !rows->empty(); }

    // The rows a walk takes next, past the current row in its order.
    std::vector<FetchedRow> walkOn(size_t limit)
    {
        return readTaking([&](const Columns* take) {
            return query(Seek::After, keyOf(order, rid, row), order, limit, nullptr, take);
        });
    }

    Columns chooseWalkTaken() const
    {
        if (editsRows)
            return {};
        std::vector<char> take = fieldRead;
        for (const auto& c : order)
            if (c.field >= 0)
                take[static_cast<size_t>(c.field)] = 1;
        Columns out;
        for (size_t f = 0; f < take.size(); ++f)
            if (take[f])
                out.push_back(static_cast<int>(f));
        if (out.size() == take.size())
            out.clear();
        return out;
    }

    // The caller reads a field. One the rows of the walk left out makes the
    // current row read whole, and the rows read ahead, which lack it too, go.
    void noteRead(int field)
    {
        auto& seen = fieldRead[static_cast<size_t>(field)];
        if (seen)
            return;
        seen = 1;
        if (walkTaken.empty() || std::binary_search(walkTaken.begin(), walkTaken.end(), field))
            return;
        walkTakenStale = true;
        makeWhole();
        dropAhead();
    }

    // The current row with every field, as the file holds it now. Of a row
    // deleted meanwhile, the fields left out read blank.
    void makeWhole()
    {
        if (rowWhole)
            return;
        // Still the row a search found, for the move after it.
        const bool wasFound = found;
        // The fields copied out keep the values the caller has seen, so an edit
        // begun now is still refused at its post when another program changed them.
        std::vector<Value> seen;
        seen.reserve(walkTaken.size());
        for (const int f : walkTaken)
            seen.push_back(row[static_cast<size_t>(f)]);
        if (reloadCurrent()) {
            for (size_t i = 0; i < walkTaken.size(); ++i)
                row[static_cast<size_t>(walkTaken[i])] = std::move(seen[i]);
            found = wasFound;
            return;
        }
        const auto& fields = def().fields;
        for (size_t f = 0; f < fields.size(); ++f)
            if (!std::binary_search(walkTaken.begin(), walkTaken.end(), static_cast<int>(f)))
                row[f] = blankStored(fields[f]);
        rowWhole = true;
    }

    // A walk that edits its rows needs each whole, for the edit's original: the
    // rows are read whole from here on rather than read again one by one.
    void editBegins()
    {
        if (rowWhole)
            return;
        makeWhole();
        editsRows = true;
        walkTakenStale = true;
        dropAhead();
    }

    // A new order: the current row must hold its fields, and the walk takes them.
    void orderChanged()
    {
        makeWhole();
        walkTakenStale = true;
        dropAhead();
    }

    // At each opening nothing has been read yet.
    void forgetReads()
    {
        fieldRead.assign(def().fields.size(), 0);
        walkTaken.clear();
        walkTakenStale = true;
        editsRows = false;
        rowWhole = true;
    }

    std::vector<Value> keyOf(const Order& o, std::int64_t id, const Row& r) const
    {
        std::vector<Value> key;
        key.reserve(o.size());
        for (const auto& c : o)
            key.push_back(c.field < 0 ? Value{id} : r[static_cast<size_t>(c.field)]);
        return key;
    }

    void setCurrent(FetchedRow&& fr)
    {
        rid = fr.rid;
        rowWhole = fr.whole;
        std::swap(row, fr.row);
        if (spareRows.size() < kMaxBatch)
            spareRows.push_back(std::move(fr.row));
        rowGeneration = file->generation();
        found = false;
    }

    bool aheadValid() const { return !ahead.empty() && aheadGeneration == file->generation(); }

    void dropAhead(size_t nextBatch = kFirstBatch)
    {
        ahead.clear();
        batch = nextBatch;
    }

    void keepAhead(std::vector<FetchedRow>& rows, size_t from)
    {
        ahead.clear();
        for (size_t i = from; i < rows.size(); ++i)
            ahead.push_back(std::move(rows[i]));
        aheadGeneration = file->generation();
    }

    // The row as the file holds it now; none when it has gone.
    std::optional<FetchedRow> readStored(std::int64_t id) const
    {
        std::vector<FetchedRow> out = readById(id, false);
        if (out.empty())
            return std::nullopt;
        return std::move(out[0]);
    }

    bool reloadCurrent()
    {
        auto now = readStored(rid);
        if (!now)
            return false;
        setCurrent(std::move(*now));
        return true;
    }

    std::vector<Value> searchKey(const std::vector<Value>& key) const
    {
        size_t fields = 0;
        while (fields < order.size() && order[fields].field >= 0)
            ++fields;
        if (key.size() > fields || key.empty())
            throw EngineError("Search key has " + std::to_string(key.size()) + " values for an order of "
                              + std::to_string(fields) + " fields.\nTable: " + label());
        std::vector<Value> out;
        for (size_t i = 0; i < key.size(); ++i)
            out.push_back(toStored(def().fields[static_cast<size_t>(order[i].field)], key[i], label()));
        return out;
    }
};

}
