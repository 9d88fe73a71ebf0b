// Moving a table object: to either end, to the next or prior row in its order,
// and to a row found by key. Every move is an index seek; walks read ahead.
#include "table_impl.h"

#include <algorithm>
#include <utility>

namespace store {

void Table::first()
{
    moveToEnd(true);
}

void Table::last()
{
    moveToEnd(false);
}

// first() leaves bof set and reads ahead; last() leaves eof set.
void Table::moveToEnd(bool start)
{
    // A pending edit is posted before the query below runs, so the rows read already hold it.
    checkActive("move in");
    checkBrowseMode();
    // Either end is the first row of some order: last() asks for one row of the reversed order,
    // first() for up to kFirstBatch rows of the order itself. In storage order first() reads past
    // row id 0 instead.
    auto rows = start && m_storageOrder
        ? m_impl->readPast(0)
        : m_impl->query(Impl::Seek::All, {}, start ? m_impl->order : reversed(m_impl->order), start ? kFirstBatch : 1);
    m_impl->dropAhead();
    m_hasRow = !rows.empty();
    if (!m_hasRow) {
        m_eof = m_bof = true;
        return;
    }
    m_impl->setCurrent(std::move(rows[0]));
    if (start)
        m_impl->keepAhead(rows, 1);
    m_bof = start;
    m_eof = !start;
}

// Takes the following row from those read ahead while they are valid, else reads more. Running off
// the end sets eof but leaves the last row current, so hasRow() stays true.
void Table::next()
{
    checkActive("move in");
    checkBrowseMode();
    if (!m_hasRow) {
        m_eof = true;
        return;
    }
    // A step made after a find tells the next findKey to fetch the following row together with its
    // hit.
    if (m_impl->found)
        m_impl->nextAfterFind = true;
    if (m_impl->aheadValid()) {
        FetchedRow fr = std::move(m_impl->ahead.front());
        m_impl->ahead.pop_front();
        m_impl->setCurrent(std::move(fr));
        m_bof = m_eof = false;
        return;
    }
    std::vector<FetchedRow> rows;
    if (m_storageOrder) {
        // Row by row, so a damaged page costs only its own rows.
        rows = m_impl->readPast(m_impl->rid);
    } else {
        rows = m_impl->walkOn(m_impl->batch);
        // Each read doubles the next one up to kMaxBatch, so a long walk needs few queries and a
        // short one reads little it does not use.
        m_impl->batch = std::min(m_impl->batch * 2, kMaxBatch);
    }
    if (rows.empty()) {
        m_eof = true;
        return;
    }
    m_impl->setCurrent(std::move(rows[0]));
    m_impl->keepAhead(rows, 1);
    m_bof = m_eof = false;
}

// A step back is a step forward in the reversed order, one row at a time. At the start bof is set
// and the current row stays.
void Table::prior()
{
    checkActive("move in");
    checkBrowseMode();
    if (!m_hasRow) {
        m_bof = true;
        return;
    }
    const Order back = reversed(m_impl->order);
    auto rows = m_impl->rowsAfter(back, m_impl->rid, m_impl->row, 1);
    // The rows ahead belong to the old position, so they go even when no prior row was found.
    m_impl->dropAhead();
    if (rows.empty()) {
        m_bof = true;
        return;
    }
    m_impl->setCurrent(std::move(rows[0]));
    m_bof = m_eof = false;
}

// The hint left by next() is spent by each call, even in storage order. An empty result from
// findWithNext is a miss and ends the search; only a null one falls through to the plain query for
// one row.
bool Table::findKey(const std::vector<Value>& key)
{
    checkActive("search");
    checkBrowseMode();
    const auto k = m_impl->searchKey(key);
    // A caller that went on to the next row after its last find is likely to again.
    if (std::exchange(m_impl->nextAfterFind, false) && !m_storageOrder) {
        auto rows = m_impl->readTaking([&](const Impl::Columns* take) {
            return m_impl->findWithNext(k, m_impl->order, take);
        });
        if (rows) {
            if (!moveToFound(*rows))
                return false;
            // Must follow moveToFound, which drops the rows ahead. Row 0 has been moved into the
            // cursor, so keeping starts at 1.
            m_impl->keepAhead(*rows, 1);
            m_impl->found = true;
            return true;
        }
    }
    auto rows = m_impl->readTaking([&](const Impl::Columns* take) {
        return m_impl->query(Impl::Seek::Equal, k, m_impl->order, 1, nullptr, take);
    });
    if (!moveToFound(rows))
        return false;
    m_impl->found = true;
    return true;
}

bool Table::containsKey(const std::vector<Value>& key)
{
    checkActive("search");
    checkBrowseMode();
    // No column but the row id: the index alone answers.
    const TableReader::Columns none;
    return !m_impl->query(Impl::Seek::Equal, m_impl->searchKey(key), m_impl->order, 1, &none).empty();
}

bool Table::findNearest(const std::vector<Value>& key)
{
    checkActive("search");
    checkBrowseMode();
    const auto k = m_impl->searchKey(key);
    auto rows = m_impl->query(Impl::Seek::AtOrAfter, k, m_impl->order, 1);
    if (rows.empty()) {
        // Unlike a failed findKey, false here comes with a moved cursor: it stands on the last
        // row, if there is one.
        last();
        m_eof = true;
        return false;
    }
    return moveToFound(rows);
}

Bookmark Table::bookmark() const
{
    if (!isOpen() || m_state == State::Insert || !m_hasRow)
        return {};
    return Bookmark(m_impl->rid);
}

bool Table::gotoBookmark(const Bookmark& mark)
{
    checkActive("move in");
    checkBrowseMode();
    if (!mark.isSet())
        return false;
    auto rows = m_impl->readById(mark.m_row, true);
    return moveToFound(rows);
}

// Touches the cursor only once a row is in hand, so a failed search leaves the current row, the
// flags and the rows ahead as they were.
bool Table::moveToFound(std::vector<FetchedRow>& rows)
{
    if (rows.empty())
        return false;
    m_impl->dropAhead(kBatchAfterSearch);
    m_impl->setCurrent(std::move(rows[0]));
    m_hasRow = true;
    m_bof = m_eof = false;
    return true;
}

std::uint64_t Table::changeStamp() const
{
    return isOpen() ? m_impl->file->generation() : 0;
}

bool Table::orderUses(const std::string& field) const
{
    if (!isOpen())
        return false;
    const int f = m_impl->file->fieldIndex(field);
    if (f < 0)
        return false;
    // Fields are compared by position, so the spelling of the name asked for does not matter.
    for (const auto& c : m_impl->order)
        if (c.field == f)
            return true;
    return !m_impl->filterField.empty() && m_impl->file->fieldIndex(m_impl->filterField) == f;
}

}
