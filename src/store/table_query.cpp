// The reads a table object makes of its file: a statement per shape of search,
// prepared once and found again by its key, and the rows it gives.
#include "table_impl.h"

namespace store {

namespace {

using Kind = StatementKind;

// The length goes in ahead of the columns, so a short order followed by other key parts cannot be
// taken for a longer one. The flags share one number: 0 for plain ascending, 1 descending, 2
// without case, 3 for both.
void addOrderKey(StatementKey& key, const Order& order)
{
    key.push_back(static_cast<std::int32_t>(order.size()));
    for (const auto& c : order) {
        key.push_back(c.field);
        key.push_back((c.descending ? 1 : 0) | (c.noCase ? 2 : 0));
    }
}

// -1 stands for every field. No list has that length, so it stays apart from an empty list, which
// adds 0.
void addColumnsKey(StatementKey& key, const std::vector<int>* columns)
{
    if (!columns) {
        key.push_back(-1);
        return;
    }
    key.push_back(static_cast<std::int32_t>(columns->size()));
    key.insert(key.end(), columns->begin(), columns->end());
}

// The limit is a placeholder and the last one in the text, so a single prepared statement serves
// every batch size, and callers bind it after everything else.
std::string limitedOrder(const TableDef& def, const Order& walk)
{
    return " ORDER BY " + orderByClause(def, walk) + " LIMIT ?";
}

}

TableReader::FilterValue TableReader::filter() const
{
    if (filterField.empty())
        return {};
    const int f = fieldOrThrow(filterField);
    return {f, toStored(def().fields[static_cast<size_t>(f)], filterValue, label())};
}

// Only whether the value is blank goes into the key, not the value itself: that alone changes the
// text filterSql writes, so walks filtered on different values share a statement.
void TableReader::addFilterKey(StatementKey& key, const FilterValue& filter)
{
    key.push_back(filter.field);
    key.push_back(filter.field >= 0 && store::isEmpty(filter.stored) ? 1 : 0);
}

std::string TableReader::filterSql(const FilterValue& filter)
{
    if (filter.field < 0)
        return {};
    // In SQL "= NULL" is true for no row, so a blank filter needs its own wording. It takes no
    // placeholder, and bindFilter tests the same condition; the two must change together or later
    // bindings land one place off.
    if (store::isEmpty(filter.stored))
        return " AND " + columnName(filter.field) + " IS NULL";
    return " AND " + columnName(filter.field) + " = ?";
}

int TableReader::bindFilter(Statement& st, const FilterValue& filter, int pos)
{
    if (filter.field >= 0 && !store::isEmpty(filter.stored))
        st.bind(pos++, filter.stored);
    return pos;
}

std::string TableReader::selectedColumns(const Columns* columns) const
{
    if (!columns)
        return "rid, " + columnList(def());
    std::string list = "rid";
    for (const int c : *columns)
        list += ", " + columnName(c);
    return list;
}

std::string TableReader::selectText(const Columns* columns) const
{
    if (!columns)
        return selectSql;
    return "SELECT " + selectedColumns(columns) + " FROM data WHERE ";
}

// The row id is column 0, so fields start at column 1. With `columns` {4, 2} the row has two
// places, field 4 in the first. With `taken` {1, 3} it is as wide as the layout: column 1 goes to
// place 1 and column 2 to place 3, while the other places may hold values of an earlier row whose
// memory was reused, so they must not be read.
Row TableReader::readRow(const Statement& st, const Columns* columns, const Columns* taken) const
{
    const auto& fields = def().fields;
    Row r;
    if (!spareRows.empty()) {
        r = std::move(spareRows.back());
        spareRows.pop_back();
    }
    // Each value is read over the one in its place, so a text keeps its memory.
    if (!columns) {
        r.resize(fields.size());
        if (taken) {
            int column = 1;
            for (const int f : *taken)
                st.readColumn(column++, fields[static_cast<size_t>(f)].type, r[static_cast<size_t>(f)]);
            return r;
        }
        for (size_t i = 0; i < fields.size(); ++i)
            st.readColumn(static_cast<int>(i) + 1, fields[i].type, r[i]);
        return r;
    }
    r.resize(columns->size());
    for (size_t i = 0; i < columns->size(); ++i)
        st.readColumn(static_cast<int>(i) + 1, fields[static_cast<size_t>((*columns)[i])].type, r[i]);
    return r;
}

void TableReader::step(Statement& st, std::vector<FetchedRow>& out, size_t limit, const Columns* columns,
                       int hitColumn, const Columns* taken) const
{
    try {
        // `limit` counts the rows already in `out`, so a second statement can go on filling the
        // same list. The size is tested first, so no row is stepped to and then dropped.
        while (out.size() < limit && st.step()) {
            if (hitColumn >= 0 && out.empty() && st.columnInt(hitColumn) == 0)
                break;
            out.push_back({st.columnInt(0), readRow(st, columns, taken), taken == nullptr});
        }
    } catch (const KeyViolation&) {
        throw;
    } catch (const EngineError& e) {
        // The statement is kept for the next search of its shape, so it is reset on failure as
        // well as at the end, ready to be bound again.
        st.reset();
        throw EngineError(std::string(e.what()) + ".\nTable: " + label());
    }
    st.reset();
}

std::vector<FetchedRow> TableReader::query(Seek seek, const std::vector<Value>& key, const Order& walk, size_t limit,
                                           const Columns* columns, const Columns* taken) const
{
    const FilterValue where = filter();
    const Columns* selected = columns ? columns : taken;
    StatementKey& shape = scratchKey;
    shape.assign({static_cast<std::int32_t>(Kind::Select), static_cast<std::int32_t>(seek),
                  static_cast<std::int32_t>(key.size())});
    for (const auto& v : key)
        shape.push_back(store::isEmpty(v) ? 1 : 0);
    // Whatever alters the SQL text has to be in the key, since a statement found by its key is run
    // with the text it was first prepared with. Key values are bound instead, and only their
    // blankness counts.
    addOrderKey(shape, walk);
    addFilterKey(shape, where);
    addColumnsKey(shape, selected);
    PreparedStatement& ps = file->prepare(shape, [&] {
        Predicate p;
        switch (seek) {
        case Seek::All: p = {"1", {}, false}; break;
        case Seek::After: p = afterKey(def(), walk, key, true); break;
        case Seek::AtOrAfter: p = afterKey(def(), walk, key, false); break;
        case Seek::Equal: p = equalKey(def(), walk, key); break;
        }
        return StatementText{selectText(selected) + "(" + p.sql + ")" + filterSql(where) + limitedOrder(def(), walk),
                             std::move(p.from), p.nullTail};
    });
    Statement& st = *ps.statement;
    // `from` gives, for each placeholder in turn, the index of the key value it takes. Filter and
    // limit follow, in the order the text names them.
    int pos = 1;
    // The key outlives the statement's steps: its texts are bound without a copy.
    for (const int i : ps.from)
        st.bindHeld(pos++, key[static_cast<size_t>(i)]);
    pos = bindFilter(st, where, pos);
    st.bind(pos, Value{static_cast<std::int64_t>(limit)});
    std::vector<FetchedRow> out;
    step(st, out, limit, columns, -1, taken);
    // Rows with NULL in the leading column come from a second statement, once the first runs
    // short. With a limit of 16 and 10 rows found, the tail is asked for 6. Its key leaves out the
    // search key and seek, as its text depends on neither.
    if (ps.nullTail && out.size() < limit) {
        shape.assign({static_cast<std::int32_t>(Kind::NullTail)});
        addOrderKey(shape, walk);
        addFilterKey(shape, where);
        addColumnsKey(shape, selected);
        Statement& tail = *file->prepare(shape, [&] {
                                 return StatementText{selectText(selected) + columnName(walk[0].field) + " IS NULL"
                                                      + filterSql(where) + limitedOrder(def(), walk)};
                             }).statement;
        tail.bind(bindFilter(tail, where, 1), Value{static_cast<std::int64_t>(limit - out.size())});
        step(tail, out, limit, columns, -1, taken);
    }
    return out;
}

std::optional<std::vector<FetchedRow>> TableReader::findWithNext(const std::vector<Value>& key,
                                                                 const Order& walk, const Columns* taken) const
{
    const FilterValue where = filter();
    StatementKey& shape = scratchKey;
    shape.assign({static_cast<std::int32_t>(Kind::FindAhead), static_cast<std::int32_t>(key.size())});
    for (const auto& v : key)
        shape.push_back(store::isEmpty(v) ? 1 : 0);
    addOrderKey(shape, walk);
    addFilterKey(shape, where);
    addColumnsKey(shape, taken);
    PreparedStatement& ps = file->prepare(shape, [&] {
        // The first row at or after the key is the first equal one, if any is:
        // the equality, read along as the last column, tells which.
        Predicate equal = equalKey(def(), walk, key);
        const Predicate atOrAfter = afterKey(def(), walk, key, false);
        // The equality stands in the column list, before the WHERE, so its placeholders are
        // numbered first and its values must lead.
        equal.from.insert(equal.from.end(), atOrAfter.from.begin(), atOrAfter.from.end());
        return StatementText{"SELECT " + selectedColumns(taken) + ", (" + equal.sql + ") FROM data WHERE ("
                                 + atOrAfter.sql + ")" + filterSql(where) + limitedOrder(def(), walk),
                             std::move(equal.from), atOrAfter.nullTail};
    });
    if (ps.nullTail)
        return std::nullopt;
    Statement& st = *ps.statement;
    int pos = 1;
    for (const int i : ps.from)
        st.bindHeld(pos++, key[static_cast<size_t>(i)]);
    pos = bindFilter(st, where, pos);
    st.bind(pos, Value{std::int64_t{2}});
    std::vector<FetchedRow> out;
    const size_t selected = taken ? taken->size() : def().fields.size();
    // Columns run from the row id at 0 through the selected fields, so the equality comes right
    // after them: with 3 fields taken it is column 4.
    step(st, out, 2, nullptr, static_cast<int>(selected) + 1, taken);
    return out;
}

std::vector<FetchedRow> TableReader::readById(std::int64_t id, bool filtered) const
{
    const FilterValue where = filtered ? filter() : FilterValue{};
    StatementKey& shape = scratchKey;
    shape.assign({static_cast<std::int32_t>(Kind::ById)});
    addFilterKey(shape, where);
    Statement& st = *file->prepare(shape, [&] { return StatementText{selectSql + "rid = ?" + filterSql(where)}; })
                         .statement;
    st.bind(1, Value{id});
    bindFilter(st, where, 2);
    std::vector<FetchedRow> out;
    step(st, out, 1);
    return out;
}

bool TableReader::blankKeyTaken(const Row& values, std::int64_t self) const
{
    // Keys without a blank are skipped, since SQLite's own unique index refuses those duplicates.
    // The table's filter is left out on purpose of the search: a row it hides still clashes.
    for (size_t k = 0; k < uniqueKeys.size(); ++k) {
        const Order& key = uniqueKeys[k];
        bool blank = false;
        for (const auto& c : key)
            blank = blank || store::isEmpty(values[static_cast<size_t>(c.field)]);
        if (!blank)
            continue;
        std::vector<Value> probe;
        StatementKey& shape = scratchKey;
        // The key names the index by its position in `uniqueKeys` alone, so that list must keep
        // its order while these statements are in use.
        shape.assign({static_cast<std::int32_t>(Kind::BlankKey), static_cast<std::int32_t>(k)});
        for (const auto& c : key) {
            probe.push_back(values[static_cast<size_t>(c.field)]);
            shape.push_back(store::isEmpty(probe.back()) ? 1 : 0);
        }
        PreparedStatement& ps = file->prepare(shape, [&] {
            Predicate p = equalKey(def(), key, probe);
            // The row's own id is excluded, or a row saved again with its blank key would clash
            // with itself.
            return StatementText{"SELECT rid FROM data WHERE " + p.sql + " AND rid <> ? LIMIT 1", std::move(p.from)};
        });
        Statement& st = *ps.statement;
        int pos = 1;
        for (const int i : ps.from)
            st.bind(pos++, probe[static_cast<size_t>(i)]);
        st.bind(pos, Value{self});
        const bool taken = st.step();
        st.reset();
        if (taken)
            return true;
    }
    return false;
}

// A damaged stretch of the file is passed over: probe further and further ahead
// until a read works, then narrow down to where reading starts working again,
// so only the rows on unreadable pages are lost.
std::vector<FetchedRow> TableReader::readPast(std::int64_t after) const
{
    const Order order = storageOrder();
    std::vector<FetchedRow> rows;
    // An empty result counts as a read that worked: it means no row follows. Only an error makes
    // the probe fail.
    auto readAfter = [&](std::int64_t id) {
        try {
            rows = query(Seek::After, {Value{id}}, order, 1);
            return true;
        } catch (const EngineError&) {
            return false;
        }
    };
    if (readAfter(after))
        return rows;
    // Reading after `bad` has failed and reading after `good` has worked; both loops keep this.
    // Say `after` is 10 and reads work from 15 on: 11, 12 and 14 fail and 18 works, then halving
    // tries 16 and 15, and stops with 14 bad and 15 good.
    std::int64_t bad = after, good = -1;
    for (std::int64_t step = 1; step > 0 && step < (std::int64_t(1) << 40); step *= 2) {
        if (readAfter(after + step)) {
            good = after + step;
            break;
        }
        bad = after + step;
    }
    // No probe worked, even with steps up to 2^39, so the answer is empty, as at the end of the
    // table.
    if (good < 0)
        return {};
    std::vector<FetchedRow> found = rows;
    while (good - bad > 1) {
        // With a gap above 1 the middle lies strictly between the two, so each turn narrows the
        // gap and the loop ends.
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

}
