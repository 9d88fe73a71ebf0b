// The state behind a table object: its file, walk order, filter, current row,
// edit buffer and the rows read ahead. Internal to the store.
#pragma once
#include "cursor_sql.h"
#include "errors.h"
#include "field_values.h"
#include "table.h"
#include "table_file.h"

#include <deque>
#include <optional>

namespace store {

struct FetchedRow {
    std::int64_t rid;
    Row row;
};

constexpr size_t kFirstBatch = 16;
constexpr size_t kMaxBatch = 1024;
// After a search the next move most often is one row, not the start of a walk;
// a walk that goes on doubles its reads from there.
constexpr size_t kBatchAfterSearch = 2;

struct Table::Impl {
    std::shared_ptr<TableFile> file;
    Order order;
    std::string filterField;
    Value filterValue;

    std::int64_t rid = 0;
    Row row;
    std::uint64_t rowGeneration = 0;

    Row edit;
    Row original;
    std::uint64_t editGeneration = 0;   // the file's when the edit began

    std::deque<FetchedRow> ahead;
    std::uint64_t aheadGeneration = 0;
    size_t batch = kFirstBatch;

    // A dBASE table is read from a private copy; messages name the original.
    std::string snapshot, shownPath;

    const TableDef& def() const { return file->def(); }
    std::string label() const { return tableLabel(shownPath.empty() ? file->path() : shownPath); }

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

    void prepareSql()
    {
        uniqueKeys.clear();
        for (const auto& ix : def().indexes)
            if (ix.primary || ix.unique)
                uniqueKeys.push_back(indexColumns(def(), ix, label()));
        const std::string cols = columnList(def());
        selectSql = "SELECT rid, " + cols + " FROM data WHERE ";
        insertSql = "INSERT INTO data(" + cols + ") VALUES(" + bindMarks(def().fields.size()) + ")";
    }

    std::string filterSql(std::vector<Value>& binds) const
    {
        if (filterField.empty())
            return {};
        const int f = fieldOrThrow(filterField);
        const Value v = toStored(def().fields[static_cast<size_t>(f)], filterValue, label());
        if (store::isEmpty(v))
            return " AND " + columnName(f) + " IS NULL";
        binds.push_back(v);
        return " AND " + columnName(f) + " = ?";
    }

    Row readRow(const Statement& st) const
    {
        Row r;
        r.reserve(def().fields.size());
        for (size_t i = 0; i < def().fields.size(); ++i)
            r.push_back(st.column(static_cast<int>(i) + 1, def().fields[i].type));
        return r;
    }

    void step(Statement& st, std::vector<FetchedRow>& out, size_t limit) const
    {
        try {
            while (out.size() < limit && st.step())
                out.push_back({st.columnInt(0), readRow(st)});
        } catch (const KeyViolation&) {
            throw;
        } catch (const EngineError& e) {
            st.reset();
            throw EngineError(std::string(e.what()) + ".\nTable: " + label());
        }
        st.reset();
    }

    std::vector<FetchedRow> query(const Predicate& p, const Order& walk, size_t limit) const
    {
        std::vector<FetchedRow> out;
        std::vector<Value> binds = p.binds;
        const std::string filter = filterSql(binds);
        const std::string orderBy = " ORDER BY " + orderByClause(def(), walk) + " LIMIT ?";
        Statement& st = file->prepare(selectSql + "(" + p.sql + ")" + filter + orderBy);
        st.bind(st.bindAll(binds), static_cast<std::int64_t>(limit));
        step(st, out, limit);
        if (p.nullTail && out.size() < limit) {
            std::vector<Value> tailBinds;
            const std::string tailFilter = filterSql(tailBinds);
            Statement& tail = file->prepare(selectSql + columnName(walk[0].field) + " IS NULL" + tailFilter + orderBy);
            tail.bind(tail.bindAll(tailBinds), static_cast<std::int64_t>(limit - out.size()));
            step(tail, out, limit);
        }
        return out;
    }

    // A blank number or date in a unique key clashes with another row's blank.
    bool blankKeyTaken(const Row& values, std::int64_t self) const
    {
        for (const auto& key : uniqueKeys) {
            bool blank = false;
            std::vector<Value> probe;
            for (const auto& c : key) {
                probe.push_back(values[static_cast<size_t>(c.field)]);
                blank = blank || store::isEmpty(probe.back());
            }
            if (!blank)
                continue;
            Predicate p = equalKey(def(), key, probe);
            Statement& st = file->prepare("SELECT rid FROM data WHERE " + p.sql + " AND rid <> ? LIMIT 1");
            st.bind(st.bindAll(p.binds), Value{self});
            const bool taken = st.step();
            st.reset();
            if (taken)
                return true;
        }
        return false;
    }

    // The next row in storage order after row id `after` (0: the first row).
    // A damaged stretch of the file is passed over: probe further and further
    // ahead until a read works, then narrow down to where reading starts
    // working again, so only the rows on unreadable pages are lost.
    std::vector<FetchedRow> readPast(std::int64_t after) const
    {
        const Order order = storageOrder();
        std::vector<FetchedRow> rows;
        auto readAfter = [&](std::int64_t id) {
            try {
                rows = query(afterKey(def(), order, {Value{id}}, true), order, 1);
                return true;
            } catch (const EngineError&) {
                return false;
            }
        };
        if (readAfter(after))
            return rows;
        std::int64_t bad = after, good = -1;
        for (std::int64_t step = 1; step > 0 && step < (std::int64_t(1) << 40); step *= 2) {
            if (readAfter(after + step)) {
                good = after + step;
                break;
            }
            bad = after + step;
        }
        if (good < 0)
            return {};
        std::vector<FetchedRow> found = rows;
        while (good - bad > 1) {
            const std::int64_t mid = bad + (good - bad) / 2;
            if (readAfter(mid)) {
                good = mid;
                found = rows;
            } else {
                bad = mid;
            }
        }
        return found;
    }

    // Up to `limit` rows that follow the given row in `walk`.
    std::vector<FetchedRow> rowsAfter(const Order& walk, std::int64_t id, const Row& r, size_t limit) const
    {
        return query(afterKey(def(), walk, keyOf(walk, id, r), true), walk, limit);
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
        row = std::move(fr.row);
        rowGeneration = file->generation();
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
        Statement& st = file->prepare(selectSql + "rid = ?");
        st.bind(1, Value{id});
        std::vector<FetchedRow> out;
        step(st, out, 1);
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
