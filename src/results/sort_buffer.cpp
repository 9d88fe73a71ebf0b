/*
 * Sorts birds by letting the indexes of a scratch table do the ordering. Birds are added in one
 * open transaction, which the first read commits, and each read then picks its index and walks the
 * table. The same rows can be read both ways, and `clear` must come between two unrelated sets of
 * birds.
 */
#include "sort_buffer.h"

namespace results {

SortBuffer::SortBuffer(const std::string& database) : m_table(database, "RaceTemp1")
{
    m_table.open();
    m_table.emptyTable();
}

// `m_adding` is declared after `m_table` and is therefore destroyed first, so the transaction
// never outlives its table.
SortBuffer::~SortBuffer() = default;

void SortBuffer::clear()
{
    // Ends a pending unit without committing it, since its rows are about to be discarded anyway.
    m_adding.reset();
    m_table.emptyTable();
}

void SortBuffer::add(const BirdKey& bird, double velocity)
{
    // Many appends in one unit; it ends when the rows are read back.
    if (!m_adding)
        m_adding = std::make_unique<store::Transaction>(m_table);
    m_table.append();
    m_table.setString("MemNo", std::get<0>(bird));
    m_table.setString("Letters", std::get<1>(bird));
    m_table.setString("Year", std::get<2>(bird));
    m_table.setString("RingNo", std::get<3>(bird));
    m_table.setFloat("Velocity1", velocity);
    m_table.post();
}

void SortBuffer::settle()
{
    if (m_adding) {
        m_adding->commit();
        // Dropping the finished transaction makes the next `add` open a new one.
        m_adding.reset();
    }
}

std::vector<BirdKey> SortBuffer::fastestFirst()
{
    settle();
    m_table.setIndexName("LastDex");
    std::vector<BirdKey> out;
    for (m_table.first(); !m_table.eof(); m_table.next())
        out.push_back(birdKey(m_table));
    return out;
}

std::map<BirdKey, std::int64_t> SortBuffer::memberRanks(std::int64_t maxRank)
{
    settle();
    m_table.setIndexName("TMemDex");
    std::map<BirdKey, std::int64_t> ranks;
    std::string member;
    std::int64_t rank = 0;
    for (m_table.first(); !m_table.eof(); m_table.next()) {
        const BirdKey key = birdKey(m_table);
        // The count restarts whenever the member changes: rows of members A, A, B get 1, 2, 1.
        // This needs the index to keep a member's rows together. An empty first number equals the
        // initial `member` but still gets 1, because `rank` starts at 0.
        rank = std::get<0>(key) == member ? rank + 1 : 1;
        member = std::get<0>(key);
        if (rank <= maxRank)
            ranks.emplace(key, rank);
    }
    return ranks;
}

}
