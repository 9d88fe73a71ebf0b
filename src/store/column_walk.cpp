/*
 * Walks a SQLite table in the order of an index, reading only the columns asked for and those the
 * order needs. Rows are fetched in growing batches into a queue; take makes the front one current,
 * and the accessors, write and remove work on that row. The file's generation number tells whether
 * the queue is still good: once another write has moved it, next drops the queue and seeks again
 * past the current row's key.
 */
#include "column_walk.h"

#include "table_impl.h"

#include <algorithm>
#include <sqlite3.h>

namespace store {

ColumnWalk::ColumnWalk(const std::string& database, const std::string& tableName, const std::string& indexName,
                       const std::vector<std::string>& fields)
    : m_reader(std::make_unique<TableReader>())
{
    // Never opened here; it only supplies the file path and tells whether the table is dBASE.
    const Table table(database, tableName);
    if (table.isDbase())
        throw EngineError("dBASE tables are walked through a table object.\nTable: " + table.filePath());
    auto file = TableFile::acquire(table.filePath());
    if (file->exclusiveOwner)
        file->fail("Table is busy");
    TableReader& reader = *m_reader;
    reader.file = file;
    reader.prepareSql();
    // An empty index name is allowed and leaves ix null for indexOrder; any other name must exist.
    const IndexDef* ix = reader.def().findIndex(indexName);
    if (!ix && !indexName.empty())
        file->fail("Index '" + indexName + "' not found");
    m_order = indexOrder(reader.def(), ix, reader.label());
    for (const auto& name : fields)
        m_columns.push_back(reader.fieldOrThrow(name));
    // The order's fields are read too: the next batch is sought past the last row's key.
    for (const auto& c : m_order) {
        // A negative field in the order stands for the row's rid, which is not among the columns;
        // -1 marks its place in the key.
        if (c.field < 0) {
            m_keyAt.push_back(-1);
            continue;
        }
        // Missing order fields go at the end, so the caller's column places stay as given. Asking
        // for a and b under an order of c, b reads a, b, c and gives key places 2 and 1.
        auto at = std::find(m_columns.begin(), m_columns.end(), c.field);
        if (at == m_columns.end())
            at = m_columns.insert(m_columns.end(), c.field);
        m_keyAt.push_back(static_cast<int>(at - m_columns.begin()));
    }
    // Counted as a user, so that nobody opens the file exclusively under the walk.
    ++file->users;
}

// Gives back the user counted as the constructor's last step; a constructor that throws earlier
// has counted nothing.
ColumnWalk::~ColumnWalk()
{
    --m_reader->file->users;
}

// With after set, the key is built from the current row, so m_row and m_rid must still hold the
// last row taken. They do so even after remove.
void ColumnWalk::read(bool after)
{
    std::vector<Value> key;
    if (after) {
        key.reserve(m_keyAt.size());
        for (const int at : m_keyAt)
            key.push_back(at < 0 ? Value{m_rid} : m_row[static_cast<size_t>(at)]);
    }
    auto rows = m_reader->query(after ? TableReader::Seek::After : TableReader::Seek::All, key, m_order, m_batch,
                                &m_columns);
    // Doubling up to the limit keeps short walks cheap and long ones down to few queries.
    m_batch = std::min(m_batch * 2, kMaxBatch);
    m_ahead.clear();
    for (auto& r : rows)
        m_ahead.emplace_back(r.rid, std::move(r.row));
    m_aheadGeneration = m_reader->file->generation();
}

// Can be called again to restart; the batch size starts small once more.
void ColumnWalk::first()
{
    m_batch = kFirstBatch;
    read(false);
    take();
}

void ColumnWalk::next()
{
    if (m_eof)
        return;
    // Read again past this row when the rows ahead ran out or another write made them stale.
    if (m_ahead.empty() || m_aheadGeneration != m_reader->file->generation())
        read(true);
    take();
}

// At the end of the rows m_row keeps its old contents, and m_eof is what stops them from being
// read.
void ColumnWalk::take()
{
    m_eof = m_ahead.empty();
    m_removed = false;
    if (m_eof)
        return;
    m_rid = m_ahead.front().first;
    m_row = std::move(m_ahead.front().second);
    m_ahead.pop_front();
}

std::size_t ColumnWalk::columnOf(int field) const
{
    return static_cast<std::size_t>(std::find(m_columns.begin(), m_columns.end(), field) - m_columns.begin());
}

// The number is a place in the walk's columns, not the table's field number. Every accessor passes
// through here, so none reads a row that is past the end or removed.
const Value& ColumnWalk::stored(std::size_t field) const
{
    if (m_eof || m_removed)
        m_reader->file->fail("No row to read");
    if (field >= m_row.size())
        m_reader->file->fail("Field " + std::to_string(field) + " is not in the walk");
    return m_row[field];
}

bool ColumnWalk::isNull(std::size_t field) const
{
    return storedIsNull(stored(field));
}

// The place is turned into the table's field, whose definition decides the conversion. stored runs
// first because it checks the place.
std::string ColumnWalk::asString(std::size_t field) const
{
    const Value& v = stored(field);
    return storedAsString(m_reader->def().fields[static_cast<size_t>(m_columns[field])], v);
}

std::int64_t ColumnWalk::asInteger(std::size_t field) const
{
    const Value& v = stored(field);
    return storedAsInteger(m_reader->def().fields[static_cast<size_t>(m_columns[field])], v, m_reader->label());
}

double ColumnWalk::asFloat(std::size_t field) const
{
    const Value& v = stored(field);
    return storedAsFloat(m_reader->def().fields[static_cast<size_t>(m_columns[field])], v, m_reader->label());
}

Bookmark ColumnWalk::bookmark() const
{
    return m_eof || m_removed ? Bookmark{} : Bookmark{m_rid};
}

// Must follow the write directly, since sqlite3_changes reports on the connection's latest one.
void ColumnWalk::rowWritten(const char* how)
{
    TableReader& reader = *m_reader;
    // Another program wrote or deleted the row since the walk read it.
    if (sqlite3_changes(reader.file->db()) == 0) {
        // Makes the rows read ahead stale, so the next step reads them again.
        reader.file->bumpGeneration();
        throw EngineError(std::string("Record was ") + how + " by another user.\nTable: " + reader.label());
    }
    // Only this row changed, and not where the others sort: the rows read ahead stay right.
    const bool aheadWasValid = m_aheadGeneration == reader.file->generation();
    // The validity was noted before this line; tested afterwards, the rows would look stale after
    // every write of the walk's own.
    reader.file->bumpGeneration();
    if (aheadWasValid)
        m_aheadGeneration = reader.file->generation();
}

// The walk stays on the gap: fields can no longer be read, and next moves on to the following row.
// The removed mark is set last, so a failed delete leaves the row current.
void ColumnWalk::remove()
{
    TableReader& reader = *m_reader;
    if (m_eof || m_removed)
        reader.file->fail("No row to delete");
    reader.file->checkUnit();
    Statement& st = *reader.file->prepare({static_cast<std::int32_t>(StatementKind::Delete)}, [] {
                             return StatementText{"DELETE FROM data WHERE rid = ?"};
                         }).statement;
    st.bind(1, Value{m_rid});
    reader.runWrite(st);
    // The next read seeks past its key, which the walk still holds.
    rowWritten("deleted");
    m_removed = true;
}

// Returns false without running a statement when every value equals what the walk holds.
bool ColumnWalk::write(const std::vector<std::pair<std::size_t, Value>>& values)
{
    TableReader& reader = *m_reader;
    if (m_eof || m_removed)
        reader.file->fail("No row to write to");
    // Changing such a field could move the row within the walk and spoil both the rows ahead and
    // the key for the next seek.
    const auto used = [&](int f) {
        for (const auto& c : m_order)
            if (c.field == f)
                return true;
        for (const auto& key : reader.uniqueKeys)
            for (const auto& c : key)
                if (c.field == f)
                    return true;
        return false;
    };
    // Every value is converted before anything is written.
    std::vector<std::pair<int, Value>> changes;   // field, stored value
    for (const auto& [place, value] : values) {
        // Called for its checks alone: there must be a current row, and the place must exist in
        // it.
        stored(place);
        const int f = m_columns[place];
        const FieldDef& fd = reader.def().fields[static_cast<size_t>(f)];
        if (used(f))
            reader.file->fail("Field '" + fd.name + "' orders the walk or is part of a key: it is not written here");
        Value v = toStored(fd, value, reader.label());
        if (v != m_row[place])
            changes.emplace_back(f, std::move(v));
    }
    if (changes.empty())
        return false;
    // Sorted by field, so the same set of fields makes the same statement key in whatever order
    // the caller names them.
    std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    reader.file->checkUnit();
    StatementKey& key = reader.writeKey;
    key.assign({static_cast<std::int32_t>(StatementKind::UpdateSet)});
    for (const auto& change : changes)
        key.push_back(change.first);
    Statement& st = reader.updateStatement(key);
    // New values come first, then the rid, then the old values: for two changed fields these are
    // places 1 and 2, place 3, and places 4 and 5.
    int pos = 1;
    for (const auto& change : changes)
        st.bindHeld(pos++, change.second);
    st.bind(pos++, Value{m_rid});
    for (const auto& change : changes)
        st.bindHeld(pos++, m_row[columnOf(change.first)]);
    reader.runWrite(st);
    rowWritten("changed");
    // Done only after the write succeeded. A field asked for twice stands at two places, and both
    // must show the new value.
    for (auto& change : changes)
        for (size_t c = 0; c < m_columns.size(); ++c)
            if (m_columns[c] == change.first)
                m_row[c] = change.second;
    return true;
}

}
