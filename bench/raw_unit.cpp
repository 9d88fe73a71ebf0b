/*
 * Ties the writes of one job into transactions that commit together. SQLite's autocommit flag,
 * which is off while a transaction is open, tells both RawTransaction and join whether to begin
 * one. A connection has to join before its first write for that write to belong to the unit.
 */
#include "raw_unit.h"

#include "raw_sql.h"

#include <sqlite3.h>

#include <algorithm>

namespace bench {

RawTransaction::RawTransaction(sqlite3* db) : m_db(db), m_own(sqlite3_get_autocommit(db) != 0)
{
    // IMMEDIATE takes the write lock now, not at the first write.
    if (m_own)
        exec(m_db, "BEGIN IMMEDIATE");
}

void RawTransaction::commit()
{
    if (m_own)
        exec(m_db, "COMMIT");
}

RawUnit::~RawUnit() = default;

RawFile& RawUnit::open(const std::string& path)
{
    // A new path gets a null entry, which the test below fills. Paths match by exact text, so two
    // spellings of one file would open it twice.
    auto& file = m_open[path];
    if (!file)
        file = std::make_unique<RawFile>(path);
    return *file;
}

RawFile* RawUnit::held(const std::string& path) const
{
    const auto found = m_open.find(path);
    return found == m_open.end() ? nullptr : found->second.get();
}

RawFile& RawUnit::keep(std::unique_ptr<RawFile> file)
{
    m_kept.push_back(std::move(file));
    return *m_kept.back();
}

void RawUnit::join(sqlite3* db)
{
    if (std::find(m_joined.begin(), m_joined.end(), db) != m_joined.end())
        return;
    if (sqlite3_get_autocommit(db) != 0)
        exec(db, "BEGIN IMMEDIATE");
    m_joined.push_back(db);
}

void RawUnit::commit()
{
    for (sqlite3* db : m_joined)
        exec(db, "COMMIT");
    // Emptied so that a later join begins a new transaction.
    m_joined.clear();
}

RawFile& RawUnit::open(RawUnit* unit, std::optional<RawFile>& own, const std::string& path)
{
    return unit ? unit->open(path) : own.emplace(path);
}

}
