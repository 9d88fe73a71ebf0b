#include "column_walk.h"

#include "table_impl.h"

#include <algorithm>

namespace store {

ColumnWalk::ColumnWalk(Table& table, const std::vector<std::string>& fields) : m_table(table)
{
    table.checkActive("walk");
    const Table::Impl& impl = *table.m_impl;
    for (const auto& name : fields)
        m_columns.push_back(impl.fieldOrThrow(name));
    // The order's fields are read too: the next batch is sought past the last row's key.
    for (const auto& c : impl.order) {
        if (c.field < 0) {
            m_keyAt.push_back(-1);
            continue;
        }
        auto at = std::find(m_columns.begin(), m_columns.end(), c.field);
        if (at == m_columns.end())
            at = m_columns.insert(m_columns.end(), c.field);
        m_keyAt.push_back(static_cast<int>(at - m_columns.begin()));
    }
}

ColumnWalk::~ColumnWalk() = default;

void ColumnWalk::read(bool after)
{
    m_table.checkActive("walk");
    m_table.checkBrowseMode();
    const Table::Impl& impl = *m_table.m_impl;
    std::vector<Value> key;
    if (after) {
        key.reserve(m_keyAt.size());
        for (const int at : m_keyAt)
            key.push_back(at < 0 ? Value{m_rid} : m_row[static_cast<size_t>(at)]);
    }
    auto rows = impl.query(after ? Table::Impl::Seek::After : Table::Impl::Seek::All, key, impl.order, m_batch,
                           &m_columns);
    m_batch = std::min(m_batch * 2, kMaxBatch);
    m_ahead.clear();
    for (auto& r : rows)
        m_ahead.emplace_back(r.rid, std::move(r.row));
    m_aheadGeneration = impl.file->generation();
}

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
    if (m_ahead.empty() || m_aheadGeneration != m_table.m_impl->file->generation())
        read(true);
    take();
}

void ColumnWalk::take()
{
    m_eof = m_ahead.empty();
    if (m_eof)
        return;
    m_rid = m_ahead.front().first;
    m_row = std::move(m_ahead.front().second);
    m_ahead.pop_front();
}

const Value& ColumnWalk::stored(std::size_t field) const
{
    if (m_eof)
        m_table.m_impl->file->fail("No row to read");
    if (field >= m_row.size())
        m_table.m_impl->file->fail("Field " + std::to_string(field) + " is not in the walk");
    return m_row[field];
}

bool ColumnWalk::isNull(std::size_t field) const
{
    return storedIsNull(stored(field));
}

std::string ColumnWalk::asString(std::size_t field) const
{
    const Value& v = stored(field);
    return storedAsString(m_table.m_impl->def().fields[static_cast<size_t>(m_columns[field])], v);
}

std::int64_t ColumnWalk::asInteger(std::size_t field) const
{
    const Value& v = stored(field);
    const Table::Impl& impl = *m_table.m_impl;
    return storedAsInteger(impl.def().fields[static_cast<size_t>(m_columns[field])], v, impl.label());
}

bool ColumnWalk::write(const std::vector<std::pair<std::size_t, Value>>& values)
{
    m_table.checkActive("write to");
    m_table.checkWritable();
    m_table.checkBrowseMode();
    Table::Impl& impl = *m_table.m_impl;
    if (m_eof)
        impl.file->fail("No row to write to");
    const auto used = [&](int f) {
        for (const auto& c : impl.order)
            if (c.field == f)
                return true;
        for (const auto& key : impl.uniqueKeys)
            for (const auto& c : key)
                if (c.field == f)
                    return true;
        return !impl.filterField.empty() && impl.file->fieldIndex(impl.filterField) == f;
    };
    // Every value is converted before anything is written.
    std::vector<std::pair<int, Value>> changes;   // field, stored value
    for (const auto& [place, value] : values) {
        stored(place);
        const int f = m_columns[place];
        const FieldDef& fd = impl.def().fields[static_cast<size_t>(f)];
        if (used(f))
            impl.file->fail("Field '" + fd.name + "' orders the walk or is part of a key: it is not written here");
        Value v = toStored(fd, value, impl.label());
        if (v != m_row[place])
            changes.emplace_back(f, std::move(v));
    }
    if (changes.empty())
        return false;
    std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    impl.file->checkUnit();
    StatementKey& key = impl.writeKey;
    key.assign({static_cast<std::int32_t>(StatementKind::Update)});
    for (const auto& change : changes)
        key.push_back(change.first);
    Statement& st = impl.updateStatement(key);
    int pos = 1;
    for (const auto& change : changes)
        st.bind(pos++, change.second);
    st.bind(pos, Value{m_rid});
    impl.runWrite(st);
    // Only this row changed, and not where it sorts: the rows read ahead stay right.
    const bool aheadWasValid = m_aheadGeneration == impl.file->generation();
    impl.file->bumpGeneration();
    if (aheadWasValid)
        m_aheadGeneration = impl.file->generation();
    for (auto& change : changes)
        for (size_t c = 0; c < m_columns.size(); ++c)
            if (m_columns[c] == change.first)
                m_row[c] = change.second;
    return true;
}

}
