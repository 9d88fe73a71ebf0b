/*
 * Creates, fills, walks, searches and updates a table named race over one connection. Unless the
 * file already holds the table, createTable must come before the other calls. The inserts and
 * reads prepare a statement per call, while the velocity update keeps one for the object's
 * lifetime. Keys and row values are bound without copying, so they have to stay unchanged until
 * their statement has stepped. What is read goes into a checksum the caller passes in, which is
 * added to and not cleared.
 */
#include "raw_race.h"
#include "raw_sql.h"

#include <sqlite3.h>

#include <stdexcept>
#include <variant>

namespace bench {

namespace {

std::string columnText(sqlite3_stmt* st, int column)
{
    // The text is fetched before its byte count, because the fetch may convert the value and the
    // count must be that of the converted text. NULL gives an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, column))) : std::string();
}

// The columns the benchmark reads of a row, and nothing more: SQLite decodes
// every column a statement selects.
const char* const kReadList = "\"MemNo\", \"Velocity\", \"ClubName\", \"Position\"";

// The same reads the store benchmark makes of a row, selected as kReadList.
double readRow(sqlite3_stmt* st)
{
    const std::string memNo = columnText(st, 0);
    const double velocity = sqlite3_column_double(st, 1);
    const std::string club = columnText(st, 2);
    const auto position = sqlite3_column_int64(st, 3);
    // A velocity of 1250.5, a two-letter member number, a five-letter club and position 3 add up
    // to 1260.5; an empty position counts as 0. The column numbers above follow the order of
    // kReadList.
    return velocity + static_cast<double>(memNo.size() + club.size() + static_cast<std::size_t>(position));
}

}

RawRace::RawRace(const std::string& path, const store::TableDef& def, Journal journal)
    : m_db(openDatabase(path, journal)), m_def(def)
{
}

RawRace::~RawRace()
{
    // Finalised first, since sqlite3_close refuses to close a connection with live statements.
    // Finalising null does nothing, so an object that made no update is covered.
    sqlite3_finalize(m_update);
    sqlite3_close(m_db);
}

void RawRace::exec(const std::string& sql)
{
    bench::exec(m_db, sql);
}

void RawRace::createTable()
{
    exec("DROP TABLE IF EXISTS race");
    bench::createTable(m_db, "race", m_def);
}

std::string RawRace::insertSql() const
{
    // Three fields give "INSERT INTO race VALUES (?, ?, ?)". No columns are named, so the values
    // must come in field order.
    std::string sql = "INSERT INTO race VALUES (";
    for (std::size_t i = 0; i < m_def.fields.size(); ++i)
        sql += i ? ", ?" : "?";
    return sql + ")";
}

void RawRace::insertEach(const RaceRows& rows, std::int64_t count)
{
    // Neither begins nor commits: inside insertRows' transaction the rows commit together, without
    // one each step commits its own row.
    Statement st(m_db, insertSql());
    std::vector<store::Value> values;
    for (std::int64_t row = 0; row < count; ++row) {
        rows.fill(row, values);
        // The bound pointers lead into `values`, so the next fill may only come after this row has
        // stepped.
        bindRow(st, values);
        if (sqlite3_step(st) != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        sqlite3_reset(st);
    }
}

void RawRace::insertRows(const RaceRows& rows, std::int64_t count)
{
    exec("BEGIN");
    insertEach(rows, count);
    exec("COMMIT");
}

void RawRace::insertRowsEachCommitted(const RaceRows& rows, std::int64_t count)
{
    insertEach(rows, count);
}

void RawRace::insertOneRow(const RaceRows& rows, std::int64_t row)
{
    Statement st(m_db, insertSql());
    std::vector<store::Value> values;
    rows.fill(row, values);
    bindRow(st, values);
    if (sqlite3_step(st) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_db));
}

std::int64_t RawRace::walkByVelocity(double& checksum)
{
    Statement st(m_db, std::string("SELECT ") + kReadList + " FROM race ORDER BY \"Velocity\" DESC");
    std::int64_t seen = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        checksum += readRow(st);
        ++seen;
    }
    return seen;
}

std::int64_t RawRace::findEach(const std::vector<RaceKey>& keys, double& checksum)
{
    Statement st(m_db, std::string("SELECT ") + kReadList
                           + " FROM race WHERE \"MemNo\" = ? AND \"Letters\" = ? AND \"Year\" = ? "
                             "AND \"RingNo\" = ? LIMIT 1");
    std::int64_t found = 0;
    for (const auto& key : keys) {
        // A key's parts must stand in the order MemNo, Letters, Year, RingNo to match the
        // placeholders.
        for (int i = 0; i < 4; ++i)
            sqlite3_bind_text(st, i + 1, key[i].data(), static_cast<int>(key[i].size()), SQLITE_STATIC);
        if (sqlite3_step(st) == SQLITE_ROW) {
            checksum += readRow(st);
            ++found;
        }
        // Needed after a hit as well as a miss: LIMIT 1 has not run to its end when the row is
        // read, and the next key cannot be bound before the reset.
        sqlite3_reset(st);
    }
    return found;
}

bool RawRace::updateVelocity(const RaceKey& key, double velocity)
{
    // Prepared at the first call, so the table must exist by then.
    if (!m_update
        && sqlite3_prepare_v2(m_db,
                              "UPDATE race SET \"Velocity\" = ? WHERE \"MemNo\" = ? AND \"Letters\" = ? "
                              "AND \"Year\" = ? AND \"RingNo\" = ?",
                              -1, &m_update, nullptr)
            != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    sqlite3_bind_double(m_update, 1, velocity);
    // The velocity holds placeholder 1, so the four key parts go to 2 to 5.
    for (int i = 0; i < 4; ++i)
        sqlite3_bind_text(m_update, i + 2, key[i].data(), static_cast<int>(key[i].size()), SQLITE_STATIC);
    if (sqlite3_step(m_update) != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(m_db));
    sqlite3_reset(m_update);
    // Counts the rows the update matched, even when the velocity was already the same; an unknown
    // key gives 0 and so false.
    return sqlite3_changes(m_db) == 1;
}

}
